/*
 * Tests SheetImportForm, a dialog that takes an Excel path and a sheet name and passes both to the
 * Setup's importSheet callback. It then shows either the success text or the SheetImportError
 * message and calls refresh in both cases. The fixture's Setup records what it imports, counts
 * refreshes and throws when fail is set.
 */
#include "platform/export/sheetimportform.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/export/sheetimporterror.h"
#include "platform/sys/desktop.h"
#include "support/scriptedprompt.h"

namespace {

struct SheetImportFormTest : ::testing::Test {
    ScriptedPrompt prompt;
    RecordingDesktop desktop;
    QStringList imported;
    int refreshed = 0;
    bool fail = false;

    // importSheet throws the error text that the form must show when fail is set; otherwise it
    // appends the path and the sheet it received. refresh only counts its calls.
    SheetImportForm::Setup setup() {
        SheetImportForm::Setup s;
        s.caption = "批量导入";
        s.instructions = {"说明一"};
        s.successText = "导入成功!";
        s.importSheet = [this](const QString& path, const QString& sheet) {
            if (fail) throw SheetImportError("第3行导入失败");
            imported << path << sheet;
        };
        s.refresh = [this] { ++refreshed; };
        s.guidePath = "/share/guide.DOC";
        return s;
    }
};

TEST_F(SheetImportFormTest, AnEmptyPathIsRefusedAndAnEmptySheetReadsSheet1) {
    SheetImportForm form(prompt, desktop, setup());
    form.show();
    EXPECT_EQ(form.sheetEdit()->text(), QString("sheet1"));
    // A path made only of spaces counts as empty: the form shows a warning, puts focus back on the
    // path field and doesn't call importSheet.
    form.pathEdit()->setText("   ");
    form.startImport();
    EXPECT_EQ(prompt.shown.last().caption, QString("警告"));
    EXPECT_EQ(prompt.shown.last().text, QString("请正确选择相关EXCEL文件的路径！"));
    EXPECT_EQ(form.focusWidget(), form.pathEdit());
    EXPECT_TRUE(imported.isEmpty());

    // The path is trimmed before use, and a cleared sheet field falls back to "sheet1".
    form.pathEdit()->setText(" /tmp/a.xls ");
    form.sheetEdit()->clear();
    form.startImport();
    EXPECT_EQ(imported, (QStringList{"/tmp/a.xls", "sheet1"}));
    EXPECT_EQ(prompt.shown.last().text, QString("导入成功!"));
    EXPECT_EQ(refreshed, 1);
    // A successful import refreshes once and accepts the dialog.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SheetImportFormTest, AFailedImportShowsItsErrorRefreshesAndStaysOpen) {
    fail = true;
    SheetImportForm form(prompt, desktop, setup());
    form.show();
    form.pathEdit()->setText("/tmp/a.xls");
    form.startImport();
    // The exception's text is shown as the only message, refresh still runs once, and the form
    // stays open for another try.
    EXPECT_EQ(prompt.texts(), QStringList{"第3行导入失败"});
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(form.isVisible());

    // Activating Label3's link opens guidePath through the desktop, unchanged.
    form.findChild<QLabel*>("Label3")->linkActivated("guide");
    EXPECT_EQ(desktop.opened, QStringList{"/share/guide.DOC"});
}

TEST_F(SheetImportFormTest, TheBrowseButtonOffersExcelFilesAndFillsThePath) {
    SheetImportForm form(prompt, desktop, setup());
    form.show();
    prompt.answerFile("/tmp/members.xls");
    form.findChild<QPushButton*>("Button1")->click();
    ASSERT_EQ(prompt.fileDialogs.size(), 1);
    EXPECT_EQ(prompt.fileDialogs.first().caption, QString("请选择相应的Excel文件"));
    // The name already shows its pattern, which the file dialog reads from the brackets.
    EXPECT_EQ(prompt.fileDialogs.first().filters, QStringList{"Excel(*.xls)"});
    // The chosen file fills the path field.
    EXPECT_EQ(form.pathEdit()->text(), QString("/tmp/members.xls"));
}

}  // namespace
