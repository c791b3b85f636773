/*
 * Widget tests for the shell's forms. Each test shows a real dialog against a TempShop, or an
 * EmptyTagPoolShop for the tag forms. Widgets are found by object name and clicked or typed into
 * with QTest. The effects are then checked in the database, the settings, the prompts the shop
 * recorded, and a RecordingFrame standing in for the main window. Any answer a prompt needs, such
 * as answerOk or answerFile, is queued before the click that raises the question. Forms created
 * without a parent, like the long-lived ones from the catalog, are deleted by the test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "platform/ui/radiogroup.h"
#include "shell/catalogues/xiangmufrm.h"
#include "shell/catalogues/xinyewufrm.h"
#include "shell/catalogues/yewuyuanfrm.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "shell/recordingframe.h"
#include "shell/settings/beijingfrm.h"
#include "shell/settings/changyongcaozuofrm.h"
#include "shell/settings/huiyuancanshufrm.h"
#include "shell/settings/shezhineirongfrm.h"
#include "shell/settings/tanchushezhifrm.h"
#include "shell/tags/piliangfakafrm.h"
#include "shell/tags/xiepaifrm.h"
#include "support/tempshop.h"

namespace {

template <typename T>
T* child(QWidget& form, const char* name) {
    // Looks up a widget by object name. If it isn't there, this records a non-fatal failure and
    // returns null; click skips a null button.
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget& form, const char* name) {
    if (auto* button = child<QAbstractButton>(form, name)) button->click();
}

}  // namespace

TEST(ShellFormsWidget, RegistersTheFormsTheMainWindowDispatches) {
    FormCatalog catalog;
    // Registration must provide every class name the main window dispatches on. In the long-lived
    // order, xiepai must come before huiyuancanshu.
    registerShellForms(catalog);
    for (const char* name :
         {"Tyewuyuan", "Tbeijing", "Tshezhineirong", "Tchangyongcaozuo", "Ttanchushezhi"})
        EXPECT_TRUE(catalog.hasClass(QString::fromLatin1(name))) << name;
    const QStringList order = catalog.longLivedOrder();
    EXPECT_LT(order.indexOf(QStringLiteral("xiepai")),
              order.indexOf(QStringLiteral("huiyuancanshu")));

    TempShop shop;
    // The long-lived forms are created with no parent, so the test deletes both instances itself.
    catalog.createLongLived(*shop.context, nullptr);
    EXPECT_NE(qobject_cast<Txiepai*>(catalog.instance(QStringLiteral("xiepai"))), nullptr);
    EXPECT_NE(qobject_cast<Thuiyuancanshu*>(catalog.instance(QStringLiteral("huiyuancanshu"))),
              nullptr);
    delete catalog.instance(QStringLiteral("xiepai"));
    delete catalog.instance(QStringLiteral("huiyuancanshu"));
}

TEST(ShellFormsWidget, TagWindowListsTagsAndResetsTheSelectedOne) {
    EmptyTagPoolShop shop;
    // Inserts two tags, both with state 1.
    for (const char* name : {"A1", "A2"})
        shop.write(QStringLiteral(
                       "INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES (?, 1, 1)"),
                   {QString::fromLatin1(name)});
    Txiepai form(*shop.context);
    form.show();
    auto* grid = child<QTableView>(form, "DBGridEh1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // The grid shows column 1, headed 牌号, and hides columns 2 and 3. The count label shows the
    // number of rows.
    EXPECT_FALSE(grid->isColumnHidden(1));
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("牌号"));
    EXPECT_EQ(child<QLabel>(form, "tagCount")->text(), QStringLiteral("2"));

    // Selects A2 and queues an OK for the confirmation. The reset sets only the selected tag's 状态1
    // to 0; A1 keeps 1.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    shop.prompt.answerOk();
    click(form, "resetTagButton");
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'A2'"))
                  .toInt(),
              0);
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'A1'"))
                  .toInt(),
              1);
    form.hide();
}

TEST(ShellFormsWidget, BatchDialogRefusesALoneMinusAndClearsAfterABatch) {
    EmptyTagPoolShop shop;
    int created = 0;
    Tpiliangfaka dialog(*shop.context, [&created] { ++created; });
    dialog.show();
    auto* count = child<QLineEdit>(dialog, "countEdit");
    // A lone minus sign prompts once and clears the count field.
    QTest::keyClicks(count, QStringLiteral("-"));
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("新增牌号数量不能为负！")});
    EXPECT_TRUE(count->text().isEmpty());

    shop.prompt.clear();
    // The start field keeps only digits, so typing "x07" leaves "07".
    QTest::keyClicks(child<QLineEdit>(dialog, "startEdit"), QStringLiteral("x07"));
    EXPECT_EQ(child<QLineEdit>(dialog, "startEdit")->text(), QStringLiteral("07"));
    child<QLineEdit>(dialog, "prefixEdit")->setText(QStringLiteral("B"));
    QTest::keyClicks(count, QStringLiteral("3"));
    // One batch runs the callback once and inserts three tags. Afterwards all four fields are
    // empty and focus returns to the prefix field.
    click(dialog, "saveButton");
    EXPECT_EQ(created, 1);
    EXPECT_EQ(shop.count(QStringLiteral("鞋牌")), 3);
    for (const char* name : {"prefixEdit", "suffixEdit", "startEdit", "countEdit"})
        EXPECT_TRUE(child<QLineEdit>(dialog, name)->text().isEmpty()) << name;
    EXPECT_EQ(dialog.window()->focusWidget(), child<QLineEdit>(dialog, "prefixEdit"));
}

TEST(ShellFormsWidget, PresetsShowDefaultsAndAnEmptyPriceFocusesTheFirstPrice) {
    TempShop shop;
    Tchangyongcaozuo dialog(*shop.context);
    dialog.show();
    // Price fields are numbered three per preset, so Edit3, Edit15 and Edit30 hold the prices of
    // presets 1, 5 and 10.
    EXPECT_EQ(child<QLineEdit>(dialog, "Edit3")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Edit15")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Edit30")->text(), QStringLiteral("10"));
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup1")->itemIndex(), 1);

    // Clearing preset 5's price refuses the save. Focus goes to the first price field, Edit3, not
    // to the empty one, and the dialog stays open.
    child<QLineEdit>(dialog, "Edit15")->clear();
    click(dialog, "BitBtn1");
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{QStringLiteral("请把价格信息填写完整！其他信息可以不写！")});
    EXPECT_EQ(dialog.window()->focusWidget(), child<QLineEdit>(dialog, "Edit3"));
    EXPECT_TRUE(dialog.isVisible());

    // On a successful save the service is stored trimmed and the dialog is accepted.
    child<QLineEdit>(dialog, "Edit15")->setText(QStringLiteral("8"));
    child<QLineEdit>(dialog, "Edit13")->setText(QStringLiteral(" 水洗 "));  // preset 5's service
    click(dialog, "BitBtn1");
    EXPECT_EQ(shop.settings->text(QStringLiteral("常用服务项目5"), {}), QStringLiteral("水洗"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("常用价格5"), {}), QStringLiteral("8"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ShellFormsWidget, AppearanceDialogSavesSilentlyAndTheMainWindowShowsIt) {
    TempShop shop;
    RecordingFrame frame;
    shop.context->frame = &frame;
    Tbeijing dialog(*shop.context);
    dialog.show();
    // Edit2 shows the default tool colour as decimal text.
    EXPECT_EQ(child<QLineEdit>(dialog, "Edit2")->text(), QStringLiteral("7996684"));
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup1")->itemIndex(), 0);
    child<QLineEdit>(dialog, "Edit5")->setText(QStringLiteral(" 洁净洗衣 "));
    // Index 1 of RadioGroup2 is what stores 否 under 启用送工厂.
    child<RadioGroup>(dialog, "RadioGroup2")->setItemIndex(1);

    // The queued file answer is what SpeedButton1's file dialog returns, and it fills Edit1.
    shop.prompt.answerFile(QStringLiteral("/tmp/picture.jpg"));
    click(dialog, "SpeedButton1");
    EXPECT_EQ(child<QLineEdit>(dialog, "Edit1")->text(), QStringLiteral("/tmp/picture.jpg"));

    // The save adds no prompt, so the file dialog is the only entry recorded.
    click(dialog, "BitBtn1");
    EXPECT_EQ(frame.appearanceApplied, 1);
    EXPECT_EQ(shop.settings->text(QStringLiteral("启用送工厂"), {}), QStringLiteral("否"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("背景"), {}), QStringLiteral("/tmp/picture.jpg"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(shop.prompt.shown.size(), 1);  // only the file dialog

    Tbeijing refused(*shop.context);
    refused.show();
    // A second dialog with the colour cleared refuses the save and puts focus back on Edit2.
    child<QLineEdit>(refused, "Edit2")->clear();
    click(refused, "BitBtn1");
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("请您选择颜色!"));
    EXPECT_EQ(refused.window()->focusWidget(), child<QLineEdit>(refused, "Edit2"));
}

TEST(ShellFormsWidget, PopupDialogKeepsTheServiceBoxTicked) {
    TempShop shop;
    Ttanchushezhi dialog(*shop.context);
    dialog.show();
    auto* always = child<QCheckBox>(dialog, "CheckBox1");
    EXPECT_TRUE(always->isChecked());
    // Clicking CheckBox1 doesn't untick it. The other five boxes start ticked, and focus starts on
    // CheckBox3.
    always->click();
    EXPECT_TRUE(always->isChecked());
    for (const char* name : {"CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"})
        EXPECT_TRUE(child<QCheckBox>(dialog, name)->isChecked()) << name;
    EXPECT_EQ(dialog.window()->focusWidget(), child<QCheckBox>(dialog, "CheckBox3"));
}

TEST(ShellFormsWidget, CardRulesDialogShowsNewInstallationChoicesAndReloadsOnShow) {
    TempShop shop;
    Thuiyuancanshu dialog(*shop.context);
    dialog.show();
    // On a fresh install RadioGroup1 starts at 0 (password required) and RadioGroup2 at 1 (no
    // overdraft). Saving with RadioGroup2 at 0 writes 是 and hides the dialog.
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup1")->itemIndex(), 0);
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup2")->itemIndex(), 1);
    child<RadioGroup>(dialog, "RadioGroup2")->setItemIndex(0);
    click(dialog, "BitBtn1");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(shop.settings->text(QStringLiteral("透支"), {}), QStringLiteral("是"));

    // A value changed behind the hidden dialog appears when it is shown again, so showing it
    // reloads the settings.
    shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
    dialog.show();
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup1")->itemIndex(), 1);
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup2")->itemIndex(), 0);
    dialog.hide();
}

TEST(ShellFormsWidget, ChooserOpensTheWordListsOnceByCaption) {
    TempShop shop;
    RecordingFrame frame;
    shop.context->frame = &frame;
    FormCatalog catalog;
    Tshezhineirong withoutLists(*shop.context, catalog);
    withoutLists.show();
    // With nothing registered, BitBtn2 opens nothing and the chooser stays visible.
    click(withoutLists, "BitBtn2");
    EXPECT_TRUE(frame.children.empty());
    EXPECT_TRUE(withoutLists.isVisible());  // nothing registered: the chooser stays

    int created = 0;
    catalog.addClass(QStringLiteral("Txiangmu"), [&created](Context&, QWidget*) {
        ++created;
        return new QWidget;
    });
    // Two choosers each click BitBtn2. The factory runs only once and the frame opens one caption,
    // yet both clicks activate the window, so the second click reuses the one already open.
    for (int i = 0; i < 2; ++i) {
        Tshezhineirong chooser(*shop.context, catalog);
        chooser.show();
        click(chooser, "BitBtn2");
        EXPECT_FALSE(chooser.isVisible());
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(frame.openCaptions, QStringList{QStringLiteral("颜色/备注(瑕疵)/品牌/附件设置")});
    EXPECT_EQ(frame.activated.size(), 2);
}

TEST(ShellFormsWidget, ChooserReachesTheRegisteredCatalogues) {
    TempShop shop;
    RecordingFrame frame;
    shop.context->frame = &frame;
    FormCatalog catalog;
    registerShellForms(catalog);
    catalog.createLongLived(*shop.context, nullptr);
    Tshezhineirong chooser(*shop.context, catalog);
    chooser.show();

    QString opened;
    // A zero-delay timer fires inside the modal loop that BitBtn1 starts. It records the modal's
    // class and rejects it, so the click returns.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    click(chooser, "BitBtn1");
    EXPECT_EQ(opened, QStringLiteral("Tmeixieleixing"));
    EXPECT_TRUE(chooser.isVisible());  // the chooser stays open after the price list

    // BitBtn2 hands a Txiangmu to the frame as a child and hides the chooser.
    click(chooser, "BitBtn2");
    ASSERT_EQ(frame.children.size(), 1u);
    EXPECT_NE(qobject_cast<Txiangmu*>(frame.children.front().get()), nullptr);
    EXPECT_FALSE(chooser.isVisible());
    for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
}

TEST(ShellFormsWidget, PresetEnterWalksServiceItemPriceThenTheNextPreset) {
    TempShop shop;
    Tchangyongcaozuo dialog(*shop.context);
    dialog.show();
    // Focus starts on Edit2, preset 1's service. Enter then moves to Edit1, then to the price
    // Edit3, then to preset 2's Edit5, Edit4 and Edit6, and on to preset 3's Edit8.
    EXPECT_EQ(dialog.window()->focusWidget(), child<QLineEdit>(dialog, "Edit2"));
    for (const char* next : {"Edit1", "Edit3", "Edit5", "Edit4", "Edit6", "Edit8"}) {
        QTest::keyClick(dialog.window()->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialog.window()->focusWidget(), child<QLineEdit>(dialog, next)) << next;
    }
    // Enter in the last price field, Edit30, saves the presets.
    child<QLineEdit>(dialog, "Edit30")->setFocus();
    QTest::keyClick(child<QLineEdit>(dialog, "Edit30"), Qt::Key_Return);  // presses 保存
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("常用快捷操作项目保存成功！")});
}

TEST(ShellFormsWidget, SalespersonEditorSavesOnEnterAndTheListShowsIt) {
    TempShop shop;
    Tyewuyuan list(*shop.context);
    list.show();
    auto* grid = child<QTableView>(list, "DBGridEh1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // With an empty list, the delete button asks nothing.
    click(list, "BitBtn2");  // empty list: asks nothing
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    // The editor's callback reloads the list after each save. Enter saves the name, clears the
    // field and keeps focus on it.
    Txinyewu editor(*shop.context, [&list] { list.reloadList(); });
    editor.show();
    auto* name = child<QLineEdit>(editor, "Edit1");
    for (const char* typed : {"Zhang", "Li"}) {
        QTest::keyClicks(name, QString::fromLatin1(typed));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(name->text().isEmpty());
    }
    EXPECT_EQ(editor.window()->focusWidget(), name);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_FALSE(grid->isColumnHidden(1));
    // The list hides column 0 and shows the names in column 1.
    EXPECT_TRUE(grid->isColumnHidden(0));

    // The signal is emitted directly to stand for a header click. The first click sorts ascending,
    // so Li comes first.
    grid->horizontalHeader()->sectionClicked(1);  // sorts by name, ascending first
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("Li"));
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // With Li selected and an OK queued, deleting leaves only Zhang.
    shop.prompt.answerOk();
    click(list, "BitBtn2");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("Zhang"));
    list.hide();
}
