#pragma once

#include <QStringList>

#include "platform/print/printdocument.h"

class QSqlQuery;
class QSqlRecord;

// A stored row as a ticket prints it: numbers without trailing zeros, the columns
// named in `dateColumns` as the shop writes dates, NULL as empty, the rest as stored.
PrintRow ticketRowText(const QSqlRecord& record, const QStringList& dateColumns);
// Every row `query` has left, each as ticketRowText() gives it; the columns' names are
// read once, not with every row.
QList<PrintRow> ticketRowsText(QSqlQuery& query, const QStringList& dateColumns);
