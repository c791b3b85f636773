/*
 * Turns SQL rows into print rows keyed by column name, passing each value through one formatting
 * rule. The batch version reads the column names and date flags from the first row and reuses them
 * by position for every later row.
 */
#include "shell/printing/ticketrow.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/sqlvalues.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"

namespace {

// The date flag is checked before the type, so a date column never reaches the number branch.
// Integer types other than Int and LongLong fall through to toString().
QString cellText(const QVariant& v, bool date) {
    if (v.isNull()) return {};
    if (date) return DateTexts::shortDate(SqlValues::toDate(v));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
        v.typeId() == QMetaType::Int)
        return DecimalText::format(v.toDouble());
    return v.toString();
}

}  // namespace

PrintRow ticketRowText(const QSqlRecord& record, const QStringList& dateColumns) {
    PrintRow row;
    row.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        row.insert(name, cellText(record.value(i), dateColumns.contains(name)));
    }
    return row;
}

QList<PrintRow> ticketRowsText(QSqlQuery& query, const QStringList& dateColumns) {
    QList<PrintRow> rows;
    QStringList names;
    QList<bool> dates;
    // With no rows the loop never runs, the names are never read and an empty list comes back.
    while (query.next()) {
        if (names.isEmpty()) {
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i) {
                names << record.fieldName(i);
                dates << dateColumns.contains(names.last());
            }
        }
        PrintRow row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row.insert(names[i], cellText(query.value(i), dates[i]));
        rows << row;
    }
    return rows;
}
