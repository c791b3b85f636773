/*
 * Writes real PDF files and reads them back with command-line tools. The test ticket goes through
 * the PDF print backend at each roll width in both template sets, and a sample ticket and a
 * multi-page A4 report go through PdfWriter. Page size, page count and text are read with the
 * poppler tools, and the bar code with zbarimg after rendering to PNG. The fixture skips a test
 * when any of the four tools is missing and keeps its files in a temporary directory.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/print/pdfprintbackend.h"
#include "platform/print/pdfwriter.h"
#include "platform/print/printlayouter.h"
#include "printtools.h"
#include "shell/settings/testticket.h"

namespace {

class PdfOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp marks the test skipped and its body is not run.
        for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm", "zbarimg"})
            if (!PrintTools::available(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is not installed";
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    // A fresh directory per test, removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(PdfOutput, TestTicketAtEveryWidthInBothSets) {
    PdfPrintBackend backend(dir.path());
    for (const bool standard : {true, false}) {
        for (const int width : {58, 76, 80, 120}) {
            // The backend writes into dir.path(); the last listed file is taken as the one this
            // preview just wrote.
            backend.preview(TestTicket::document(TicketTemplate{width, standard}));
            const QString pdf = backend.files().last();
            const QSizeF size = PrintTools::pdfPageSizeMm(pdf);
            // pdfinfo reports points, so the width comes back through a pt-to-mm conversion, hence
            // the 0.2 mm tolerance.
            EXPECT_NEAR(size.width(), width, 0.2) << pdf.toStdString();
            // Wrapped lines come back as separate lines: compare without them.
            QString text = PrintTools::pdfText(pdf);
            // pdftotext with -layout pads and splits lines, so all whitespace is removed before
            // the message is searched for.
            text.remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(
                text.contains(QStringLiteral("恭喜！%1MM宽度打印机可以正常打印！").arg(width)))
                << width << " " << text.toStdString();
        }
    }
}

TEST_F(PdfOutput, TicketBarcodeDecodesToItsPayload) {
    for (const int width : {58, 120}) {
        const QString pdf = file(QStringLiteral("ticket%1.pdf").arg(width));
        PdfWriter::write(
            PrintLayouter::layout(PrintTools::sampleTicket(PageGeometry::rollPaper(width, 2), 2)),
            pdf);
        // Only page 1 is rendered; the expected list holds exactly one payload, so a missing or an
        // extra decode fails.
        const QString png = PrintTools::pdfToPng(pdf, 300);
        EXPECT_EQ(PrintTools::decodeBarcodes(png), QStringList{QStringLiteral("20261212001")});
    }
}

TEST_F(PdfOutput, A4ReportHasItsPagesAndFooters) {
    PrintDocument doc(QStringLiteral("日常收入/支出报表"), PageGeometry::a4Portrait());
    QList<PrintRow> rows;
    // 150 rows of one line each push the report onto several A4 pages.
    for (int i = 0; i < 150; ++i)
        rows.append({{QStringLiteral("支出说明"), QStringLiteral("房租")}});
    doc.setRows(QStringLiteral("r"), rows);
    doc.addBand(BandKind::Rows, QStringLiteral("r"))
        .add(PrintLine::of(
            {PrintCell::lineNumber(), PrintCell::field({}, QStringLiteral("支出说明"), 5)}));
    doc.addBand(BandKind::PageFooter)
        .add(PrintLine::of(
            {PrintCell::printedAt(QStringLiteral("打印日期："), 4), PrintCell::pageNumber().right(),
             PrintCell::text(QStringLiteral("of")).centred(), PrintCell::pageCount()}));
    const PrintLayout layout = PrintLayouter::layout(doc);
    const QString pdf = file(QStringLiteral("a4.pdf"));
    PdfWriter::write(layout, pdf);
    // ASSERT stops the test before page 2 is read if the PDF and the layout disagree on the page
    // count.
    ASSERT_EQ(PrintTools::pdfPageCount(pdf), layout.pages.size());
    EXPECT_GE(layout.pages.size(), 3);
    // Page 2 is measured, so a page the layouter started itself must also be full A4.
    const QSizeF size = PrintTools::pdfPageSizeMm(pdf, 2);
    EXPECT_NEAR(size.width(), 210, 0.2);
    EXPECT_NEAR(size.height(), 297, 0.2);
    const QString text = PrintTools::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("打印日期：")));
    // The page number, "of" and the page count are separate cells that pdftotext spaces apart,
    // hence the \s+; page 2 must read "2 of N".
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("2\\s+of\\s+%1").arg(layout.pages.size()))));
}

}  // namespace
