#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/db/sqlstatement.h"

class Connection;

// Walk-in customers as the receiving desk finds them: the phone of a name and the
// name of a phone from the latest receipt (receiving date, time and row id, newest
// first), and the contains-search over the distinct name and phone pairs of every
// item row. The pairs live in their own small table (散客), so the search reads a
// few hundred thousand short rows rather than millions of item rows; the database
// keeps it equal to the item rows' pairs (see WalkInPairs).
class WalkInCustomers {
  public:
    struct Pair {
        QString name;
        QString phone;
    };
    explicit WalkInCustomers(Connection& db) : db_(db) {}

    // The latest receipt's 联系电话 for the trimmed name, or empty (a blank name
    // looks nothing up).
    QString phoneOf(const QString& name) const;
    // The latest receipt's 顾客姓名 for the trimmed phone, or empty.
    QString nameOf(const QString& phone) const;

    // Every pair whose name or phone contains the trimmed text ("%" and "'" are found
    // as typed); an empty text lists every pair. For the result grid's model: a SELECT
    // of 顾客姓名 and 联系电话 without ORDER BY.
    static SqlStatement search(const QString& text);
    QList<Pair> find(const QString& text) const;

  private:
    QString latest(const QString& column, const QString& byColumn, const QString& value) const;

    Connection& db_;
};
