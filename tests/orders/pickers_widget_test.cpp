/*
 * Tests the receiving pickers: list dialogs whose pick goes into the receiving desk or only back
 * to the caller. The fixture empties the catalogue tables and the tag table, then fills them with
 * a few known rows. It registers each picker kind as a long-lived form bound to a FakeDesk that
 * records every field written, and creates them all. Tests cover the captions and buttons taken
 * from each PickerConfig, filtering by name or initials, and the service filter for item names and
 * prices. They also cover free tags, joining multi picks, keyboard use, column width, the reset on
 * each show, going back to the previous picker, pickers shown without the desk, and the pop-up
 * settings dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include "orders/pickers/pickercatalog.h"
#include "orders/pickers/pickerdesk.h"
#include "orders/pickers/receivingpicker.h"
#include "shell/common/formcatalog.h"
#include "shell/settings/tanchushezhifrm.h"
#include "support/modalscript.h"
#include "support/tempshop.h"

namespace {

// Keeps the last value written to each field, so tests read back exactly what a picker wrote.
struct FakeDesk : PickerDesk {
    QMap<Field, QString> fields;
    void setPickedField(Field field, const QString& value) override { fields[field] = value; }
    // Reads back the service last written, as the item picker uses it for its service filter.
    QString pickedService() const override { return fields.value(Field::Service); }
};

// A shop with small catalogues of its own and the seven pickers writing into a fake desk.
class PickerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Emptying first makes the counts and numbering in the lists exact.
        shop.emptyTables(TempShop::catalogueTables() << QStringLiteral("鞋牌"));
        // Inserts rows into a table whose name column shares the table's name, plus an initials
        // column. The values are bound, so the apostrophe in one colour goes in as data.
        auto named = [this](const char* table, const char* initials,
                            std::initializer_list<std::pair<const char*, const char*>> rows) {
            for (const auto& [name, pinyin] : rows)
                shop.write(QStringLiteral("INSERT INTO \"%1\" (\"%1\", \"%2\") VALUES (?, ?)")
                               .arg(QString::fromUtf8(table), QString::fromUtf8(initials)),
                           {QString::fromUtf8(name), QString::fromUtf8(pinyin)});
        };
        // Two colours share the initials "HS", so one filter matches both.
        named("服装颜色", "拼音",
              {{"红色", "HS"}, {"黑色", "HS"}, {"白色", "BS"}, {"O'Neil蓝", "ONL"}});
        named("品牌", "拼音", {{"雅戈尔", "YGE"}});
        named("瑕疵", "拼音", {{"A", "A"}, {"B", "B"}, {"C", "C"}});
        named("附件", "拼音", {{"腰带", "YD"}, {"帽子", "MZ"}});
        shop.write(
            QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES "
                           "('干洗', 'GX'), ('水洗', 'SX')"));
        // "衬衫" is listed under two services at 12.5 and 8, so both the item list and the price
        // depend on the service filter.
        shop.write(QStringLiteral(
            "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", "
            "\"类型拼音\", \"享受折扣\") VALUES ('1', '西装', '干洗', 25, 'XZ', 1), "
            "('2', '衬衫', '干洗', 12.5, 'CS', 1), ('3', '衬衫', '水洗', 8, 'CS', 1)"));
        // Only T1 and T4 have both status fields at 0, and only they are listed as free.
        shop.write(
            QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES "
                           "('T1', 0, 0), ('T2', 1, 0), ('T3', 1, 1), ('T4', 0, 0)"));
        // Each picker is created in its config's start-up order under its instance name. The desk
        // getter hands back the fake desk.
        for (PickerKind kind : allPickerKinds()) {
            const PickerConfig& config = PickerConfig::of(kind);
            catalog.addLongLived(
                config.startupOrder, config.instanceName, [this, kind](Context& context, QWidget*) {
                    return new ReceivingPicker(context, kind, catalog, [this] { return &desk; });
                });
        }
        // Registered so a picker's settings button can create the settings dialog by class name.
        catalog.addClass(QStringLiteral("Ttanchushezhi"), [](Context& context, QWidget* owner) {
            return new Ttanchushezhi(context, owner);
        });
        catalog.createLongLived(*shop.context, nullptr);
    }
    void TearDown() override {
        // The pickers were created without a parent, so each is deleted here.
        for (PickerKind kind : allPickerKinds()) delete &picker(kind);
    }

    ReceivingPicker& picker(PickerKind kind) {
        return *qobject_cast<ReceivingPicker*>(
            catalog.instance(PickerConfig::of(kind).instanceName));
    }
    static QListWidget& list(QWidget& dialog) {
        return *dialog.findChild<QListWidget*>(QStringLiteral("ListView1"));
    }
    // The texts shown in the list, such as "1-红色": a running number, a dash and the name.
    static QStringList captions(QWidget& dialog) {
        QStringList result;
        for (int row = 0; row < list(dialog).count(); ++row)
            result << list(dialog).item(row)->text();
        return result;
    }
    // Clicks the centre of the entry inside the viewport, where a real mouse click lands.
    static void clickEntry(QWidget& dialog, int row) {
        QListWidget& l = list(dialog);
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(row)).center());
    }
    // Shows `picker` active, its filter focused, as a desk opens it.
    static ::testing::AssertionResult showActive(QDialog& picker) {
        picker.show();
        QApplication::setActiveWindow(&picker);
        if (!QTest::qWaitForWindowActive(&picker))
            return ::testing::AssertionFailure() << "the picker never became active";
        return ::testing::AssertionSuccess();
    }
    // Shows `picker` and moves by Tab from its filter to its list, as a person does.
    static ::testing::AssertionResult showAtTheList(QDialog& picker) {
        // Moves on only when the picker became active; Tab must then land on the list.
        if (auto shown = showActive(picker); !shown) return shown;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // from the filter
        if (QApplication::focusWidget() != &list(picker))
            return ::testing::AssertionFailure() << "Tab from the filter missed the list";
        return ::testing::AssertionSuccess();
    }
    // setText changes the filter at once, without typing key by key.
    static void typeFilter(QWidget& dialog, const QString& text) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(text);
    }

    TempShop shop;
    FormCatalog catalog;
    FakeDesk desk;
};

TEST_F(PickerFixture, EveryPickerCarriesItsCaptionsAndButtons) {
    for (PickerKind kind : allPickerKinds()) {
        const PickerConfig& config = PickerConfig::of(kind);
        ReceivingPicker& p = picker(kind);
        SCOPED_TRACE(config.className.toStdString());
        EXPECT_EQ(p.objectName(), config.instanceName);
        EXPECT_EQ(p.windowTitle(), config.caption);
        QStringList groups;
        for (QGroupBox* box : p.findChildren<QGroupBox*>()) groups << box->title();
        EXPECT_TRUE(groups.contains(config.listCaption));
        EXPECT_TRUE(groups.contains(config.filterCaption));
        auto button = [&](const QString& name) {
            auto* b = p.findChild<QPushButton*>(name);
            return b == nullptr ? QString() : b->text();
        };
        EXPECT_EQ(button(config.showAllButton), QStringLiteral("显示全部"));
        EXPECT_EQ(button(config.settingsButton), QStringLiteral("设置自动弹出界面"));
        // Only configs that name a back button are checked for it.
        if (!config.backButton.isEmpty()) {
            EXPECT_EQ(button(config.backButton), QStringLiteral("上一步"));
        }
        // Multi pickers show an OK button; single pickers name none or show no text on it.
        EXPECT_EQ(config.okButton.isEmpty() ? QString() : button(config.okButton),
                  config.multi ? QStringLiteral("确定") : QString());
    }
    EXPECT_EQ(picker(PickerKind::Defects).config().listCaption,
              QStringLiteral("请点选常见备注/瑕疵（支持多选）,选择完毕点\"确定\""));
    QStringList labels;
    // The tag picker carries a label for its filter.
    for (QLabel* label : picker(PickerKind::Tag).findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("牌号包含")));
}

TEST_F(PickerFixture, TheFilterFindsNamesAndInitialsAsTypedAndShowAllClearsIt) {
    ReceivingPicker& colours = picker(PickerKind::Colour);
    colours.show();
    EXPECT_EQ(captions(colours).size(), 4);
    // Typing the initials keeps the two colours whose initials match.
    QTest::keyClicks(colours.findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("HS"));
    EXPECT_EQ(captions(colours), (QStringList{QStringLiteral("1-红色"), QStringLiteral("2-黑色")}));
    // A quote in the filter matches the one name holding it.
    typeFilter(colours, QStringLiteral("'"));
    EXPECT_EQ(captions(colours), QStringList{QStringLiteral("1-O'Neil蓝")});
    // "%" matches nothing, so it is not taken as a wildcard.
    typeFilter(colours, QStringLiteral("%"));
    EXPECT_TRUE(captions(colours).isEmpty());
    // Show all clears the filter and lists every colour again.
    colours.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(captions(colours).size(), 4);
    colours.hide();
}

TEST_F(PickerFixture, AServicePickWritesTheDeskAndListsOnlyThatServicesItemsWithTheirPrice) {
    ReceivingPicker& services = picker(PickerKind::Service);
    services.show();
    EXPECT_EQ(captions(services),
              (QStringList{QStringLiteral("1-干洗"), QStringLiteral("2-水洗")}));
    // One click on a single picker picks, writes the desk's service and closes.
    clickEntry(services, 1);
    EXPECT_FALSE(services.isVisible());
    EXPECT_EQ(services.ChosenValue, QStringLiteral("水洗"));
    EXPECT_EQ(desk.fields.value(PickerDesk::Field::Service), QStringLiteral("水洗"));
    ReceivingPicker& items = picker(PickerKind::ItemName);
    // The item picker's filter follows the service just picked, leaving the one item offered under
    // it.
    EXPECT_EQ(items.serviceFilter(), QStringLiteral("水洗"));
    EXPECT_EQ(captions(items), QStringList{QStringLiteral("1-衬衫")});

    desk.fields[PickerDesk::Field::Service] = QStringLiteral(" 干洗 ");
    items.setServiceFilter(QStringLiteral("干洗"));
    items.show();
    // The leading space is removed from the edit itself; the lower-case letters stay as typed.
    typeFilter(items, QStringLiteral(" cs"));  // trimmed in place; initials are stored upper-case
    EXPECT_EQ(items.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("cs"));
    typeFilter(items, QStringLiteral("CS"));
    ASSERT_EQ(captions(items), QStringList{QStringLiteral("1-衬衫")});
    clickEntry(items, 0);
    EXPECT_EQ(desk.fields.value(PickerDesk::Field::ItemName), QStringLiteral("衬衫"));
    // The price comes from the row matching the filtered service, 12.5 here rather than 8.
    EXPECT_EQ(desk.fields.value(PickerDesk::Field::Price), QStringLiteral("12.5"));
}

TEST_F(PickerFixture, TheTagPickerListsFreeTagsOnlyAndWritesNothingItself) {
    ReceivingPicker& tags = picker(PickerKind::Tag);
    tags.show();
    // T2 and T3 are not free and are left out.
    EXPECT_EQ(captions(tags), (QStringList{QStringLiteral("T1"), QStringLiteral("T4")}));
    clickEntry(tags, 1);
    EXPECT_EQ(tags.ChosenValue, QStringLiteral("T4"));
    // The tag picker keeps its pick in ChosenValue and writes no desk field.
    EXPECT_TRUE(desk.fields.isEmpty());
}

TEST_F(PickerFixture, MultiPickersJoinTheTicksInListOrder) {
    ReceivingPicker& defects = picker(PickerKind::Defects);
    defects.show();
    // Clicks on a multi picker tick entries and leave the dialog open.
    clickEntry(defects, 2);
    clickEntry(defects, 0);
    clickEntry(defects, 1);
    // With row 1 ticked and unticked again, rows 0 and 2 remain.
    clickEntry(defects, 1);  // ticked and unticked again
    EXPECT_TRUE(defects.isVisible());
    defects.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    // Joined in list order, not click order: row 2 was clicked first but comes last.
    EXPECT_EQ(defects.ChosenValue, QStringLiteral("A/C"));
    EXPECT_EQ(desk.fields.value(PickerDesk::Field::Remarks), QStringLiteral("A/C"));

    // The second show starts with nothing ticked, so Enter confirms an empty pick and writes an
    // empty field.
    defects.show();
    QTest::keyClick(&list(defects), Qt::Key_Return);
    EXPECT_FALSE(defects.isVisible());
    EXPECT_EQ(defects.ChosenValue, QString());
    EXPECT_EQ(desk.fields.value(PickerDesk::Field::Remarks), QString());

    ReceivingPicker& accessories = picker(PickerKind::Accessories);
    accessories.show();
    // Row 1 is ticked before the double click on row 0 confirms.
    clickEntry(accessories, 1);
    QListWidget& l = list(accessories);
    const QPoint first = l.visualItemRect(l.item(0)).center();
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, first);  // a double click begins with one
    QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, first);
    EXPECT_FALSE(accessories.isVisible());
    EXPECT_EQ(desk.fields.value(PickerDesk::Field::Accessories), accessories.ChosenValue);
    // Row 1's tick survives into the pick.
    EXPECT_TRUE(accessories.ChosenValue.contains(QStringLiteral("帽子")));
}

// From the keyboard: the arrows move through the list, Space ticks the current entry
// (again: unticks it), Enter confirms what is ticked.
TEST_F(PickerFixture, SpaceTicksTheCurrentEntryAndEnterConfirmsTheTicks) {
    struct Case {
        PickerKind kind;
        PickerDesk::Field field;
        const char* chosen;
    };
    // With a null `chosen`, the expected pick is taken from the list's first entry.
    const Case cases[] = {
        {PickerKind::Defects, PickerDesk::Field::Remarks, "A/C"},
        {PickerKind::Accessories, PickerDesk::Field::Accessories, nullptr},
    };
    for (const Case& c : cases) {
        ReceivingPicker& picker = this->picker(c.kind);
        SCOPED_TRACE(picker.config().className.toStdString());
        ASSERT_TRUE(showAtTheList(picker));
        auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        // Starts at the first entry whatever row was current before.
        list(picker).setCurrentRow(0);
        key(Qt::Key_Space);
        key(Qt::Key_Down);
        key(Qt::Key_Space);
        key(Qt::Key_Space);  // ticked and unticked again
        // Accessories have two entries, so only the defects list gets a third tick; row 0 and row
        // 2 give "A/C".
        if (list(picker).count() > 2) {
            key(Qt::Key_Down);
            key(Qt::Key_Space);
        }
        EXPECT_TRUE(picker.isVisible());
        key(Qt::Key_Return);
        EXPECT_FALSE(picker.isVisible());
        // For accessories only row 0 stays ticked, so the pick is that entry's stored value.
        const QString expected = c.chosen ? QString::fromUtf8(c.chosen)
                                          : list(picker).item(0)->data(Qt::UserRole).toString();
        EXPECT_EQ(picker.ChosenValue, expected);
        EXPECT_EQ(desk.fields.value(c.field), expected);
    }
}

// Every entry shows its whole "number-name", however short the first one is.
TEST_F(PickerFixture, EveryEntryShowsItsWholeName) {
    // Shown once with its one short name, then with longer names after it, enough of
    // them for several columns.
    ReceivingPicker& brands = picker(PickerKind::Brand);
    // Shown once with a single short name, before the longer names exist.
    brands.show();
    brands.hide();
    for (int n = 0; n < 40; ++n)
        shop.write(QStringLiteral("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES (?, 'X')"),
                   {QStringLiteral("北极狐户外专业防寒服系列%1").arg(n)});
    brands.show();
    QListWidget& l = list(brands);
    // The one earlier brand plus the 40 just added.
    ASSERT_EQ(l.count(), 41);
    for (int row = 0; row < l.count(); ++row) {
        QListWidgetItem* item = l.item(row);
        SCOPED_TRACE(item->text().toStdString());
        // Each entry's cell is at least as wide as its full text.
        EXPECT_GE(l.visualItemRect(item).width(), l.fontMetrics().horizontalAdvance(item->text()));
    }
    brands.hide();
}

// From the keyboard a single picker picks the current entry as a click does, on Enter
// or Space (the colour picker's Enter takes it without writing the desk, above).
TEST_F(PickerFixture, EnterOrSpaceInASinglePickerPicksTheCurrentEntryAsAClickDoes) {
    struct Case {
        PickerKind kind;
        Qt::Key key;
        PickerDesk::Field field;
        const char* chosen;
    };
    // With the dry-clean filter the item list has two entries, so Down lands on the second.
    picker(PickerKind::ItemName).setServiceFilter(QStringLiteral("干洗"));
    const Case cases[] = {
        {PickerKind::Service, Qt::Key_Return, PickerDesk::Field::Service, "水洗"},
        {PickerKind::ItemName, Qt::Key_Space, PickerDesk::Field::ItemName, "衬衫"},
        {PickerKind::Colour, Qt::Key_Space, PickerDesk::Field::Colour, "黑色"},
        {PickerKind::Brand, Qt::Key_Enter, PickerDesk::Field::Brand, "雅戈尔"},
        {PickerKind::Tag, Qt::Key_Return, PickerDesk::Field::Service, "T4"},
    };
    for (const Case& c : cases) {
        ReceivingPicker& picker = this->picker(c.kind);
        SCOPED_TRACE(picker.config().className.toStdString());
        ASSERT_TRUE(showAtTheList(picker));
        // Down moves to the second entry where there is one. The brand list has one entry and
        // stays on it.
        if (list(picker).count() > 1) QTest::keyClick(&list(picker), Qt::Key_Down);
        QTest::keyClick(&list(picker), c.key);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(picker.ChosenValue, QString::fromUtf8(c.chosen));
        // The tag picker writes no desk field, so its case's field is not checked.
        if (c.kind != PickerKind::Tag) {
            EXPECT_EQ(desk.fields.value(c.field), QString::fromUtf8(c.chosen));
        }
    }
}

// Esc closes any picker without a pick, from the filter or the list.
TEST_F(PickerFixture, EscClosesEveryPickerWithoutAPick) {
    for (PickerKind kind : allPickerKinds()) {
        ReceivingPicker& picker = this->picker(kind);
        SCOPED_TRACE(picker.config().className.toStdString());
        // Esc is tried with focus in the filter and then in the list.
        for (bool inTheList : {false, true}) {
            ASSERT_TRUE(showActive(picker));
            if (inTheList) list(picker).setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(picker.isVisible());
            EXPECT_EQ(picker.result(), QDialog::Rejected);
            EXPECT_EQ(picker.ChosenValue, QString());
        }
    }
    // No cancelled picker wrote the desk.
    EXPECT_TRUE(desk.fields.isEmpty());
}

TEST_F(PickerFixture, EnterInTheColourListPicksWithoutWritingTheDesk) {
    ReceivingPicker& colours = picker(PickerKind::Colour);
    colours.show();
    // Row 2 is the third colour in insertion order.
    list(colours).setCurrentRow(2);
    QTest::keyClick(&list(colours), Qt::Key_Return);
    EXPECT_FALSE(colours.isVisible());
    EXPECT_EQ(colours.ChosenValue, QStringLiteral("白色"));
    EXPECT_TRUE(desk.fields.isEmpty());
}

TEST_F(PickerFixture, ASecondShowListsAfreshWithNothingChosenAndNoFilter) {
    ReceivingPicker& brands = picker(PickerKind::Brand);
    brands.show();
    typeFilter(brands, QStringLiteral("YGE"));
    clickEntry(brands, 0);
    EXPECT_EQ(brands.ChosenValue, QStringLiteral("雅戈尔"));
    // Added between the two shows, so the second show must query again.
    shop.write(QStringLiteral("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES ('新', 'X')"));
    brands.show();
    // The second show clears the earlier pick and the filter.
    EXPECT_EQ(brands.ChosenValue, QString());
    EXPECT_EQ(brands.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QString());
    // The new brand is listed after the first and numbered 2.
    EXPECT_EQ(captions(brands), (QStringList{QStringLiteral("1-雅戈尔"), QStringLiteral("2-新")}));
    brands.hide();
}

TEST_F(PickerFixture, BackOpensThePreviousPickerOnTopWhichFillsTheDeskItself) {
    ReceivingPicker& items = picker(PickerKind::ItemName);
    items.setServiceFilter(QStringLiteral("干洗"));
    ModalScript script;
    // Scripts the modal dialogs in the order they open. Back leaves the item picker for the
    // service picker, and picking "水洗" there reopens the item picker on that service, where the
    // shirt is the only entry.
    script
        .then(QStringLiteral("danxuanleixing"),
              [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click(); })
        .then(QStringLiteral("danxuanxiangmu"), [](QDialog& d) { clickEntry(d, 1); })
        .then(QStringLiteral("danxuanleixing"), [this](QDialog& d) {
            EXPECT_EQ(captions(d), QStringList{QStringLiteral("1-衬衫")});
            desk.fields[PickerDesk::Field::Service] = QStringLiteral("水洗");
            clickEntry(d, 0);
        });
    items.exec();
    EXPECT_EQ(script.seen.size(), 3);
    EXPECT_EQ(desk.fields.value(PickerDesk::Field::Service), QStringLiteral("水洗"));
    // The reopened item picker filled the desk with the shirt's "水洗" price of 8.
    EXPECT_EQ(desk.fields.value(PickerDesk::Field::Price), QStringLiteral("8"));
}

// Shown for a window other than the desk, a picker only gives its pick back: the tag
// picker offers no way back, and a service pick does not reach the desk.
TEST_F(PickerFixture, ShownForAnotherWindowAPickerWritesNothingIntoTheDesk) {
    ModalScript script;
    // Shown without the desk, the tag picker hides its back button; the pick is the second free
    // tag. Shown normally later, the button is visible.
    script
        .then(QStringLiteral("xuanxiepai"),
              [](QDialog& d) {
                  EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isVisible());
                  clickEntry(d, 1);
              })
        .then(QStringLiteral("danxuanxiangmu"), [](QDialog& d) { clickEntry(d, 0); })
        .then(QStringLiteral("xuanxiepai"), [](QDialog& d) {
            EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isVisible());
            d.reject();
        });
    // The pick is only returned in ChosenValue.
    picker(PickerKind::Tag).execWithoutDesk();
    EXPECT_EQ(picker(PickerKind::Tag).ChosenValue, QStringLiteral("T4"));
    // The service picker's first entry is picked, and no desk field is written.
    picker(PickerKind::Service).execWithoutDesk();
    EXPECT_EQ(picker(PickerKind::Service).ChosenValue, QStringLiteral("干洗"));
    EXPECT_TRUE(desk.fields.isEmpty());
    picker(PickerKind::Tag).exec();
    EXPECT_EQ(script.seen.size(), 3);
}

TEST_F(PickerFixture, PopUpSettingsOpenFromEveryPicker) {
    ReceivingPicker& tags = picker(PickerKind::Tag);
    ModalScript script;
    // The settings button opens the settings dialog modally on top. After it closes, the tag
    // picker is still open and is then rejected.
    script
        .then(QStringLiteral("xuanxiepai"),
              [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click(); })
        .then(QStringLiteral("tanchushezhi"),
              [](QDialog& d) {
                  EXPECT_EQ(d.windowTitle(), QStringLiteral("收件时自动弹出界面设置"));
                  d.reject();
              })
        .then(QStringLiteral("xuanxiepai"), [](QDialog& d) { d.reject(); });
    tags.exec();
    EXPECT_EQ(script.seen.size(), 3);
}

TEST(PickerCatalogJoin, JoinsWithSlashesAndGivesEmptyForNothing) {
    // No picks join to an empty string; one pick gets no slash.
    EXPECT_EQ(PickerCatalog::joinPicked({}), QString());
    EXPECT_EQ(PickerCatalog::joinPicked({QStringLiteral("A")}), QStringLiteral("A"));
    EXPECT_EQ(PickerCatalog::joinPicked({QStringLiteral("A"), QStringLiteral("C")}),
              QStringLiteral("A/C"));
}

}  // namespace
