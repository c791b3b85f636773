/*
 * Tests whether the database accepts a date value by writing today's date into every ticket row;
 * any DbError counts as rejection.
 */
#include "shell/dateformatprobe.h"

#include "platform/db/dberror.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"

bool DateFormatProbe::accepts(Connection& db, const QDate& today) {
    try {
        Tx tx(db);
        tx.exec(QStringLiteral("UPDATE \"小票\" SET \"日期\" = ?"), {SqlValues::date(today)});
        tx.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}
