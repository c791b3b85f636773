#pragma once

#include <QString>

class Tx;

// The one way the stock of listed goods changes after they are created: a relative
// update in the statement itself, never a value read earlier written back, so that
// intakes, sales and returns can never lose one another's change. There is no lower
// bound; zero and negative amounts are taken as they come. Every change marks the
// transaction, so the stock list hears of it once the transaction is committed.
class GoodsStock {
  public:
    // Adds `quantity` (negative to take stock away) to the goods with this code,
    // rounded to six decimals in the statement. Throws DbError, so that the caller's
    // transaction rolls back, unless exactly one goods row has the code.
    static void add(Tx& tx, const QString& code, double quantity);
    // The same update without the check: returns how many goods rows had the code
    // (an unknown code changes nothing). For the sale, the returns and the deletions,
    // which move their record whether or not the goods are still listed.
    static int adjust(Tx& tx, const QString& code, double quantity);

    // Throws DbError unless the last statement of `tx` changed exactly one goods row
    // with this code; for the other updates of one goods row by its code.
    static void requireOneRow(Tx& tx, const QString& code);
};
