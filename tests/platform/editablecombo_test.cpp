#include "platform/ui/editablecombo.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "platform/ui/enterfocuschain.h"

namespace {

// A key with its modifiers, as the keyboard sends it.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
const Key kOpen{Qt::Key_Down, Qt::AltModifier};

// Keys typed into an editable box whose Enter goes on to the next field, the keys
// after them, and what the box holds then.
struct Typing {
    const char* keys;
    std::vector<Key> then;
    const char* holds;
    bool movedOn;
    int chosen;  // the times the box reported a choice (activated)
};

// An editable box between a save button and a next field; its list lies over the
// button when it is open. A case begins from the box's first item, as a form's reset
// leaves it.
class EditableCombo : public ::testing::Test {
  protected:
    void SetUp() override {
        box = new QComboBox(&window);
        makeEditable(box);
        box->addItems(items);
        // Tab goes on from the box to the next field.
        next = new QLineEdit(&window);
        save = new QPushButton(QStringLiteral("保存"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(save);
        layout->addWidget(next);
        (new EnterFocusChain(&window))->link(box, next);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void enter() {
        box->setCurrentIndex(0);
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
    }
    void type(const char* keys) {
        for (const char* key = keys; *key; ++key) QTest::keyClick(window.windowHandle(), *key);
        QCoreApplication::processEvents();
    }
    // To the window, and so to the list while it is open, as a key from the keyboard.
    void press(Key key) {
        QTest::keyClick(window.windowHandle(), key.key, key.modifiers);
        QCoreApplication::processEvents();
    }
    // A click through the window, which a list open over it takes first.
    void click(QWidget* widget) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(&window, widget->rect().center()));
        QCoreApplication::processEvents();
    }
    QStringList listed() const {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }

    const QStringList items = {QStringLiteral("10"), QStringLiteral("8.5"), QStringLiteral("8"),
                               QStringLiteral("ABC")};
    QWidget window;
    QComboBox* box = nullptr;
    QPushButton* save = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(EditableCombo, HoldsWhatWasTypedAndOnlyAPickFromTheOpenedListIsAChoice) {
    const Typing cases[] = {
        {"8", {{Qt::Key_Return}}, "8", true, 0},  // an item, and "8.5" begins with it
        {"1", {{Qt::Key_Return}}, "1", true, 0},  // "10" begins with it
        {"8", {{Qt::Key_Tab}}, "8", true, 0},
        {"abc", {{Qt::Key_Return}}, "abc", true, 0},  // "ABC" differs only in case
        // Opened and closed again by Esc, F4 or Alt+Down: the keys after it go on in the
        // box.
        {"8", {kOpen, {Qt::Key_Escape}, {Qt::Key_5}}, "85", false, 0},
        {"7", {{Qt::Key_F4}, {Qt::Key_Escape}, {Qt::Key_5}}, "75", false, 0},
        // Picked from the opened list: the list starts at the box's current item.
        {"7", {kOpen, {Qt::Key_Down}, {Qt::Key_Return}}, "8.5", false, 1},
        {"7", {kOpen, {Qt::Key_Down}, {Qt::Key_Down}, kOpen}, "7", false, 0},
    };
    QSignalSpy chosen(box, &QComboBox::activated);
    for (const Typing& typing : cases) {
        SCOPED_TRACE(std::string(typing.keys) + ", then " + std::to_string(typing.then.size()) +
                     " keys");
        enter();
        chosen.clear();
        type(typing.keys);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(typing.keys));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a list dropped while typing";
        for (const Key& key : typing.then) press(key);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(typing.holds));
        EXPECT_EQ(QApplication::focusWidget() == next, typing.movedOn);
        EXPECT_EQ(box->hasFocus(), !typing.movedOn);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(chosen.count(), typing.chosen);
        EXPECT_EQ(listed(), items);
    }
}

// The first click after typing reaches the button it is aimed at, also where the
// list would lie over it; the text stays as typed.
TEST_F(EditableCombo, TheFirstClickAfterTypingReachesItsButton) {
    QSignalSpy chosen(box, &QComboBox::activated);
    QSignalSpy saved(save, &QPushButton::clicked);
    for (const char* keys : {"1", "8", "ABC"}) {
        SCOPED_TRACE(keys);
        enter();
        saved.clear();
        type(keys);
        click(save);
        EXPECT_EQ(saved.count(), 1);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(keys));
    }
    EXPECT_EQ(chosen.count(), 0);
}

// A click on an item of the opened list picks it; a click away closes the list and
// picks nothing.
TEST_F(EditableCombo, AClickInTheOpenedListPicksTheItemAndAClickAwayNothing) {
    QSignalSpy chosen(box, &QComboBox::activated);
    enter();
    type("7");
    press(kOpen);
    ASSERT_TRUE(box->view()->isVisible());
    QAbstractItemView* list = box->view();
    const QRect item = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(box->currentText(), QStringLiteral("8.5"));
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(list->isVisible());

    enter();
    chosen.clear();
    type("8");
    press(kOpen);
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(window.width() - 2, window.height() - 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->currentText(), QStringLiteral("8"));
    EXPECT_EQ(chosen.count(), 0);
}

}  // namespace
