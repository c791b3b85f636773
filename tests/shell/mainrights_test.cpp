#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "mainwindowfixture.h"
#include "shell/operators/dateformatprobe.h"
#include "shell/operators/operatorlogin.h"
#include "shell/operators/xinzengcaozuorenyuan.h"

namespace {

// The login's table, written out here on its own: which items and tool buttons each
// right column enables. Columns 6, 8 and 35 to 40 enable nothing on the main window.
const QMap<int, QStringList>& itemsByColumn() {
    static const QMap<int, QStringList> table = {
        {1, {"N13"}},
        {2, {"N2"}},
        {3, {"N7"}},
        {4, {"N3"}},
        {5, {"N37"}},
        {7, {"N74", "RzToolButton7"}},
        {9, {"N30"}},
        {10, {"N14", "RzToolButton6"}},
        {11, {"N15"}},
        {12, {"N10"}},
        {13, {"N81"}},
        {14, {"N32"}},
        {15, {"N17", "RzToolButton4"}},
        {16, {"N18", "RzToolButton5"}},
        {17, {"N20", "RzToolButton8"}},
        {18, {"N21"}},
        {19, {"N22"}},
        {20, {"N29"}},
        {21, {"N23"}},
        {22, {"N24"}},
        {23, {"N45"}},
        {24, {"N53"}},
        {25, {"N27"}},
        {26, {"N28"}},
        {27, {"N5"}},
        {28, {"N34"}},
        {29, {"N35"}},
        {30, {"N83"}},
        {31, {"N50", "RzToolButton10"}},
        {32, {"N51"}},
        {33, {"N52"}},
        {34, {"N36"}},
    };
    return table;
}

QStringList enabledBy(const QSet<int>& columns) {
    QStringList items;
    for (int column : columns) items << itemsByColumn().value(column);
    return items;
}

bool governed(const QString& component) {
    for (const QStringList& items : itemsByColumn())
        if (items.contains(component)) return true;
    return false;
}

// Every named item and tool button of the main window whose enabled state differs
// from what the rights allow: a governed one is enabled only by its column, all
// others always.
QStringList mismatches(TMAIN& main, const QSet<int>& columns) {
    const QStringList allowed = enabledBy(columns);
    QStringList wrong;
    static const QRegularExpression component(QStringLiteral("^(N|RzToolButton)\\d+$"));
    auto check = [&](const QString& name, bool enabled) {
        if (!component.match(name).hasMatch()) return;
        const bool expected = !governed(name) || allowed.contains(name);
        if (enabled != expected) wrong << name;
    };
    for (QAction* action : main.findChildren<QAction*>())
        if (!action->isSeparator()) check(action->objectName(), action->isEnabled());
    for (QToolButton* button : main.findChildren<QToolButton*>())
        check(button->objectName(), button->isEnabled());
    return wrong;
}

}  // namespace

TEST_F(MainWindowTest, EachRightColumnEnablesExactlyItsItems) {
    build();
    for (int column = 1; column <= Session::kRightCount; ++column) {
        logInAs(QStringLiteral("0002"), {column});
        main->applyRights(shop.session);
        EXPECT_EQ(mismatches(*main, {column}), QStringList()) << "column " << column;
    }
    // No rights at all: the items that need none stay usable.
    logInAs(QStringLiteral("0002"), {});
    main->applyRights(shop.session);
    EXPECT_EQ(mismatches(*main, {}), QStringList());
    for (const char* free : {"N11", "N12", "N25", "N4", "N47", "N39", "N48", "RzToolButton2"})
        EXPECT_TRUE(main->findChild<QObject*>(free)->property("enabled").toBool()) << free;
}

// An operator added on the add form, with the boxes whose names differ from their
// columns among his rights, logs in and sees exactly his items enabled.
TEST_F(MainWindowTest, AnOperatorAddedOnTheFormGetsExactlyHisItems) {
    build();
    Txinzengcaozuorenyuan form(*shop.context);
    form.show();
    form.findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("k9"));
    form.findChild<QLineEdit*>("Edit2")->setText(QStringLiteral("小李"));
    form.findChild<QLineEdit*>("Edit3")->setText(QStringLiteral("a'b"));
    form.findChild<QLineEdit*>("Edit4")->setText(QStringLiteral("a'b"));
    // CheckBox8, CheckBox27 and CheckBox28 stand for the columns 27, 28 and 29.
    for (const char* box : {"CheckBox7", "CheckBox8", "CheckBox27", "CheckBox28", "CheckBox31"})
        form.findChild<QCheckBox*>(box)->setChecked(true);
    form.findChild<QPushButton*>("BitBtn1")->click();
    ASSERT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("新增操作人员成功！")});

    DateFormatProbe probe;
    OperatorLogin login(*shop.context, probe);
    shop.session = Session();
    ASSERT_EQ(login.logIn(login.operators(), QStringLiteral("K9"), QStringLiteral("A'B")),
              OperatorLogin::Outcome::LoggedIn);
    main->applyRights(shop.session);
    EXPECT_EQ(mismatches(*main, {7, 27, 28, 29, 31}), QStringList());
    EXPECT_TRUE(main->findChild<QAction*>("N35")->isEnabled());
    EXPECT_FALSE(main->findChild<QAction*>("N17")->isEnabled());
}
