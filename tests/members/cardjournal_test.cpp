/*
 * Checks the SQL that CardJournal builds for its two journals, recharges and card payments. The
 * fixture writes a fixed set of rows. Each parameter case gives a filter and the expected number
 * of rows, distinct cards and amount total. The test runs the statement from list() inside a
 * count-and-sum query and compares the result. It also checks that distinctCards() agrees under
 * the same filter, so the listing and its totals cannot drift apart.
 */
#include "members/recharge/cardjournal.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "support/tempshop.h"

namespace {

using Journal = CardJournal::Journal;
using Kind = CardJournal::Kind;

// Five recharges (two card issues, a row with no card) and three card payments with
// one reversal, over three months.
class CardJournalTest : public testing::Test {
  protected:
    // The recharge rows total 100+50+20+200+5 = 375. There are three distinct cards, because the
    // row with the empty card number counts as a card of its own. Paid and received amounts are
    // written equal, so either column gives the same sum.
    CardJournalTest() {
        for (const auto& [card, date, isNew, amount] :
             {std::tuple{"A", "2026-01-01", 1, 100.0}, std::tuple{"A", "2026-01-05", 0, 50.0},
              std::tuple{"B", "2026-01-05", 0, 20.0}, std::tuple{"B", "2026-02-01", 1, 200.0},
              std::tuple{"", "2026-01-05", 0, 5.0}})
            shop.write(QStringLiteral("INSERT INTO \"充值记录\" (\"会员卡号\", \"日期\", \"新卡\", "
                                      "\"充值金额\", \"实收金额\") VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(card), QString::fromUtf8(date), isNew, amount, amount});
        // The -30 row reverses A's 30. Card A's payments therefore sum to 0, and all three payment
        // rows sum to 12.
        for (const auto& [card, date, amount] :
             {std::tuple{"A", "2026-01-02", 30.0}, std::tuple{"A", "2026-01-03", -30.0},
              std::tuple{"B", "2026-03-01", 12.0}})
            shop.write(QStringLiteral("INSERT INTO \"会员刷卡记录\" (\"会员卡号\", \"收衣日期\", "
                                      "\"总金额\") VALUES (?, ?, ?)"),
                       {QString::fromUtf8(card), QString::fromUtf8(date), amount});
    }
    TempShop shop;
};

// allDates and allMembers set to true switch that filter off. AllAllAll therefore counts B's row
// of 2026-02-01, which lies outside kFrom..kTo, and it ignores card entirely.
struct QueryCase {
    const char* name;
    Journal journal;
    Kind kind;
    bool allDates;
    bool allMembers;
    const char* card;
    const char* from;
    const char* to;
    int rows;
    int cards;
    // Holds the expected total of whichever amount column the chosen journal uses.
    double sum;  // 充值金额 or 总金额 over the rows
};

// Makes gtest print only the case name when a parameter appears in a failure message.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class CardJournalQuery : public CardJournalTest, public testing::WithParamInterface<QueryCase> {};

TEST_P(CardJournalQuery, ListsCountsAndTotalsUnderTheSameConditions) {
    const QueryCase c = GetParam();
    const CardJournal journal(c.journal);
    // Filter takes allMembers before allDates, the reverse of QueryCase's field order. Keep the
    // two in this crossed order when either struct changes.
    const CardJournal::Filter filter{c.allMembers,
                                     c.allDates,
                                     QString::fromUtf8(c.card),
                                     QDate::fromString(QString::fromUtf8(c.from), Qt::ISODate),
                                     QDate::fromString(QString::fromUtf8(c.to), Qt::ISODate),
                                     c.kind};
    // The statement carries its SQL text and bound values separately. It is wrapped as a subquery
    // here, so its select list must include the amount column.
    const SqlStatement s = journal.list(filter);
    const QString amount =
        c.journal == Journal::Recharges ? QStringLiteral("充值金额") : QStringLiteral("总金额");
    // coalesce turns the sum over no rows into 0, which is what the zero-row cases such as
    // FromAfterTo expect.
    QSqlQuery q = shop.db().exec(
        QStringLiteral("SELECT count(*), coalesce(sum(\"%1\"), 0) FROM (%2)").arg(amount, s.sql),
        s.values);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), c.rows);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), c.sum);
    // distinctCards runs its own query, but it must count the same rows that list() selects.
    EXPECT_EQ(journal.distinctCards(shop.db(), filter), c.cards);
}

