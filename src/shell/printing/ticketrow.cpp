#include "shell/printing/ticketrow.h"

#include <QSqlRecord>

#include "platform/db/sqlvalues.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"

PrintRow ticketRowText(const QSqlRecord& record, const QStringList& dateColumns) {
    PrintRow row;
    row.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const QVariant v = record.value(i);
        QString text;
        if (v.isNull())
            text.clear();
        else if (dateColumns.contains(name))
            text = DateTexts::shortDate(SqlValues::toDate(v));
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                 v.typeId() == QMetaType::Int)
            text = DecimalText::format(v.toDouble());
        else
            text = v.toString();
        row.insert(name, text);
    }
    return row;
}
