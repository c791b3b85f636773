#include "members/cardissue/memberimportsheet.h"

#include <QRegularExpression>

#include "members/records/discountrule.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/export/excelsheetimport.h"
#include "platform/export/sheetimporterror.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

QString MemberImportSheet::keyColumn() { return QStringLiteral("会员卡号"); }

QStringList MemberImportSheet::columns() {
    return {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("身份证号"),
            QStringLiteral("联系电话"), QStringLiteral("地址"),     QStringLiteral("会员类型"),
            QStringLiteral("折扣"),     QStringLiteral("起用日期"), QStringLiteral("卡内金额"),
            QStringLiteral("密码")};
}

std::optional<QDate> MemberImportSheet::parseDate(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})(?: \\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

int MemberImportSheet::importSheet(const QString& path, const QString& sheetName) {
    const QStringList titles = columns();
    const ExcelSheetImport::Request request{path, sheetName, keyColumn(), titles, &context_.prompt};
    int imported = 0;
    // Member lists follow the rows imported, also those before a failing row.
    struct Notify {
        Context& context;
        const int& imported;
        ~Notify() {
            if (imported > 0) emit context.events.membersChanged();
        }
    } notify{context_, imported};
    ExcelSheetImport::run(request, [this, &imported](const ExcelSheetImport::Row& row) {
        auto cell = [&row](const char* title) { return row.value(QString::fromUtf8(title)); };
        const QString card = cell("会员卡号").trimmed();
        if (card.isEmpty()) return;
        // The front end names the row; the text names the card.
        const QString at = QStringLiteral("卡号“%1”：").arg(card);
        const QString discountText = cell("折扣");
        const QString balanceText = cell("卡内金额");
        const QString dateText = cell("起用日期");
        const std::optional<double> discount =
            discountText.trimmed().isEmpty() ? 10.0 : DecimalText::parse(discountText);
        if (!discount)
            throw SheetImportError(at + QStringLiteral("折扣“%1”不是一个数字").arg(discountText));
        // Above 10 every later price would be a surcharge, 0 would make it free.
        if (const auto why = DiscountRule::outOfRange(*discount)) throw SheetImportError(at + *why);
        const std::optional<double> balance =
            balanceText.trimmed().isEmpty() ? 0.0 : DecimalText::parse(balanceText);
        if (!balance)
            throw SheetImportError(at +
                                   QStringLiteral("卡内金额“%1”不是一个数字").arg(balanceText));
        if (const auto why = MoneyLimit::exceeded(*balance)) throw SheetImportError(at + *why);
        const std::optional<QDate> date = dateText.trimmed().isEmpty()
                                              ? std::optional<QDate>(context_.clock.today())
                                              : parseDate(dateText);
        if (!date)
            throw SheetImportError(at + QStringLiteral("起用日期“%1”不是一个日期").arg(dateText));
        // Each row on its own: a failing row leaves the rows before it imported.
        Tx tx(context_.db);
        if (tx.scalar(QStringLiteral("SELECT 1 FROM \"会员信息\" WHERE \"会员卡号\" = ?"), {card})
                .isValid())
            throw SheetImportError(at + QStringLiteral("该卡号已经存在"));
        tx.insert(QStringLiteral("会员信息"),
                  {{QStringLiteral("会员卡号"), card},
                   {QStringLiteral("会员姓名"), cell("会员姓名").trimmed()},
                   {QStringLiteral("身份证号"), cell("身份证号").trimmed()},
                   {QStringLiteral("联系电话"), cell("联系电话").trimmed()},
                   {QStringLiteral("地址"), cell("地址").trimmed()},
                   {QStringLiteral("会员类型"), cell("会员类型").trimmed()},
                   {QStringLiteral("折扣"), DecimalText::round6(*discount)},
                   {QStringLiteral("起用日期"), SqlValues::date(*date)},
                   {QStringLiteral("卡内金额"), DecimalText::round6(*balance)},
                   {QStringLiteral("密码"), cell("密码").trimmed()},
                   {QStringLiteral("积分"), 0}});
        tx.commit();
        ++imported;
    });
    return imported;
}
