#include "shell/operators/dateformatprobe.h"

#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"

bool DateFormatProbe::accepts(Connection& db, const QDate& today) {
    // A locked, read-only or damaged database is no date format the operator could
    // change: the error goes to the caller instead of the date-format guide.
    Tx tx(db);
    tx.exec(QStringLiteral("UPDATE \"小票\" SET \"日期\" = ?"), {SqlValues::date(today)});
    tx.commit();
    return true;
}