// Short names that keep each case on one line.
constexpr Journal R = Journal::Recharges;
constexpr Journal P = Journal::CardPayments;
// Both ends of the range are inclusive. AllDates keeps the 01-01 and 01-05 rows: 100+50+20+5 = 175
// over 4 rows. OneDay uses kTo..kTo and keeps only the three 01-05 rows: 50+20+5 = 75.
constexpr const char* kFrom = "2026-01-01";
constexpr const char* kTo = "2026-01-05";

// Other rows are recharges that did not issue a card: 50+20+5 = 75. CardWithBlank shows the card
// number is compared untrimmed, so " A" matches nothing. EmptyCardUnticked shows an empty card
// with allMembers off selects the blank-card row, worth 5. PaymentsDates covers 01-03..03-01:
// -30+12 = -18.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardJournalQuery,
    testing::Values(
        QueryCase{"AllAllAll", R, Kind::All, true, true, "", kFrom, kTo, 5, 3, 375},
        QueryCase{"AllCard", R, Kind::All, true, false, "A", kFrom, kTo, 2, 1, 150},
        QueryCase{"AllDates", R, Kind::All, false, true, "", kFrom, kTo, 4, 3, 175},
        QueryCase{"AllCardDates", R, Kind::All, false, false, "A", kFrom, kTo, 2, 1, 150},
        QueryCase{"New", R, Kind::NewCards, true, true, "", kFrom, kTo, 2, 2, 300},
        QueryCase{"NewCard", R, Kind::NewCards, true, false, "A", kFrom, kTo, 1, 1, 100},
        QueryCase{"NewDates", R, Kind::NewCards, false, true, "", kFrom, kTo, 1, 1, 100},
        QueryCase{"NewCardDates", R, Kind::NewCards, false, false, "B", kFrom, kTo, 0, 0, 0},
        QueryCase{"Other", R, Kind::OtherRows, true, true, "", kFrom, kTo, 3, 3, 75},
        QueryCase{"OtherCard", R, Kind::OtherRows, true, false, "B", kFrom, kTo, 1, 1, 20},
        QueryCase{"OtherDates", R, Kind::OtherRows, false, true, "", kFrom, kTo, 3, 3, 75},
        QueryCase{"OtherCardDates", R, Kind::OtherRows, false, false, "A", kFrom, kTo, 1, 1, 50},
        QueryCase{"CardWithBlank", R, Kind::All, true, false, " A", kFrom, kTo, 0, 0, 0},
        QueryCase{"EmptyCardUnticked", R, Kind::All, true, false, "", kFrom, kTo, 1, 1, 5},
        QueryCase{"OneDay", R, Kind::All, false, true, "", kTo, kTo, 3, 3, 75},
        QueryCase{"FromAfterTo", R, Kind::All, false, true, "", kTo, kFrom, 0, 0, 0},
        QueryCase{"PaymentsAll", P, Kind::All, true, true, "", kFrom, kTo, 3, 2, 12},
        QueryCase{"PaymentsCard", P, Kind::All, true, false, "A", kFrom, kTo, 2, 1, 0},
        QueryCase{"PaymentsDates", P, Kind::All, false, true, "", "2026-01-03", "2026-03-01", 2, 2,
                  -18},
        QueryCase{"PaymentsCardDates", P, Kind::All, false, false, "A", "2026-01-03", "2026-03-01",
                  1, 1, -30},
        // The kind belongs to the recharges only.
        QueryCase{"PaymentsIgnoreKind", P, Kind::NewCards, true, true, "", kFrom, kTo, 3, 2, 12}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
