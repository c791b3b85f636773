/*
 * Tests the print, camera and shop-name settings dialog, created through the form catalog by class
 * name over a temporary shop whose print backend and main frame are swapped for recording fakes.
 * The fixture wires those fakes into the shop context, can write chosen keys to the settings file
 * beforehand, and opens a fresh dialog whose widgets are then read by object name. The tests cover
 * the defaults, loading stored keys with fallbacks, saving (key order in the ini file, the ticket
 * row, the camera signal, the appearance refresh), refused and failed saves, test printing, the
 * picture choice and Enter-key navigation.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/print/captureprintbackend.h"
#include "shell/common/cameralabel.h"
#include "shell/common/formcatalog.h"
#include "shell/common/mainframe.h"
#include "shell/common/receiptprinter.h"
#include "shell/frame/registershellforms.h"
#include "shell/settings/dayinshezhifrm.h"
#include "support/tempshop.h"

namespace {

// The main window as far as the dialog sees it: counts the appearance refreshes.
class RecordingFrame final : public MainFrame {
  public:
    // Every override except applyAppearance does nothing, so the dialog can call the frame freely
    // while the tests only watch how often the appearance is refreshed.
    bool ActivateChildByCaption(const QString&) override { return false; }
    void openChild(QWidget*, const QString&) override {}
    void pressItem(const QString&) override {}
    void applyAppearance() override { ++appearanceRefreshes; }
    void terminate() override {}
    QWidget* frameWidget() override { return nullptr; }
    // Expected to be 1 after a successful save, 0 after a refused or failed one, and 1 per picture
    // choice.
    int appearanceRefreshes = 0;
};

class DayinshezhiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must run before open(), because the dialog reads the context when it is created. The
        // context keeps raw pointers to these two fixture members, which live as long as the test.
        shop.context->print = &capture;
        shop.context->frame = &frame;
    }

    // Each pair is written as text and the file is saved once at the end. If the save fails, the
    // fatal ASSERT only returns from this helper and the test goes on.
    void setKeys(const QList<std::pair<const char*, const char*>>& keys) {
        for (const auto& [key, value] : keys)
            shop.settings->setText(QString::fromUtf8(key), QString::fromUtf8(value));
        ASSERT_TRUE(shop.settings->save());
    }

    // A new catalog with the shell forms registered is built on each call, and the dialog is
    // created with no parent, so the unique_ptr owns it. Each call therefore gives a new dialog
    // that reads the keys as they are now. If the created form is not a Tdayinshezhi, the cast
    // yields null, the failure is recorded, and an empty pointer is returned.
    std::unique_ptr<Tdayinshezhi> open() {
        FormCatalog catalog;
        registerShellForms(catalog);
        QWidget* form = catalog.create(QStringLiteral("Tdayinshezhi"), *shop.context, nullptr);
        auto* dialog = qobject_cast<Tdayinshezhi*>(form);
        EXPECT_NE(dialog, nullptr);
        return std::unique_ptr<Tdayinshezhi>(dialog);
    }

    template <typename T>
    static T* find(QWidget* dialog, const char* name) {
        // findChild searches all descendants. A missing name is reported in the failure message
        // together with the name that was sought.
        T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static bool checked(QWidget* dialog, const char* name) {
        // Going through QAbstractButton lets one helper read both the radio buttons and the check
        // boxes.
        return find<QAbstractButton>(dialog, name)->isChecked();
    }
    QString key(const char* name) {
        // The marker default makes an absent key differ from every value the tests expect,
        // including an empty one.
        return shop.settings->text(QString::fromUtf8(name), QStringLiteral("<missing>"));
    }

    TempShop shop;
    CapturePrintBackend capture;
    RecordingFrame frame;
};

TEST_F(DayinshezhiTest, NewShopShowsTheDefaults) {
    auto dialog = open();
    QWidget* d = dialog.get();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("小票打印、拍照功能及店铺名称设置"));
    EXPECT_TRUE(checked(d, "RadioGroup1_1"));  // 76 毫米
    EXPECT_TRUE(checked(d, "RadioGroup3_1"));  // 0.4 厘米
    EXPECT_TRUE(checked(d, "RadioGroup2_0"));  // 预览后打印
    EXPECT_TRUE(checked(d, "RadioGroup4_0"));  // 启用拍照功能
    for (const char* on : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                           "CheckBox6", "CheckBox7", "CheckBox8", "CheckBox10", "CheckBox11",
                           "CheckBox12", "CheckBox13", "CheckBox14", "CheckBox15"})
        EXPECT_TRUE(checked(d, on)) << on;
    EXPECT_FALSE(checked(d, "CheckBox9"));
    EXPECT_FALSE(checked(d, "CheckBox16"));
    EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), QString());  // from the file, not the ticket row
    EXPECT_EQ(find<QPlainTextEdit>(d, "Memo2")->toPlainText(), QStringLiteral("谢谢惠顾！"));
    // The shop name field holds the focus when the dialog opens.
    EXPECT_EQ(dialog->focusWidget(), find<QLineEdit>(d, "Edit1"));
}

TEST_F(DayinshezhiTest, LoadsStoredChoicesAndFallsBackOnUnknownOnes) {
    setKeys({{"宽度", "120"},
             {"左边距", "2"},
             {"预览", "否"},
             {"拍照", "否"},
             {"登陆提示", "否"},
             {"收品牌", "否"},
             {"转折扣", "是"},
             {"份数", "2"},
             {"店铺名称", "老王洗衣"}});
    auto dialog = open();
    // A stored width of 120 and a left margin of 2 select the matching radio buttons. The two "否"
    // keys select the second button of their groups. The three yes/no keys turn CheckBox1 and
    // CheckBox4 off and CheckBox16 on, against the defaults.
    EXPECT_TRUE(checked(dialog.get(), "RadioGroup1_3"));
    EXPECT_TRUE(checked(dialog.get(), "RadioGroup3_0"));
    EXPECT_TRUE(checked(dialog.get(), "RadioGroup2_1"));
    EXPECT_TRUE(checked(dialog.get(), "RadioGroup4_1"));
    EXPECT_FALSE(checked(dialog.get(), "CheckBox1"));
    EXPECT_FALSE(checked(dialog.get(), "CheckBox4"));
    EXPECT_TRUE(checked(dialog.get(), "CheckBox16"));
    EXPECT_EQ(find<QLineEdit>(dialog.get(), "Edit1")->text(), QStringLiteral("老王洗衣"));

    // Neither 100 nor 3 is one of the offered choices, so the width and margin groups fall back to
    // their defaults. The other keys written earlier stay in the file.
    setKeys({{"宽度", "100"}, {"左边距", "3"}});
    dialog = open();
    EXPECT_TRUE(checked(dialog.get(), "RadioGroup1_1"));
    EXPECT_TRUE(checked(dialog.get(), "RadioGroup3_1"));
}

TEST_F(DayinshezhiTest, SaveWritesEveryKeyInOrderAndTheTicketRow) {
    auto dialog = open();
    QSignalSpy camera(&shop.events, &ShopEvents::cameraSwitched);
    QSignalSpy saved(&shop.events, &ShopEvents::settingsSaved);
    // Stands in for the main window's camera label: it is updated only through the cameraSwitched
    // signal, just as the window would update it.
    QLabel Label7;
    CameraLabel::apply(Label7, true);
    QObject::connect(&shop.events, &ShopEvents::cameraSwitched, &Label7,
                     [&Label7](bool on) { CameraLabel::apply(Label7, on); });
    // The surrounding spaces must be trimmed before the name is stored. The apostrophe must
    // survive unchanged into both the settings and the ticket row.
    find<QLineEdit>(dialog.get(), "Edit1")->setText(QStringLiteral("  O'Brien 洗衣  "));
    find<QPlainTextEdit>(dialog.get(), "Memo2")->setPlainText(QStringLiteral(" 欢迎光临 \n"));
    // An empty copies field is saved as "1".
    find<QLineEdit>(dialog.get(), "Edit2")->clear();
    // The first width button and the first margin button are saved as 58 and 2. Turning off the
    // camera must emit cameraSwitched(false). CheckBox9 is saved as "是" under 转折前价格.
    find<QRadioButton>(dialog.get(), "RadioGroup1_0")->setChecked(true);
    find<QRadioButton>(dialog.get(), "RadioGroup3_0")->setChecked(true);
    find<QRadioButton>(dialog.get(), "RadioGroup4_1")->setChecked(true);
    find<QCheckBox>(dialog.get(), "CheckBox9")->setChecked(true);
    find<QPushButton>(dialog.get(), "BitBtn1")->click();

    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Information);
    EXPECT_TRUE(shop.prompt.shown[0].text.startsWith(QStringLiteral("保存成功！")));
    // The result stays 0 after the success prompt, so the dialog has not been accepted.
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(frame.appearanceRefreshes, 1);
    ASSERT_EQ(camera.size(), 1);
    EXPECT_FALSE(camera[0][0].toBool());
    EXPECT_EQ(Label7.text(), QStringLiteral("拍照功能已关闭..."));
    EXPECT_EQ(Label7.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(saved.size(), 1);

    EXPECT_EQ(find<QLineEdit>(dialog.get(), "Edit1")->text(), QStringLiteral("O'Brien 洗衣"));
    EXPECT_EQ(key("店铺名称"), QStringLiteral("O'Brien 洗衣"));
    EXPECT_EQ(key("份数"), QStringLiteral("1"));
    EXPECT_EQ(key("宽度"), QStringLiteral("58"));
    EXPECT_EQ(key("左边距"), QStringLiteral("2"));
    EXPECT_EQ(key("预览"), QStringLiteral("是"));
    EXPECT_EQ(key("拍照"), QStringLiteral("否"));
    EXPECT_EQ(key("转折前价格"), QStringLiteral("是"));
    EXPECT_EQ(key("转折扣"), QStringLiteral("否"));

    QFile file(shop.paths.iniFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // All 24 keys must appear in the ini text in this order. Each key is searched for as a
    // newline, the key and '=' so that it only matches at the start of a line. A missing key gives
    // -1, which fails the check because previous starts at -1 and only grows.
    const QStringList order{
        "店铺名称",   "广告语",     "背景",       "份数",   "宽度",   "预览",   "左边距", "拍照",
        "登陆提示",   "备份提示",   "收颜色",     "收品牌", "收瑕疵", "收附件", "收牌号", "收折扣",
        "转折前价格", "转会员卡号", "转顾客姓名", "转颜色", "转品牌", "转瑕疵", "转附件", "转折扣"};
    qsizetype previous = -1;
    for (const QString& k : order) {
        const qsizetype at = text.indexOf(QLatin1Char('\n') + k + QLatin1Char('='));
        EXPECT_GT(at, previous) << k.toStdString();
        previous = at;
    }

    // The shop name and the footer are also written to the single ticket row. The footer is
    // trimmed of its spaces and trailing newline, and no second row is added.
    QSqlQuery q = shop.db().exec(QStringLiteral("SELECT \"店铺\", \"票尾\" FROM \"小票\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("O'Brien 洗衣"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("欢迎光临"));
    EXPECT_EQ(shop.count(QStringLiteral("小票")), 1);
}

TEST_F(DayinshezhiTest, EmptyShopNameIsRefusedAndNothingWritten) {
    auto dialog = open();
    dialog->show();
    // A name made only of spaces counts as empty.
    find<QLineEdit>(dialog.get(), "Edit1")->setText(QStringLiteral("   "));
    // The focus is moved away first, so that the later check shows the refusal moving the focus
    // back to the name field.
    find<QPushButton>(dialog.get(), "BitBtn2")->setFocus();
    find<QPushButton>(dialog.get(), "BitBtn1")->click();
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("店铺名称不能为空！"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
    EXPECT_EQ(dialog->window()->focusWidget(), find<QLineEdit>(dialog.get(), "Edit1"));
    // A refused save must write no settings file and must not refresh the appearance.
    EXPECT_FALSE(QFile::exists(shop.paths.iniFile()));
    EXPECT_EQ(frame.appearanceRefreshes, 0);
}

TEST_F(DayinshezhiTest, FailedSaveSaysSoAndCloses) {
    // A directory at the ini path makes the settings save fail. The dialog then shows the error,
    // hides, and ends rejected.
    ASSERT_TRUE(QDir().mkpath(shop.paths.iniFile()));  // the file cannot be written
    auto dialog = open();
    dialog->show();
    find<QLineEdit>(dialog.get(), "Edit1")->setText(QStringLiteral("店"));
    find<QPushButton>(dialog.get(), "BitBtn1")->click();
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("保存失败！"));
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
}

TEST_F(DayinshezhiTest, ATicketRowThatCannotBeWrittenKeepsTheKeysAndTheCameraLabel) {
    // The trigger aborts every update of the ticket table, so the ticket row cannot be written
    // while the settings file still can.
    shop.write(QStringLiteral(
        "CREATE TRIGGER fail_ticket BEFORE UPDATE ON \"小票\" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    auto dialog = open();
    dialog->show();
    QSignalSpy camera(&shop.events, &ShopEvents::cameraSwitched);
    QSignalSpy saved(&shop.events, &ShopEvents::settingsSaved);
    find<QLineEdit>(dialog.get(), "Edit1")->setText(QStringLiteral("新店"));
    find<QRadioButton>(dialog.get(), "RadioGroup4_1")->setChecked(true);
    find<QPushButton>(dialog.get(), "BitBtn1")->click();

    // The keys stay saved and cameraSwitched is still emitted, but settingsSaved is not emitted
    // and the appearance is not refreshed. The ticket row keeps the shop name it had before.
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("保存失败！")});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(key("店铺名称"), QStringLiteral("新店"));
    EXPECT_EQ(key("拍照"), QStringLiteral("否"));
    ASSERT_EQ(camera.size(), 1);
    EXPECT_FALSE(camera[0][0].toBool());
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(frame.appearanceRefreshes, 0);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"店铺\" FROM \"小票\"")).toString(),
              QStringLiteral("洗衣店(皮具美容店)"));
}

TEST_F(DayinshezhiTest, PrintTestPreviewsTheChosenTicketOnceBeforeSaving) {
    // The stored "no preview" and 3 copies must not affect the test print. Each click gives
    // exactly one job, and that job is previewed.
    setKeys({{"预览", "否"}, {"份数", "3"}});
    auto dialog = open();
    find<QRadioButton>(dialog.get(), "RadioGroup1_2")->setChecked(true);  // 80
    find<QRadioButton>(dialog.get(), "RadioGroup3_0")->setChecked(true);  // 0.2 厘米
    // The unsaved choices on screen are used: the width is 80 and the margin is 0.2 cm, which is 2
    // mm on the page. The second click picks up width 120 and keeps the margin.
    find<QPushButton>(dialog.get(), "BitBtn3")->click();
    find<QRadioButton>(dialog.get(), "RadioGroup1_3")->setChecked(true);  // 120
    find<QPushButton>(dialog.get(), "BitBtn3")->click();
    ASSERT_EQ(capture.jobs.size(), 2);
    EXPECT_TRUE(capture.jobs[0].previewed);
    EXPECT_EQ(capture.jobs[0].title, QStringLiteral("小票打印测试"));
    EXPECT_DOUBLE_EQ(capture.jobs[0].page.widthMm, 80);
    EXPECT_DOUBLE_EQ(capture.jobs[0].page.leftMm, 2);
    // The chosen width appears in the printed text as "80MM".
    EXPECT_EQ(capture.jobs[0].layout.texts().join(QString()),
              QStringLiteral("   恭喜！80MM宽度打印机可以正常打印！"));
    EXPECT_DOUBLE_EQ(capture.jobs[1].page.widthMm, 120);
    EXPECT_DOUBLE_EQ(capture.jobs[1].page.leftMm, 2);
    // The settings file exists from setKeys, so this checks that printing did not store width 80.
    EXPECT_FALSE(QFile::exists(shop.paths.iniFile()) && key("宽度") == QStringLiteral("80"));
}

TEST_F(DayinshezhiTest, PictureChoiceWritesTheKeyEvenWhenCancelled) {
    auto dialog = open();
    find<QLineEdit>(dialog.get(), "Edit4")->setText(QStringLiteral("/tmp/a.jpg"));
    // Button1 stores the path typed in Edit4 under 背景 even when the file dialog is cancelled. When
    // a file is chosen, that file is stored instead. Each click refreshes the appearance once,
    // which gives 2 refreshes.
    shop.prompt.answerFileCancel();
    find<QPushButton>(dialog.get(), "Button1")->click();
    EXPECT_EQ(key("背景"), QStringLiteral("/tmp/a.jpg"));
    shop.prompt.answerFile(QStringLiteral("/tmp/b.jpg"));
    find<QPushButton>(dialog.get(), "Button1")->click();
    EXPECT_EQ(key("背景"), QStringLiteral("/tmp/b.jpg"));
    EXPECT_EQ(frame.appearanceRefreshes, 2);
}

TEST_F(DayinshezhiTest, DrawerGuideAndEnterKeys) {
    auto dialog = open();
    dialog->show();
    // BitBtn5 opens the cash-drawer document through the shop's desktop service.
    find<QPushButton>(dialog.get(), "BitBtn5")->click();
    ASSERT_EQ(shop.desktop.opened.size(), 1);
    EXPECT_TRUE(shop.desktop.opened[0].endsWith(QStringLiteral("设置开钱箱.DOC")));

    // Focuses the given widget, presses Return on it, and returns the widget that then holds the
    // window's focus.
    const auto enterOn = [&](const char* from) {
        QWidget* w = find<QWidget>(dialog.get(), from);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        return dialog->window()->focusWidget();
    };
    // Return moves the focus on through a fixed chain, even out of the memo, and from the copies
    // field it stops on the save button without pressing it.
    EXPECT_EQ(enterOn("Edit1"), find<QWidget>(dialog.get(), "Memo1"));
    EXPECT_EQ(enterOn("Memo1"), find<QWidget>(dialog.get(), "Edit4"));
    EXPECT_EQ(enterOn("Edit4"), find<QWidget>(dialog.get(), "RadioGroup1_1"));
    EXPECT_EQ(enterOn("Memo2"), find<QWidget>(dialog.get(), "Edit2"));
    EXPECT_EQ(enterOn("Edit2"), find<QWidget>(dialog.get(), "BitBtn1"));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());  // Enter on the copies does not save
    // The copies take digits only.
    QLineEdit* copies = find<QLineEdit>(dialog.get(), "Edit2");
    copies->clear();
    // Only digits are accepted, so "2.a-5" becomes "25".
    QTest::keyClicks(copies, QStringLiteral("2.a-5"));
    EXPECT_EQ(copies->text(), QStringLiteral("25"));
}

TEST_F(DayinshezhiTest, EnterSavesOnTheFocusedSaveButtonAndPressesNothingElse) {
    auto dialog = open();
    dialog->show();
    find<QLineEdit>(dialog.get(), "Edit1")->setText(QStringLiteral("老王洗衣"));
    // Return on radio buttons, check boxes and the other buttons must not open a file dialog, a
    // document or a print job. It must not prompt, close the dialog or write settings.
    for (const char* name : {"RadioGroup1_1", "RadioGroup3_0", "RadioGroup4_1", "CheckBox1",
                             "CheckBox3", "Button1", "BitBtn5", "BitBtn3", "BitBtn2"}) {
        QWidget* w = find<QWidget>(dialog.get(), name);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    EXPECT_TRUE(shop.prompt.fileDialogs.isEmpty());
    EXPECT_TRUE(shop.desktop.opened.isEmpty());
    EXPECT_TRUE(capture.jobs.isEmpty());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(shop.paths.iniFile()));

    // Only the save button acts on Return when it has the focus.
    QWidget* save = find<QWidget>(dialog.get(), "BitBtn1");
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_TRUE(shop.prompt.shown[0].text.startsWith(QStringLiteral("保存成功！")));
    EXPECT_EQ(key("店铺名称"), QStringLiteral("老王洗衣"));
    EXPECT_TRUE(shop.prompt.fileDialogs.isEmpty());
}

}  // namespace

// This test sits outside the anonymous namespace. It checks that any stored preview value other
// than "是" shows as no preview, and that the receipt printer, reading the same settings, prints
// without preview.
TEST_F(DayinshezhiTest, APreviewTypedOtherThanYesShowsAsThePrinterPrints) {
    setKeys({{"预览", "随便"}});
    auto dialog = open();
    EXPECT_TRUE(checked(dialog.get(), "RadioGroup2_1"));  // 不预览直接打印
    ReceiptPrinter(*shop.context)
        .print({false,
                [](const TicketTemplate& t) {
                    return PrintDocument(QStringLiteral("收件单"), t.page());
                }},
               ReceiptPrinter::Copies::NoPrompt);
    ASSERT_EQ(capture.jobs.size(), 1);
    EXPECT_FALSE(capture.jobs[0].previewed);
}
