#pragma once

#include <QString>
#include <QStringList>

class Connection;
class Tx;

// The shop database's tables, indexes and version. The version lives in
// PRAGMA user_version and the file is marked with an application_id of its own.
namespace Schema {

constexpr int kApplicationId = 0x4C534850;  // "LSHP"
constexpr int kCurrentVersion = 15;

// Creates every table and index of the current version inside the transaction.
void create(Tx& tx);
// Creates the tables and indexes of an older version (1 … current) and marks the
// database so; a new shop is created at the current one.
void createAtVersion(Tx& tx, int version);

// Brings a database of an older version to the current one, one step per transaction;
// a step that cannot run (two members with one card number) throws DbError and leaves
// the database on the version before it.
void migrate(Connection& connection, int fromVersion);

QStringList tableNames();
QStringList columnNames(const QString& table);

}  // namespace Schema
