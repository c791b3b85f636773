#pragma once

// Reading the plans SQLite makes for the statements the services run: which statements
// a call prepares, and which of the large tables a plan walks in full.
#include <QString>
#include <QStringList>
#include <functional>

class Connection;
class TempShop;

// The tables that grow with the years a shop has kept.
extern const QStringList kLargeTables;

// The large tables a statement walks in full, when it has a condition that an index
// could serve; `allowed` are walks the statement makes by its nature.
QStringList fullScans(Connection& db, const QString& sql, const QStringList& allowed = {});

// The statements a call prepares, in order, without repeats.
QStringList statementsOf(TempShop& shop, const std::function<void(TempShop&)>& call);
