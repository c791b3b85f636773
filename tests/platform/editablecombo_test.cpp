#include "platform/ui/editablecombo.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "platform/ui/enterfocuschain.h"

namespace {

// Keys typed into an editable box whose Enter goes on to the next field, and what the
// box holds after them.
struct Typing {
    const char* keys;
    bool offered;  // the list drops down with the items that begin with the keys
    std::vector<Qt::Key> then;
    const char* holds;
    bool movedOn;
};

TEST(EditableCombo, HoldsWhatWasTypedAndOnlyAPickFromTheListReplacesIt) {
    const Typing cases[] = {
        {"8", true, {Qt::Key_Return}, "8", true},  // "8.5" begins with it
        {"1", true, {Qt::Key_Return}, "1", true},  // and "10"
        {"8", true, {Qt::Key_Tab}, "8", true},
        {"abc", false, {Qt::Key_Return}, "abc", true},              // "ABC" differs only in case
        {"8", true, {Qt::Key_Down, Qt::Key_Return}, "8.5", false},  // picked from the list
    };
    QWidget window;
    auto* box = new QComboBox(&window);
    makeEditable(box);
    const QStringList items = {QStringLiteral("ABC"), QStringLiteral("10"), QStringLiteral("8.5"),
                               QStringLiteral("8")};
    box->addItems(items);
    auto* next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    (new EnterFocusChain(&window))->link(box, next);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (const Typing& typing : cases) {
        SCOPED_TRACE(std::string(typing.keys) + ", then " + std::to_string(typing.then.size()) +
                     " keys");
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        for (const char* key = typing.keys; *key; ++key)
            QTest::keyClick(window.windowHandle(), *key);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(typing.keys));
        EXPECT_EQ(box->completer()->popup()->isVisible(), typing.offered);
        for (const Qt::Key key : typing.then) QTest::keyClick(window.windowHandle(), key);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->currentText(), QString::fromLatin1(typing.holds));
        EXPECT_EQ(QApplication::focusWidget() == next, typing.movedOn);
        EXPECT_FALSE(box->completer()->popup()->isVisible());
        QStringList listed;
        for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
        EXPECT_EQ(listed, items);
    }
}

}  // namespace
