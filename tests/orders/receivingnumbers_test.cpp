/*
 * Checks how ReceivingNumbers draws the next receipt number, detail id and daily serial from the
 * database. A serial is the day's yyMMdd digits followed by a count of at least three digits. The
 * count is the highest count already stored for that day plus one, not the number of rows. The
 * last test shows the numbers are read through the transaction they are given, so rows written
 * earlier in an unfinished save are counted.
 */
#include "orders/receiving/receivingnumbers.h"

#include <gtest/gtest.h>

#include "support/tempshop.h"

namespace {

// Writes a detail row with only an id and a serial, which is all that detail-id and serial
// numbering read.
void addLine(TempShop& shop, qint64 id, const QString& serial) {
    shop.write(QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"流水号\") VALUES (?, ?)"),
               {id, serial});
}

// Serials of this day start with 260105.
const QDate kDay(2026, 1, 5);

TEST(ReceivingNumbers, EmptyTablesGiveTheFirstNumbers) {
    TempShop shop;
    ReceivingNumbers numbers(shop.db());
    EXPECT_EQ(numbers.nextReceiptNumber(), 1);
    EXPECT_EQ(numbers.nextDetailId(), 1);
    EXPECT_EQ(numbers.nextSerialNumber(kDay), QStringLiteral("260105001"));
}

TEST(ReceivingNumbers, TheDaysCountGoesOnPastThreeDigits) {
    TempShop shop;
    ReceivingNumbers numbers(shop.db());
    // Yesterday's and tomorrow's serials do not count for today.
    addLine(shop, 1, QStringLiteral("260104998"));
    addLine(shop, 2, QStringLiteral("260106005"));
    // With 001 to 009 stored for the day, the next count is 010.
    for (int n = 1; n <= 9; ++n) addLine(shop, 10 + n, QStringLiteral("26010500%1").arg(n));
    EXPECT_EQ(numbers.nextSerialNumber(kDay), QStringLiteral("260105010"));
    // Eleven serials of the day are stored and the highest is 999, so the next is 1000 and not
    // 012: the count follows the maximum and widens past three digits.
    addLine(shop, 30, QStringLiteral("260105999"));
    EXPECT_EQ(numbers.nextSerialNumber(kDay), QStringLiteral("2601051000"));
    addLine(shop, 31, QStringLiteral("2601051000"));
    EXPECT_EQ(numbers.nextSerialNumber(kDay), QStringLiteral("2601051001"));
    // No serials exist two days later, so that day starts again at 001.
    EXPECT_EQ(numbers.nextSerialNumber(kDay.addDays(2)), QStringLiteral("260107001"));
    // The detail id is the highest id over every day, 31, plus one.
    EXPECT_EQ(numbers.nextDetailId(), 32);
}

TEST(ReceivingNumbers, TheSaveDrawsThemInsideItsTransaction) {
    TempShop shop;
    shop.write(QStringLiteral("INSERT INTO \"收衣单\" (\"收衣单号\") VALUES (41)"));
    // The 42 below is written inside this uncommitted transaction.
    Tx tx(shop.db());
    tx.exec(QStringLiteral("INSERT INTO \"收衣单\" (\"收衣单号\") VALUES (42)"));
    // Drawn through the Tx, the number sees 42 and gives 43; a reader outside the transaction
    // would still see 41.
    EXPECT_EQ(ReceivingNumbers(tx).nextReceiptNumber(), 43);
}

}  // namespace
