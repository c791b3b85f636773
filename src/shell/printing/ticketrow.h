#pragma once

#include <QStringList>

#include "platform/print/printdocument.h"

class QSqlRecord;

// A stored row as a ticket prints it: numbers without trailing zeros, the columns
// named in `dateColumns` as the shop writes dates, NULL as empty, the rest as stored.
PrintRow ticketRowText(const QSqlRecord& record, const QStringList& dateColumns);
