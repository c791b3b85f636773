/*
 * Sets up desk tests on a throwaway shop. SetUp empties the catalogue tables and 鞋牌, seeds a small
 * catalogue, six tags and one member, registers the shell and orders forms, creates the long-lived
 * ones and keeps the one registered as shouyi as the desk. The helpers find the desk's children by
 * object name and drive them. They also build ModalScript steps that pick a list entry or reject a
 * dialog.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "orders/cancellation/returnlistcommands.h"
#include "orders/pickers/receivingpicker.h"
#include "orders/receiving/paihaoshuomingfrm.h"
#include "orders/receiving/receivinggrid.h"
#include "orders/receiving/receivinglines.h"
#include "orders/receiving/shouyifrm.h"
#include "orders/registerordersforms.h"
#include "orders/returns/returndesksearch.h"
#include "orders/returns/returnhandback.h"
#include "platform/db/boundquerymodel.h"
#include "platform/print/captureprintbackend.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "support/modalscript.h"
#include "support/tempshop.h"

// A shop with a small catalogue, one member, the shell's and the orders' long-lived
// forms created as at start-up, and the desk shown.
class DeskFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Emptying comes before seeding so the inserts below start from known rows; 鞋牌 is added to
        // the table list TempShop returns.
        shop.emptyTables(TempShop::catalogueTables() << QStringLiteral("鞋牌"));
        shop.write(
            QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES "
                           "('干洗', 'GX'), ('水洗', 'SX')"));
        shop.write(QStringLiteral(
            "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", "
            "\"类型拼音\", \"享受折扣\") VALUES ('1', '西装', '干洗', 25, 'XZ', 1), "
            "('2', '衬衫', '干洗', 12.5, 'CS', 1)"));
        shop.write(
            QStringLiteral("INSERT INTO \"服装颜色\" (\"服装颜色\", \"拼音\") VALUES "
                           "('红色', 'HS'), ('白色', 'BS')"));
        shop.write(
            QStringLiteral("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES ('雅戈尔', 'YGE')"));
        shop.write(
            QStringLiteral("INSERT INTO \"瑕疵\" (\"瑕疵\", \"拼音\") VALUES ('破洞', 'PD')"));
        shop.write(
            QStringLiteral("INSERT INTO \"附件\" (\"附件\", \"拼音\") VALUES ('腰带', 'YD')"));
        // Six tags, T1 to T6, each bound as the single parameter of its insert.
        for (int n = 1; n <= 6; ++n)
            shop.write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\") VALUES (?)"),
                       {QStringLiteral("T%1").arg(n)});
        shop.write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"地址\", "
            "\"会员类型\", \"折扣\", \"卡内金额\", \"积分\") VALUES "
            "('A001', '张三', '13800001111', '北街1号', '金卡', 8, 100, 0)"));
        // Both registrations must come before createLongLived, which builds the long-lived forms
        // from the catalog with the shop's context.
        registerShellForms(catalog);
        registerOrdersForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
        desk = qobject_cast<Tshouyi*>(catalog.instance(QStringLiteral("shouyi")));
        // An ASSERT in SetUp stops the test here if no shouyi form exists or it is not a Tshouyi.
        ASSERT_NE(desk, nullptr);
    }
    void TearDown() override {
        // Deletes each long-lived form in the catalog's own order while the shop still exists,
        // since the shop member is destroyed only after TearDown.
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }

    template <typename T>
    T* get(const char* name) {
        T* found = desk->findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT: a missing child is reported by name, but the test goes on
        // with the null it gets back.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    QString cell(int line, int column) {
        auto* grid = get<QTableView>("AdvStringGrid1");
        return grid->model()->index(line, column).data().toString();
    }
    QString focused() {
        QWidget* w = desk->focusWidget();
        // Gives an empty name when nothing on the desk has focus.
        return w == nullptr ? QString() : w->objectName();
    }
    void enter(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    void setPopups(bool colour, bool brand, bool remarks, bool accessories, bool tag) {
        // Keys and values pair by index, so their order must match the parameters.
        const char* keys[] = {"弹出颜色", "弹出品牌", "弹出备注", "弹出附件", "弹出牌号"};
        const bool values[] = {colour, brand, remarks, accessories, tag};
        for (int i = 0; i < 5; ++i) shop.settings->setFlag(QString::fromUtf8(keys[i]), values[i]);
        ASSERT_TRUE(shop.settings->save());
    }
    static ModalScript::Step pick(const QString& caption) {
        return [caption](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("ListView1"));
            // MatchEndsWith lets the caption match an entry that carries a prefix before it.
            const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchEndsWith);
            // This ASSERT only leaves the step's lambda, but the failure is still recorded for the
            // test.
            ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(found.first()).center());
        };
    }
    static ModalScript::Step closeWithoutPick() {
        // Rejecting closes the dialog as a cancel would, so the form gets no choice back.
        return [](QDialog& d) { d.reject(); };
    }
    void doubleClick(QLineEdit* e) { QTest::mouseDClick(e, Qt::LeftButton); }

    TempShop shop;
    FormCatalog catalog;
    Tshouyi* desk = nullptr;
};
