#pragma once

#include <QString>
#include <QStringList>

// The walk-in customers' name and phone pairs (散客) as the database keeps them: for
// every distinct pair of 顾客姓名 and 联系电话 in 收衣明细, one row with the number of
// item rows that carry it (明细数). Triggers on 收衣明细 count a pair up on every
// insert, down on every delete, and move a row from its old pair to its new one when
// its name or phone changes; a pair no row carries any more is removed. So the table
// always holds exactly the distinct pairs of the item rows, whichever window wrote
// them, and the receiving desk's contains-search reads this small table instead of
// every item row. A missing name or phone counts as an empty text, as the item rows
// store it.
//
// The schema and the bench generator both build it from these statements, so the two
// cannot drift apart.
class WalkInPairs {
  public:
    static QString table();
    // The table and its unique index on the pair.
    static QStringList createTable();
    static QStringList createTriggers();
    static QStringList dropTriggers();
    // Fills the empty table from every row of 收衣明细.
    static QString fill();
};
