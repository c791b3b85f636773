/*
 * Drives the sale counter with real key clicks sent to its window handle, so each key reaches
 * whichever widget has focus. It enters one line by typing a goods code and pressing Return,
 * leaves a quantity open in its cell editor, then presses Esc twice. It then presses Esc twice in
 * every focusable field, checking each time that the window stays visible and the line keeps its
 * code and name.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "goods/goodsfixture.h"
#include "goods/sale/peijianxiaoshoufrm.h"
#include "goods/sale/salegrid.h"

namespace {

// Esc anywhere in the sale counter, once or twice, with a line entered: the first may
// end a cell editor, none closes the window or drops the line.
TEST(SaleCounterEscape, EscInEveryFieldKeepsTheWindowAndItsLines) {
    GoodsShop shop;
    shop.addGoods("6901", "毛巾", "条", 3, 12.5, 9);
    Tpeijianxiaoshou form(*shop.context);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Keys go to the window handle, not to a widget, so they follow focus the way a user's keys
    // would.
    auto key = [&form](Qt::Key k) { QTest::keyClick(form.windowHandle(), k); };

    SaleGrid* grid = form.grid();
    grid->setCurrentCell(0, 1);
    grid->setFocus();
    for (const char c : std::string("6901")) QTest::keyClick(form.windowHandle(), c);
    key(Qt::Key_Return);
    // Return on the code cell must fill the name column from the goods added above.
    ASSERT_EQ(grid->cell(0, 2), QStringLiteral("毛巾"));
    // A quantity still in its editor.
    for (const char c : std::string("2")) QTest::keyClick(form.windowHandle(), c);
    // The typed digit must have opened an editor on the current cell, so the first Esc has an
    // editor it may end.
    ASSERT_NE(grid->indexWidget(grid->currentIndex()), nullptr);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("6901"));

    QList<QWidget*> fields;
    // Buttons are left out, and so are widgets with a focus proxy, because setting focus on them
    // moves it to the proxy.
    for (QWidget* widget : form.findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QAbstractButton*>(widget) && widget->focusProxy() == nullptr)
            fields << widget;
    ASSERT_GT(fields.size(), 5);
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus(Qt::TabFocusReason);
        // Only editable line edits get a character, so Esc there has entered text it could
        // discard.
        if (auto* edit = qobject_cast<QLineEdit*>(field); edit && !edit->isReadOnly())
            QTest::keyClicks(edit, QStringLiteral("1"));
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        ASSERT_TRUE(form.isVisible());
        EXPECT_EQ(grid->cell(0, 1), QStringLiteral("6901"));
        EXPECT_EQ(grid->cell(0, 2), QStringLiteral("毛巾"));
    }
    EXPECT_EQ(form.result(), 0);
}

}  // namespace
