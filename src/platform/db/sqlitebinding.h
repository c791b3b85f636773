#pragma once

#include <QVariant>

struct sqlite3_stmt;

// Binds a value to a statement of SQLite's own API as Qt's SQLite driver binds it, so
// that a statement run on a raw handle reads the rows the same statement would read
// through Qt. Returns SQLite's result code.
int bindSqliteValue(sqlite3_stmt* statement, int place, const QVariant& value);
