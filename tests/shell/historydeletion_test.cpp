#include "shell/maintenance/historydeletion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "platform/db/sqlidentifier.h"
#include "shell/maintenance/zhenglifrm.h"
#include "shopfixture.h"

namespace {

struct Dated {
    const char* table;
    const char* column;
};

// The seven tables the deletion trims, and dated tables it keeps whole.
const Dated kTrimmed[] = {
    {"充值记录", "日期"},     {"挂失记录", "日期"},     {"会员刷卡记录", "收衣日期"},
    {"商品入库记录", "日期"}, {"商品销售记录", "日期"}, {"收款记录", "日期"},
    {"收衣明细", "收衣日期"},
};
const Dated kKept[] = {{"流水记录", "日期"}, {"日常支出记录", "日期"}};

// One row dated the day before, the day itself and the day after, in each table.
void fillDays(Connection& db, const QDate& day) {
    auto fill = [&db, &day](const Dated& d) {
        for (int offset : {-1, 0, 1})
            execOrFail(db,
                       QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                           .arg(quoteIdentifier(QString::fromUtf8(d.table)),
                                quoteIdentifier(QString::fromUtf8(d.column))),
                       {day.addDays(offset).toString(QStringLiteral("yyyy-MM-dd"))});
    };
    for (const Dated& d : kTrimmed) fill(d);
    for (const Dated& d : kKept) fill(d);
    execOrFail(db, QStringLiteral("INSERT INTO \"收衣单\" (\"收衣单号\") VALUES (1)"));
}

int rowsOn(TempShop& shop, const Dated& d, const QDate& day) {
    return shop.db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(quoteIdentifier(QString::fromUtf8(d.table)),
                         quoteIdentifier(QString::fromUtf8(d.column))),
                {day.toString(QStringLiteral("yyyy-MM-dd"))})
        .toInt();
}

}  // namespace

TEST(HistoryDeletion, DeletesOnlyRowsDatedBeforeTheChosenDay) {
    TempShop shop;
    const QDate day(2026, 3, 1);  // the day before is the last of February
    fillDays(shop.db(), day);
    shop.prompt.answerOk();

    EXPECT_TRUE(HistoryDeletion(*shop.context).run(day));

    for (const Dated& d : kTrimmed) {
        EXPECT_EQ(rowsOn(shop, d, day.addDays(-1)), 0) << d.table;
        EXPECT_EQ(rowsOn(shop, d, day), 1) << d.table;
        EXPECT_EQ(rowsOn(shop, d, day.addDays(1)), 1) << d.table;
    }
    for (const Dated& d : kKept) EXPECT_EQ(shop.count(QString::fromUtf8(d.table)), 3) << d.table;
    EXPECT_EQ(shop.count(QStringLiteral("收衣单")), 1);
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("删除历史记录"));
    EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("确实删除历史记录？该操作不可恢复！"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Question);
    EXPECT_EQ(shop.prompt.shown[1].text, QStringLiteral("删除成功！"));
    EXPECT_EQ(shop.prompt.shown[1].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[1].icon, Prompt::Icon::Information);
    EXPECT_EQ(shop.prompt.progressShown, QStringList{QStringLiteral("正在删除历史数据，请稍候……")});
}

TEST(HistoryDeletion, YearsOfRowsGoInPiecesThatReportHowFarTheDeletionHasCome) {
    TempShop shop;
    const QDate day(2026, 3, 1);
    fillDays(shop.db(), day);
    // Far more item rows before the day than one piece deletes.
    shop.write(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "INSERT INTO \"收衣明细\" (\"收衣日期\") SELECT '2020-01-01' FROM n"));
    QList<std::pair<qint64, qint64>> steps;
    {
        Tx tx(shop.db());
        HistoryDeletion::deleteBefore(tx, day, [&steps](qint64 done, qint64 total) {
            steps.append({done, total});
        });
        tx.commit();
    }
    const qint64 total = 50000 + std::size(kTrimmed);
    ASSERT_GT(steps.size(), 3);
    EXPECT_EQ(steps.first(), std::make_pair(qint64(0), total));
    EXPECT_EQ(steps.last(), std::make_pair(total, total));
    for (qsizetype i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].first, steps[i - 1].first);
    EXPECT_EQ(shop.count(QStringLiteral("收衣明细")), 2);
}

TEST(HistoryDeletion, CancelRefusalOrAFailureDeletesNothing) {
    const QDate day(2026, 12, 12);
    for (const char* what : {"cancel", "not the administrator", "last delete refused"}) {
        TempShop shop;
        fillDays(shop.db(), day);
        const QString w = QString::fromUtf8(what);
        if (w == QStringLiteral("not the administrator")) {
            shop.session.logIn(QStringLiteral("0002"), QString());
        } else if (w == QStringLiteral("cancel")) {
            shop.prompt.answerCancel();
        } else {
            shop.prompt.answerOk();
            execOrFail(
                shop.db(),
                QStringLiteral(
                    "CREATE TRIGGER fail_lines BEFORE DELETE ON \"收衣明细\" BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
        }
        const QStringList before = dumpDatabase(shop.db());
        bool done = true;
        try {
            done = HistoryDeletion(*shop.context).run(day);
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("disk I/O error"));
            done = false;
        }
        EXPECT_FALSE(done) << what;
        EXPECT_EQ(dumpDatabase(shop.db()), before) << what;
        EXPECT_FALSE(shop.prompt.texts().contains(QStringLiteral("删除成功！"))) << what;
        EXPECT_FALSE(shop.db().inTransaction()) << what;
    }
}

TEST(Tzhengli, PicksTodayAndClosesItsWindowAfterTheDeletion) {
    TempShop shop;
    fillDays(shop.db(), QDate(2026, 12, 12));
    QMdiArea area;
    auto* form = new Tzhengli(*shop.context);
    QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.resize(1362, 617);  // the room of a maximised main window at 1366×768
    area.show();
    sub->show();
    EXPECT_EQ(sub->pos(), QPoint(310, 150));
    EXPECT_EQ(form->findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"))->date(),
              QDate(2026, 12, 12));
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(),
              QStringLiteral("确定"));

    // Cancelling keeps the window open.
    shop.prompt.answerCancel();
    form->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    EXPECT_FALSE(sub.isNull());
    EXPECT_TRUE(sub->isVisible());

    shop.prompt.answerOk();
    form->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_EQ(shop.count(QStringLiteral("收款记录")), 2);
}
