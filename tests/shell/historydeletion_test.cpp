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

void addTag(TempShop& shop, const char* tag, bool occupied) {
    shop.write(
        QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES (?, ?, ?)"),
        {QString::fromUtf8(tag), int(occupied), int(occupied)});
}

// An item received on `day` on `tag`: open, taken or cancelled.
void addItem(TempShop& shop, const QDate& day, const char* tag, bool taken = false,
             const char* cancelled = "否") {
    shop.write(QStringLiteral("INSERT INTO \"收衣明细\" (\"收衣日期\", \"衣架\", \"取走\", "
                              "\"撤单标志\") VALUES (?, ?, ?, ?)"),
               {day.toString(QStringLiteral("yyyy-MM-dd")), QString::fromUtf8(tag), int(taken),
                QString::fromUtf8(cancelled)});
}

bool occupied(TempShop& shop, const char* tag) {
    return shop.db()
               .scalar(
                   QStringLiteral("SELECT \"状态1\" + \"状态2\" FROM \"鞋牌\" WHERE \"鞋牌\" = ?"),
                   {QString::fromUtf8(tag)})
               .toInt() > 0;
}

}  // namespace

TEST(HistoryDeletion, DeletesOnlyRowsDatedBeforeTheChosenDay) {
    TempShop shop;
    const QDate day(2026, 3, 1);  // the day before is the last of February
    fillDays(shop.db(), day);
    shop.prompt.answerOk();

    EXPECT_TRUE(HistoryDeletion(*shop.context).run(day).done());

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

// Every occupied tag holds an open item after the deletion: the tags of the open items
// deleted are freed, unless an open item left hangs on them too.
TEST(HistoryDeletion, FreesTheTagsThatOnlyDeletedOpenItemsHeld) {
    TempShop shop;
    const QDate day(2026, 3, 1);
    const QDate old = day.addDays(-30);
    addTag(shop, "A01", true);  // its only item goes
    addItem(shop, old, "A01");
    addTag(shop, "A02", true);  // shared with an open item received on the day
    addItem(shop, old, "A02");
    addItem(shop, day, "A02");
    addTag(shop, "A03", true);  // shared by two old items, both go
    addItem(shop, old, "A03");
    addItem(shop, old, "A03");
    addTag(shop, "A04", true);  // an old open item, and a taken one received on the day
    addItem(shop, old, "A04");
    addItem(shop, day, "A04", true);
    addTag(shop, "A05", true);  // a new open item; the old one went long ago
    addItem(shop, old, "A05", true);
    addItem(shop, day, "A05");
    addTag(shop, "A06", true);  // a tag typed with a blank after it
    addItem(shop, old, "A06 ");
    addTag(shop, "A07", false);  // free already; an old cancelled item changes nothing
    addItem(shop, old, "A07", false, "是");
    shop.prompt.answerOk();

    EXPECT_TRUE(HistoryDeletion(*shop.context).run(day).done());

    EXPECT_FALSE(occupied(shop, "A01"));
    EXPECT_TRUE(occupied(shop, "A02"));
    EXPECT_FALSE(occupied(shop, "A03"));
    EXPECT_FALSE(occupied(shop, "A04"));
    EXPECT_TRUE(occupied(shop, "A05"));
    EXPECT_FALSE(occupied(shop, "A06"));
    EXPECT_FALSE(occupied(shop, "A07"));
    // No occupied tag is left without an open item.
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral(
                      "SELECT count(*) FROM \"鞋牌\" t WHERE t.\"状态1\" = 1 AND NOT EXISTS "
                      "(SELECT 1 FROM \"收衣明细\" m WHERE trim(m.\"衣架\") = t.\"鞋牌\" AND "
                      "m.\"取走\" = 0 AND m.\"撤单标志\" = '否')"))
                  .toInt(),
              0);
}

// The window stays up until the deletion is committed: another connection already
// sees the rows gone when it closes, and it closes before the success box.
TEST(HistoryDeletion, ItsProgressWindowStaysUpUntilTheCommit) {
    TempShop shop;
    const QDate day(2026, 3, 1);
    fillDays(shop.db(), day);
    shop.prompt.answerOk();
    Connection other(QStringLiteral("other"));
    other.open(shop.paths.databaseFile());
    QList<int> oldRowsSeen;
    qsizetype boxesBefore = -1;
    shop.prompt.whenProgressCloses = [&] {
        oldRowsSeen << other
                           .scalar(QStringLiteral(
                                       "SELECT count(*) FROM \"收款记录\" WHERE \"日期\" < ?"),
                                   {day.toString(QStringLiteral("yyyy-MM-dd"))})
                           .toInt();
        boxesBefore = shop.prompt.shown.size();
    };

    EXPECT_TRUE(HistoryDeletion(*shop.context).run(day).done());

    EXPECT_EQ(oldRowsSeen, QList<int>{0});
    EXPECT_EQ(boxesBefore, 1);  // the question only
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("删除成功！"));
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
            done = HistoryDeletion(*shop.context).run(day).done();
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
