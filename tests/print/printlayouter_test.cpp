/*
 * Lays out print documents with PrintLayouter and checks the resulting pages directly, without
 * rendering. A roll ticket grows with its rows, and wrapping keeps runs of digits and Latin words
 * whole. Text fits its cell at ordinary printer resolutions, and A4 reports repeat their header
 * and footer and carry a tall row across pages. A bar code outside subset A throws PrintError.
 * Local helpers build one-line documents and check placement against the margins; PaperCheck and
 * PrintTools supply the findings and the sample ticket.
 */
#include "platform/print/printlayouter.h"

#include <gtest/gtest.h>

#include "papercheck.h"
#include "platform/print/printerror.h"
#include "printtools.h"

namespace {

// Every text, rule and bar code lies within the page's margins.
void expectInsideMargins(const LaidOutPage& page, const PageGeometry& g) {
    // The height comes from the laid-out page rather than the geometry, so the same check works
    // for a roll, whose length is set by its content.
    const QRectF content(g.leftMm, g.topMm, g.contentWidthMm(),
                         page.sizeMm.height() - g.topMm - g.bottomMm);
    // 0.01 mm slack on each side absorbs rounding in computed positions.
    const auto inside = [&content](const QRectF& r) {
        return r.left() >= content.left() - 0.01 && r.right() <= content.right() + 0.01 &&
               r.top() >= content.top() - 0.01 && r.bottom() <= content.bottom() + 0.01;
    };
    for (const PlacedText& t : page.texts) EXPECT_TRUE(inside(t.rectMm)) << t.text.toStdString();
    for (const PlacedBarcode& b : page.barcodes)
        EXPECT_TRUE(inside(b.rectMm)) << b.payload.toStdString();
}

TEST(PrintLayouter, TicketOnRollResolvesBandsAndGrowsWithTheRows) {
    const PageGeometry roll = PageGeometry::rollPaper(58, 2);
    // One and three detail rows on the same roll: only the length may differ, and it must grow.
    const PrintLayout one = PrintLayouter::layout(PrintTools::sampleTicket(roll, 1));
    const PrintLayout three = PrintLayouter::layout(PrintTools::sampleTicket(roll, 3));
    ASSERT_EQ(one.pages.size(), 1);
    ASSERT_EQ(three.pages.size(), 1);
    EXPECT_TRUE(three.roll);
    EXPECT_DOUBLE_EQ(three.pages[0].sizeMm.width(), 58);
    EXPECT_GT(three.pages[0].sizeMm.height(), one.pages[0].sizeMm.height());
    expectInsideMargins(three.pages[0], roll);

    // The length ends 15 mm below the last text.
    qreal lowest = 0;
    for (const PlacedText& t : three.pages[0].texts) lowest = std::max(lowest, t.rectMm.bottom());
    EXPECT_NEAR(three.pages[0].sizeMm.height(), lowest + 15, 0.01);

    // texts() gathers every page's texts. The sums are 3 × 20.5 = 61.5 and 3 × 18 = 54, and "3" is
    // the line number of the third row.
    const QStringList texts = three.texts();
    for (const char* expected :
         {"收件单", "禾悦洗衣店", "单号:20261212001", "姓名:张三", "合计总价格:61.5",
          "合计折后价:54", "正常取件", "顾客签字：", "谢谢惠顾，欢迎再来！", "3"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // One remark sub-line per row, each with its label prefixed, so three rows give three equal
    // texts.
    EXPECT_EQ(texts.count(QStringLiteral("物品备注：黑色 有污渍")), 3);
    ASSERT_EQ(three.pages[0].barcodes.size(), 1);
    // The payload is the value of the 收衣单号 field that the ticket's head band prints as its bar
    // code.
    EXPECT_EQ(three.pages[0].barcodes[0].payload, QStringLiteral("20261212001"));
    // The bars carry no text: the number appears only with its label.
    EXPECT_FALSE(texts.contains(QStringLiteral("20261212001")));
}

TEST(PrintLayouter, LongTextWrapsWithinTheNarrowestRoll) {
    const PageGeometry roll = PageGeometry::rollPaper(58, 4);
    PrintDocument doc(QStringLiteral("t"), roll);
    doc.setValue(QStringLiteral("票尾"),
                 QStringLiteral("本店对洗涤后的衣物保管三个月，逾期不取者本店不负责任，"
                                "贵重物品请勿留在衣袋内。\n电话：12345678"));
    doc.addBand(BandKind::Foot).add(PrintLine::of({PrintCell::value({}, QStringLiteral("票尾"))}));
    const PrintLayout layout = PrintLayouter::layout(doc);
    EXPECT_GE(layout.pages[0].texts.size(), 3);
    // Joining every text gives the value back without the newline: the newline only starts a new
    // line, and wrapping neither drops nor doubles a character.
    EXPECT_EQ(layout.texts().join(QString()),
              QStringLiteral("本店对洗涤后的衣物保管三个月，逾期不取者本店不负责任，贵重物品请勿留"
                             "在衣袋内。电话：12345678"));
    expectInsideMargins(layout.pages[0], roll);
}

TEST(PrintLayouter, A4ReportPagesTwoRowSetsWithHeaderAndFooterOnEveryPage) {
    PrintDocument doc(QStringLiteral("操作人员收款报表"), PageGeometry::a4Portrait());
    // A fixed time so the footer text can be compared exactly as 2026-12-12 09:30:05.
    doc.setPrintedAt(QDateTime(QDate(2026, 12, 12), QTime(9, 30, 5)));
    QList<PrintRow> sums, details;
    for (int i = 0; i < 30; ++i)
        sums.append({{QStringLiteral("经手人"), QStringLiteral("op%1").arg(i)},
                     {QStringLiteral("总金额"), QStringLiteral("10")}});
    for (int i = 0; i < 90; ++i)
        details.append({{QStringLiteral("金额"), QStringLiteral("d%1").arg(i)}});
    doc.setRows(QStringLiteral("汇总"), sums);
    doc.setRows(QStringLiteral("明细"), details);
    doc.addBand(BandKind::Title)
        .add(PrintLine::of({PrintCell::text(QStringLiteral("操作人员收款报表")).centred()}, 16,
                           true));
    doc.addBand(BandKind::PageHeader)
        .add(PrintLine::of(
            {PrintCell::text(QStringLiteral("序号")), PrintCell::text(QStringLiteral("金额"))}));
    doc.addBand(BandKind::Rows, QStringLiteral("汇总"))
        .add(PrintLine::of(
            {PrintCell::lineNumber(), PrintCell::field({}, QStringLiteral("经手人"))}));
    // The Foot band is added between the two Rows bands; the index checks below expect it printed
    // in that same place.
    doc.addBand(BandKind::Foot)
        .add(PrintLine::of({PrintCell::sum(QStringLiteral("合计金额"), QStringLiteral("汇总"),
                                           QStringLiteral("总金额"))}));
    doc.addBand(BandKind::Rows, QStringLiteral("明细"))
        .add(
            PrintLine::of({PrintCell::lineNumber(), PrintCell::field({}, QStringLiteral("金额"))}));
    doc.addBand(BandKind::PageFooter)
        .add(PrintLine::of(
            {PrintCell::printedAt(QStringLiteral("打印日期："), 3), PrintCell::pageNumber().right(),
             PrintCell::text(QStringLiteral("of")).centred(), PrintCell::pageCount()}));

    const PrintLayout layout = PrintLayouter::layout(doc);
    ASSERT_GE(layout.pages.size(), 2);
    EXPECT_FALSE(layout.roll);
    const QString count = QString::number(layout.pages.size());
    for (int p = 0; p < layout.pages.size(); ++p) {
        const LaidOutPage& page = layout.pages[p];
        // Every page is the full A4 size, the last one too, unlike a roll page whose length
        // follows its content.
        EXPECT_EQ(page.sizeMm, QSizeF(210, 297));
        expectInsideMargins(page, PageGeometry::a4Portrait());
        QStringList texts;
        for (const PlacedText& t : page.texts) texts.append(t.text);
        // The page header repeats on every page, exactly once each.
        EXPECT_EQ(texts.count(QStringLiteral("序号")), 1) << "page " << p + 1;
        EXPECT_TRUE(texts.contains(QString::number(p + 1)));
        EXPECT_TRUE(texts.contains(count));
        EXPECT_TRUE(texts.contains(QStringLiteral("打印日期：2026-12-12 09:30:05")));
        // The title band prints only on the first page.
        EXPECT_EQ(texts.contains(QStringLiteral("操作人员收款报表")), p == 0);
    }
    // The second set follows the first and its total, each numbered from 1.
    const QStringList all = layout.texts();
    const qsizetype lastSum = all.indexOf(QStringLiteral("op29"));
    // 30 rows × 10 = 300, printed straight after its label with no separator.
    const qsizetype total = all.indexOf(QStringLiteral("合计金额300"));
    const qsizetype firstDetail = all.indexOf(QStringLiteral("d0"));
    EXPECT_LT(lastSum, total);
    EXPECT_LT(total, firstDetail);
    // The text just before d0 is its line number: numbering restarts at 1 for the second set
    // instead of continuing at 31.
    EXPECT_EQ(all.at(firstDetail - 1), QStringLiteral("1"));
    EXPECT_TRUE(all.contains(QStringLiteral("d89")));
}

// One line of cells on a 58 mm roll with the narrow margin, 50.5 mm wide.
PrintLayout oneLine(const QList<std::pair<QString, qreal>>& cells, qreal fontPt = 9) {
    PrintDocument doc(QStringLiteral("t"), PageGeometry::rollPaper(58, 2));
    QList<PrintCell> line;
    // Each cell is right-aligned, so neighbouring texts end at their cell's right edge, where they
    // come closest to each other.
    for (const auto& [text, stretch] : cells) line.append(PrintCell::text(text, stretch).right());
    doc.addBand(BandKind::Head).add(PrintLine::of(line, fontPt));
    return PrintLayouter::layout(doc);
}

TEST(PrintLayouter, NeighbouringCellsKeepAGapBetweenTheirTexts) {
    // Two right-aligned figures filling their cells would otherwise read as one number.
    const PrintLayout layout = oneLine({{QStringLiteral("商品名称"), 2.4},
                                        {QStringLiteral("1092.25"), 1.5},
                                        {QStringLiteral("10"), 0.6},
                                        {QStringLiteral("10922.5"), 1.5}});
    EXPECT_EQ(PaperCheck::touching(layout), "");
    for (const PlacedText& t : layout.pages[0].texts) {
        // From the numbers used: content runs from 2 to 52.5 mm (50.5 mm wide), and each text must
        // stay 0.3 mm inside both edges.
        EXPECT_GE(t.rectMm.left(), 2.3) << t.text.toStdString();
        EXPECT_LE(t.rectMm.right(), 58 - 5.5 - 0.3) << t.text.toStdString();
    }
}

TEST(PrintLayouter, WrapKeepsFiguresAndLatinWordsWhole) {
    struct Case {
        const char* text;
        qreal stretch;      // of 3 on 50.5 mm
        const char* lines;  // as printed, one line after the other
    };
    // Stretch 1 of 3 gives the text cell about 50.5 / 3 ≈ 16.8 mm. In the second case ':' belongs
    // to a run, so it stays with the digits, and the 23-digit run is cut into 10-digit pieces.
    const Case cases[] = {
        // A run of digits and their signs is one word: a time span, an amount.
        {"营业时间 8:00-21:00", 1, "营业时间|8:00-21:00"},
        {"合计:12345.67", 1, "合计|:12345.67"},
        // A break falls at a space or between Chinese characters, never inside a brand,
        // and no line starts with a closing mark.
        {"品牌:BURBERRY 瑕疵:领口磨损，袖口起球", 1.5, "品牌:BURBERRY|瑕疵:领口磨损，|袖口起球"},
        {"颜色驼色BURBERRY", 1.1, "颜色驼色|BURBERRY"},
        // Only a run wider than its whole cell is cut.
        {"12345678901234567890123", 1.2, "1234567890|1234567890|123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PrintLayout layout =
            oneLine({{QString::fromUtf8(c.text), c.stretch}, {QStringLiteral("x"), 3 - c.stretch}});
        QStringList lines = layout.texts();
        lines.removeAll(QStringLiteral("x"));
        EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(), c.lines);
        // No line, including the pieces of a cut run, may be wider than its cell when measured at
        // 1200 dpi.
        EXPECT_EQ(PaperCheck::clipped(layout, 1200), "");
    }
}

TEST(PrintLayouter, TextFitsItsCellOnPrintersOfOrdinaryResolution) {
    // Printers hint glyphs to their own pixels: the same line is wider at 180 dpi than
    // at 1200, and what is wider than its cell is cut off.
    for (const qreal width : {58.0, 76.0, 120.0}) {
        PrintDocument doc(QStringLiteral("t"), PageGeometry::rollPaper(width, 2));
        doc.setValue(QStringLiteral("尾"),
                     QStringLiteral("本店对洗涤后的衣物保管三个月，逾期不取者本店不负责任，"
                                    "贵重物品请勿留在衣袋内，洗涤过程中如有损坏按本店规定赔偿，"
                                    "瑕疵：领口磨损，袖口起球，前襟有油渍，后背褪色明显。"));
        // The same value at the default size, at 8 pt and at 12 pt bold, since glyph widths depend
        // on both size and weight.
        doc.addBand(BandKind::Foot)
            .add(PrintLine::of({PrintCell::value({}, QStringLiteral("尾"))}))
            .add(PrintLine::of({PrintCell::value({}, QStringLiteral("尾"))}, 8))
            .add(PrintLine::of({PrintCell::value({}, QStringLiteral("尾"))}, 12, true));
        const PrintLayout layout = PrintLayouter::layout(doc);
        // The layout is made once and measured at each resolution; no text may overflow its cell
        // at any of them.
        for (const int dpi : {180, 203, 300, 600, 1200})
            EXPECT_EQ(PaperCheck::clipped(layout, dpi), "") << width << " mm " << dpi;
    }
}

TEST(PrintLayouter, RowTallerThanAPageContinuesOnTheNextPages) {
    PrintDocument doc(QStringLiteral("t"), PageGeometry::a4Portrait());
    QString remark;
    // 1000 entries of 备注n；, far more text than one A4 page holds.
    for (int i = 0; i < 1000; ++i) remark += QStringLiteral("备注%1；").arg(i);
    doc.setRows(QStringLiteral("r"), {{{QStringLiteral("说明"), QStringLiteral("短")}},
                                      {{QStringLiteral("说明"), remark}},
                                      {{QStringLiteral("说明"), QStringLiteral("最后一行")}}});
    doc.addBand(BandKind::PageHeader).add(PrintLine::of({PrintCell::text(QStringLiteral("页眉"))}));
    doc.addBand(BandKind::Rows, QStringLiteral("r"))
        .add(
            PrintLine::of({PrintCell::lineNumber(), PrintCell::field({}, QStringLiteral("说明"))}));
    doc.addBand(BandKind::PageFooter).add(PrintLine::of({PrintCell::text(QStringLiteral("页脚"))}));
    const PrintLayout layout = PrintLayouter::layout(doc);
    ASSERT_GE(layout.pages.size(), 2);
    QString printed;
    for (const LaidOutPage& page : layout.pages) {
        expectInsideMargins(page, PageGeometry::a4Portrait());
        QStringList texts;
        for (const PlacedText& t : page.texts) texts << t.text;
        // Header and footer once on every page, those holding only the continued row included.
        EXPECT_EQ(texts.count(QStringLiteral("页眉")), 1);
        EXPECT_EQ(texts.count(QStringLiteral("页脚")), 1);
        // Only texts right of 100 mm belong to the field column. Concatenated in page order they
        // must give every row's value back in order, so nothing is lost or repeated where the tall
        // row splits.
        for (const PlacedText& t : page.texts)
            if (t.rectMm.left() > 100) printed += t.text;
    }
    EXPECT_EQ(printed, QStringLiteral("短") + remark + QStringLiteral("最后一行"));
}

TEST(PrintLayouter, BarcodeOutsideSubsetAIsAnError) {
    PrintDocument doc(QStringLiteral("t"), PageGeometry::rollPaper(76, 4));
    doc.setValue(QStringLiteral("n"), QStringLiteral("abc"));
    doc.addBand(BandKind::Head).add(PrintLine::barcode(PrintCell::value({}, QStringLiteral("n"))));
    // Lowercase "abc" is outside subset A, as in the Code128 test; the layouter throws instead of
    // producing a page.
    EXPECT_THROW(PrintLayouter::layout(doc), PrintError);
}

}  // namespace
