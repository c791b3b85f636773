/*
 * Tests GridExporter, which asks through a Prompt for a save path and a kind, writes a
 * GridSnapshot in that kind, reports success and may hand the file to the Desktop. The fixture
 * pairs a ScriptedPrompt with a RecordingDesktop and a temporary directory. Each test queues the
 * prompt's answers, calls run with a callable that yields the grid, and then inspects the recorded
 * dialogs, message boxes and opened paths. The tests cover the offered filters and default kind,
 * how extensions are added, the remembered kind, refusal and cancel, empty grids, confirming an
 * overwrite, and a failing write.
 */
#include "platform/export/gridexporter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/export/exportkind.h"
#include "platform/export/xlssheet.h"
#include "platform/sys/desktop.h"
#include "support/scriptedprompt.h"

namespace {

// Two titles and one row whose price is a double, so every exporter has to turn a number cell into
// text.
GridSnapshot smallGrid() {
    GridSnapshot grid;
    grid.titles = {"服务项目", "价格（元）"};
    grid.rows = {{"干洗", 25.0}};
    return grid;
}

// The prompt plays back answers queued before run, and the desktop records each path it is asked
// to open; the directory is removed with the fixture.
struct ExporterFixture : ::testing::Test {
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    RecordingDesktop desktop;
};

TEST_F(ExporterFixture, OffersTheFiveKindsExcelFirstThenTheLastChosen) {
    // The second setting is an optional guard run before anything else, and empty here. With the
    // third setting true, the written file goes to the desktop afterwards; the kinds test passes
    // false and nothing is opened.
    GridExporter exporter(prompt, desktop,
                          {QStringLiteral("服务项目-物品名称-价格列表"), {}, true});
    EXPECT_EQ(ExportKind::filterText(),
              QString("文本|*.TXT|CSV|*.CSV|HTLM|*.HTM|RTF|*.RTF|XLS|*.XLS"));
    // The answer has no extension, and the default kind is XLS, so the exporter writes a.xls.
    prompt.answerFile(dir.filePath("a"));
    ASSERT_TRUE(exporter.run(smallGrid));
    ASSERT_EQ(prompt.fileDialogs.size(), 1);
    const Prompt::FileDialog& first = prompt.fileDialogs.at(0);
    EXPECT_EQ(first.fileName, QString("服务项目-物品名称-价格列表"));
    EXPECT_EQ(first.filters, (QStringList{"文本 (*.TXT)", "CSV (*.CSV)", "HTLM (*.HTM)",
                                          "RTF (*.RTF)", "XLS (*.XLS)"}));
    // The index is 0-based: 4 is the fifth entry, XLS, which is preselected when no kind was
    // chosen before.
    EXPECT_EQ(first.filterIndex, 4);
    EXPECT_TRUE(first.confirmOverwrite);
    EXPECT_TRUE(QFile::exists(dir.filePath("a.xls")));
    EXPECT_EQ(prompt.shown.last().text, QString("导出数据成功！"));
    EXPECT_EQ(prompt.shown.last().caption, QString("提示"));
    EXPECT_EQ(prompt.shown.last().icon, Prompt::Icon::Information);
    EXPECT_EQ(desktop.opened, QStringList{dir.filePath("a.xls")});
    EXPECT_EQ(prompt.progressShown, QStringList{QStringLiteral("正在导出数据，请稍候……")});
}

// A name that already ends in the kind's letters is kept whatever their case, and even with no dot
// before them, as "myxls" shows. Another kind's extension doesn't count, so "data.xls" exported as
// CSV gains ".csv".
TEST(ExportKindRule, AppendsTheExtensionOnlyWhenTheNameLacksIt) {
    EXPECT_EQ(ExportKind::withExtension("data.XLS", ExportKind::Xls), QString("data.XLS"));
    EXPECT_EQ(ExportKind::withExtension("data", ExportKind::Xls), QString("data.xls"));
    EXPECT_EQ(ExportKind::withExtension("myxls", ExportKind::Xls), QString("myxls"));
    EXPECT_EQ(ExportKind::withExtension("data.xls", ExportKind::Csv), QString("data.xls.csv"));
    EXPECT_EQ(ExportKind::withExtension("表", ExportKind::Htm), QString("表.htm"));
}

// A prompt whose save dialog also reports the kind the operator picked.
class KindPickingPrompt final : public Prompt {
  public:
    int pick = 0;  // 0-based filter entry
    QString path;
    // The filter index the exporter proposed on each call, captured before the pick overwrites it.
    QList<int> offered;
    QStringList messages;
    // Every question is accepted and every input takes its prefill, so only the save dialog steers
    // a run.
    void message(const QString&, const QString& text, Icon) override { messages << text; }
    bool okCancel(const QString&, const QString&, Icon) override { return true; }
    bool yesNo(const QString&, const QString&, Icon) override { return true; }
    QString input(const QString&, const QString&, const QString& prefill) override {
        return prefill;
    }
    // The pick is written back into the dialog because the exporter reads the chosen kind from
    // filterIndex after the call. The returned path has no extension, so the exporter must add the
    // one for the picked kind.
    std::optional<QString> saveFileName(FileDialog& d) override {
        offered << d.filterIndex;
        d.filterIndex = pick;
        return path;
    }
    std::optional<QString> openFileName(FileDialog&) override { return std::nullopt; }
};

TEST(GridExporterKinds, RemembersTheKindAndWritesEachOne) {
    QTemporaryDir dir;
    KindPickingPrompt prompt;
    RecordingDesktop desktop;
    // The third setting is false, so no written file reaches the desktop in this loop.
    GridExporter exporter(prompt, desktop, {QStringLiteral("列表"), {}, false});
    const QStringList ext{"txt", "csv", "htm", "rtf", "xls"};
    for (int pick = 0; pick < 5; ++pick) {
        prompt.pick = pick;
        prompt.path = dir.filePath(QStringLiteral("列表%1").arg(pick));
        const auto written = exporter.run(smallGrid);
        ASSERT_TRUE(written);
        // The appended extension is lower case and follows the pick: pick 0 gives ".txt", pick 4
        // gives ".xls".
        EXPECT_EQ(*written, prompt.path + "." + ext.at(pick));
        QFile file(*written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (pick == 4) {
            // The double 25.0 reads back from the workbook as the text "25".
            EXPECT_EQ(XlsSheet::read(*written, "sheet1").rows.value(0),
                      (QStringList{"干洗", "25"}));
        } else if (pick == 3) {
            EXPECT_TRUE(bytes.contains("\\u24178?\\u27927?"));  // 干洗
        } else {
            EXPECT_TRUE(QString::fromUtf8(bytes).contains("干洗"));
        }
    }
    // The first run offers XLS (4), and each later run offers the kind picked on the run before.
    // The exporter remembers the last kind across runs of one instance.
    EXPECT_EQ(prompt.offered, (QList<int>{4, 0, 1, 2, 3}));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// The guard is consulted first. When it returns false, run yields no path, and no dialog or
// message is shown.
TEST_F(ExporterFixture, RefusedOrCancelledWritesNothingAndSaysNothing) {
    bool asked = false;
    GridExporter refused(prompt, desktop,
                         {QStringLiteral("x"),
                          [&] {
                              asked = true;
                              return false;
                          },
                          true});
    EXPECT_FALSE(refused.run(smallGrid));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(prompt.shown.isEmpty());

    GridExporter cancelled(prompt, desktop, {QStringLiteral("x"), {}, true});
    prompt.answerFileCancel();
    EXPECT_FALSE(cancelled.run(smallGrid));
    EXPECT_EQ(prompt.shown.size(), 1);  // the dialog only
    EXPECT_TRUE(desktop.opened.isEmpty());
    // A cancelled save dialog leaves the directory without any file.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A grid with titles and no rows is still written, and its title row reads back unchanged.
TEST_F(ExporterFixture, AnEmptyGridIsExportedToo) {
    GridExporter exporter(prompt, desktop, {QStringLiteral("x"), {}, true});
    prompt.answerFile(dir.filePath("empty.xls"));
    GridSnapshot empty;
    empty.titles = {"服务项目"};
    ASSERT_TRUE(exporter.run([&] { return empty; }));
    EXPECT_EQ(XlsSheet::read(dir.filePath("empty.xls"), "sheet1").titles, empty.titles);
    EXPECT_EQ(prompt.shown.last().text, QString("导出数据成功！"));
}

// The dialog's own overwrite check saw only "old". Once ".xls" is appended, the name matches an
// existing file, so the exporter asks again, and answering No leaves the old bytes in place.
TEST_F(ExporterFixture, AsksBeforeReplacingAFileThatOnlyNowGotItsExtension) {
    QFile existing(dir.filePath("old.xls"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    GridExporter exporter(prompt, desktop, {QStringLiteral("x"), {}, true});
    prompt.answerFile(dir.filePath("old"));
    prompt.answerNo();
    EXPECT_FALSE(exporter.run(smallGrid));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep"));
}

// The folder doesn't exist, so the write throws std::runtime_error out of run before the success
// message or the desktop open is reached.
TEST_F(ExporterFixture, AFailedWriteShowsNoSuccessAndOpensNothing) {
    GridExporter exporter(prompt, desktop, {QStringLiteral("x"), {}, true});
    prompt.answerFile(dir.filePath("no/such/folder/out.xls"));
    EXPECT_THROW(exporter.run(smallGrid), std::runtime_error);
    EXPECT_FALSE(prompt.texts().contains("导出数据成功！"));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

}  // namespace
