/*
 * Wraps the poppler and zbar command-line tools the print tests read files back with, and builds
 * their sample ticket. run starts a program, waits up to a minute and returns its standard output
 * only on a normal exit with code 0. Each reader parses that output with a regular expression and
 * falls back to an empty or zero result when the tool failed. sampleTicket builds a receipt
 * document with fixed values and rowCount identical detail rows.
 */
#include "printtools.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace PrintTools {

std::optional<QString> run(const QString& program, const QStringList& arguments) {
    QProcess process;
    // The arguments go to the program as a list, each passed as it is, with no shell quoting.
    process.start(program, arguments);
    // A timeout, a crash or a non-zero exit code all give nullopt; a program that cannot start
    // also makes waitForFinished return false.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    // Only standard output is read, decoded as UTF-8; standard error is not read.
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool available(const QString& program) {
    // findExecutable searches the directories of PATH; an empty result means the tool is not
    // there.
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString pdfText(const QString& pdf) {
    // -layout keeps the columns of the page in the text, and "-" sends the text to standard
    // output. A failure gives an empty string.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .value_or(QString());
}

QSizeF pdfPageSizeMm(const QString& pdf, int page) {
    const QString info =
        run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                        QStringLiteral("-l"), QString::number(page), pdf})
            .value_or(QString());
    // pdfinfo gives sizes in points and 1 pt is 25.4 / 72 mm, so 595.28 pt comes out as 210.0 mm.
    // The page in the pattern is the one asked for with -f and -l; no match returns an empty
    // QSizeF.
    const QRegularExpression size(
        QStringLiteral("Page +%1 size: +([0-9.]+) x ([0-9.]+) pts").arg(page));
    const QRegularExpressionMatch m = size.match(info);
    if (!m.hasMatch()) return {};
    return QSizeF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
}

int pdfPageCount(const QString& pdf) {
    // Without -f and -l, pdfinfo prints the document's "Pages:" line; 0 is returned when it is
    // missing.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages: +([0-9]+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString pdfToPng(const QString& pdf, int dpi) {
    // Drops the last four characters, the ".pdf" of the names the tests pass, so "a.pdf" becomes
    // "a" and the image "a.png".
    const QString stem = pdf.left(pdf.size() - 4);
    // -f 1 -l 1 renders only the first page, and -singlefile leaves the page number out of the
    // output name.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    return stem + QStringLiteral(".png");
}

QStringList decodeBarcodes(const QString& image) {
    const QString out =
        run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), image})
            .value_or(QString());
    // --raw prints each payload alone on its line with no symbology prefix, and -q drops the
    // summary; empty lines are skipped, so a failure gives an empty list.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

PrintDocument sampleTicket(const PageGeometry& page, int rowCount) {
    PrintDocument doc(QStringLiteral("收件单"), page);
    doc.setValue(QStringLiteral("取件方式"), QStringLiteral("正常取件"));
    // One-row sets feed the Title and Foot bands, whose field cells read the shop name and the
    // closing line from them.
    doc.setRows(QStringLiteral("小票"),
                {{{QStringLiteral("店铺"), QStringLiteral("禾悦洗衣店")},
                  {QStringLiteral("票尾"), QStringLiteral("谢谢惠顾，欢迎再来！")}}});
    // The order number feeds both the 单号 label line and the bar code below it.
    doc.setRows(QStringLiteral("单"), {{{QStringLiteral("收衣单号"), QStringLiteral("20261212001")},
                                        {QStringLiteral("顾客姓名"), QStringLiteral("张三")}}});
    QList<PrintRow> rows;
    // Every row is the same item, so the totals are rowCount × 20.5 and rowCount × 18.
    for (int i = 0; i < rowCount; ++i)
        rows.append({{QStringLiteral("服装类型"), QStringLiteral("西服上衣")},
                     {QStringLiteral("数量"), QStringLiteral("1")},
                     {QStringLiteral("总折前价格"), QStringLiteral("20.5")},
                     {QStringLiteral("总价格"), QStringLiteral("18")},
                     {QStringLiteral("打印"), QStringLiteral("黑色 有污渍")}});
    doc.setRows(QStringLiteral("明细"), rows);

    doc.addBand(BandKind::Title, QStringLiteral("小票"))
        .add(PrintLine::of({PrintCell::text(QStringLiteral("收件单")).centred()}, 12, true))
        .add(PrintLine::of({PrintCell::field({}, QStringLiteral("店铺")).centred()}, 10));
    doc.addBand(BandKind::Head, QStringLiteral("单"))
        .add(PrintLine::of({PrintCell::field(QStringLiteral("单号:"), QStringLiteral("收衣单号"))}))
        .add(PrintLine::barcode(PrintCell::field({}, QStringLiteral("收衣单号"))))
        .add(PrintLine::of({PrintCell::field(QStringLiteral("姓名:"), QStringLiteral("顾客姓名"))}))
        .add(PrintLine::of({PrintCell::text(QStringLiteral("物品名称"), 3),
                            PrintCell::text(QStringLiteral("数量")),
                            PrintCell::text(QStringLiteral("折前"), 1.5),
                            PrintCell::text(QStringLiteral("折后"), 1.5)}))
        .add(PrintLine::rule());
    // Stretches 3, 1, 1.5 and 1.5 match the head's column labels so the figures sit under them;
    // the remark sub-line at 8 pt pairs a 0.6 line number with a 6-stretch field.
    doc.addBand(BandKind::Rows, QStringLiteral("明细"))
        .add(PrintLine::of({PrintCell::field({}, QStringLiteral("服装类型"), 3),
                            PrintCell::field({}, QStringLiteral("数量")),
                            PrintCell::field({}, QStringLiteral("总折前价格"), 1.5).right(),
                            PrintCell::field({}, QStringLiteral("总价格"), 1.5).right()}))
        .add(PrintLine::of(
            {PrintCell::lineNumber(0.6),
             PrintCell::field(QStringLiteral("物品备注："), QStringLiteral("打印"), 6)},
            8));
    // The Totals band sums the 明细 rows' fields, starting with a rule.
    doc.addBand(BandKind::Totals)
        .add(PrintLine::rule())
        .add(PrintLine::of({PrintCell::sum(QStringLiteral("合计总价格:"), QStringLiteral("明细"),
                                           QStringLiteral("总折前价格"))}))
        .add(PrintLine::of({PrintCell::sum(QStringLiteral("合计折后价:"), QStringLiteral("明细"),
                                           QStringLiteral("总价格"))}));
    doc.addBand(BandKind::Foot, QStringLiteral("小票"))
        .add(PrintLine::of({PrintCell::value({}, QStringLiteral("取件方式"))}))
        .add(PrintLine::of({PrintCell::text(QStringLiteral("顾客签字："))}))
        .add(PrintLine::of({PrintCell::field({}, QStringLiteral("票尾"))}));
    return doc;
}

}  // namespace PrintTools
