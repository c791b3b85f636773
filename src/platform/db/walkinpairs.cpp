/*
 * Builds the SQL text that keeps 散客 in step with 收衣明细. createTable makes the pair table and its
 * unique index, fill seeds it once from the existing item rows, and createTriggers installs the
 * three triggers that keep its counts current from then on. Every statement reads a pair through
 * orEmpty, so the seed and the triggers agree that a NULL name or phone is the same pair as an
 * empty one. dropTriggers removes the triggers by the same names createTriggers gives them.
 */
#include "platform/db/walkinpairs.h"

#include "platform/db/sqlidentifier.h"

namespace {

// The item table name arrives here already quoted and goes into the statements as it stands, while
// table() is quoted through quoteIdentifier.
const QString kItems = QStringLiteral("\"收衣明细\"");
const QString kPairIndex = QStringLiteral("\"ix_walkin_pair\"");

const QString kInsertTrigger = QStringLiteral("tr_line_walkin_insert");
const QString kUpdateTrigger = QStringLiteral("tr_line_walkin_update");
const QString kDeleteTrigger = QStringLiteral("tr_line_walkin_delete");

QString quotedTable() { return quoteIdentifier(WalkInPairs::table()); }

// The pair of the item row `row` ("new" or "old"), a missing value as empty text.
QString name(const QString& row) { return row + QStringLiteral(".\"顾客姓名\""); }
QString phone(const QString& row) { return row + QStringLiteral(".\"联系电话\""); }
// Wrapping a value in coalesce makes NULL compare equal to '', where a bare NULL would match
// nothing in a WHERE, and it keeps NULL out of the pair table's NOT NULL columns.
QString orEmpty(const QString& value) { return QStringLiteral("coalesce(%1, '')").arg(value); }

// Counts the row's pair up, adding it when it is new.
QString countUp(const QString& row) {
    // The ON CONFLICT target is the pair, which relies on the unique index from createTable; the
    // first row of a pair inserts it with 明细数 1, and each further row adds 1.
    return QStringLiteral(
               "INSERT INTO %1 (\"顾客姓名\", \"联系电话\", \"明细数\") VALUES (%2, %3, 1) "
               "ON CONFLICT (\"顾客姓名\", \"联系电话\") DO UPDATE SET \"明细数\" = \"明细数\" + 1;")
        .arg(quotedTable(), orEmpty(name(row)), orEmpty(phone(row)));
}

// Counts the row's pair down, removing it with its last row.
QString countDown(const QString& row) {
    // The same pair condition serves both statements, so the DELETE only touches the row the
    // UPDATE just lowered: a pair at 明细数 1 drops to 0 and is removed, while one at 3 stays at 2.
    const QString pair = QStringLiteral("\"顾客姓名\" = %1 AND \"联系电话\" = %2")
                             .arg(orEmpty(name(row)), orEmpty(phone(row)));
    return QStringLiteral(
               "UPDATE %1 SET \"明细数\" = \"明细数\" - 1 WHERE %2; "
               "DELETE FROM %1 WHERE %2 AND \"明细数\" <= 0;")
        .arg(quotedTable(), pair);
}

}  // namespace

QString WalkInPairs::table() { return QStringLiteral("散客"); }

QStringList WalkInPairs::createTable() {
    return {
        QStringLiteral("CREATE TABLE %1 (\"id\" INTEGER PRIMARY KEY, "
                       "\"顾客姓名\" TEXT NOT NULL DEFAULT '', "
                       "\"联系电话\" TEXT NOT NULL DEFAULT '', "
                       "\"明细数\" INTEGER NOT NULL DEFAULT 0)")
            .arg(quotedTable()),
        QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (\"顾客姓名\", \"联系电话\")")
            .arg(kPairIndex, quotedTable()),
    };
}

QStringList WalkInPairs::createTriggers() {
    const QString old = QStringLiteral("old");
    const QString row = QStringLiteral("new");
    // The hand-back, the factory and the tag writers change other columns all day:
    // only a change of the name or phone moves a row to another pair.
    const QString moved =
        QStringLiteral("%1 <> %2 OR %3 <> %4")
            .arg(orEmpty(name(old)), orEmpty(name(row)), orEmpty(phone(old)), orEmpty(phone(row)));
    // The update trigger fires only for writes that name 顾客姓名 or 联系电话, and its WHEN skips writes
    // that leave both unchanged after coalesce, so turning NULL into '' is no move; countDown(old)
    // runs before countUp(new).
    return {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
            .arg(quoteIdentifier(kInsertTrigger), kItems, countUp(row)),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF \"顾客姓名\", \"联系电话\" ON %2 "
                       "WHEN %3 BEGIN %4 %5 END")
            .arg(quoteIdentifier(kUpdateTrigger), kItems, moved, countDown(old), countUp(row)),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
            .arg(quoteIdentifier(kDeleteTrigger), kItems, countDown(old)),
    };
}

QStringList WalkInPairs::dropTriggers() {
    QStringList out;
    // IF EXISTS lets this run on a database where some or all of the triggers were never created.
    for (const QString& trigger : {kInsertTrigger, kUpdateTrigger, kDeleteTrigger})
        out << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteIdentifier(trigger));
    return out;
}

QString WalkInPairs::fill() {
    // Grouping by the coalesced values merges NULL and '' into one pair, exactly as the triggers
    // count them; a table that already holds any of these pairs would make the INSERT hit the
    // unique index.
    return QStringLiteral(
               "INSERT INTO %1 (\"顾客姓名\", \"联系电话\", \"明细数\") "
               "SELECT coalesce(\"顾客姓名\", ''), coalesce(\"联系电话\", ''), count(*) "
               "FROM %2 GROUP BY 1, 2 ORDER BY 1, 2")
        .arg(quotedTable(), kItems);
}
