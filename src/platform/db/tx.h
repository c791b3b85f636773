#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <utility>

#include "platform/db/connection.h"

// One unit of work on the connection: BEGIN IMMEDIATE at construction, rolled back
// at destruction unless commit() succeeded. Every function that writes takes a Tx&,
// so it joins its caller's transaction instead of opening its own.
class Tx {
  public:
    // Column names with their values, in the order the statement lists them.
    using ColumnValues = QList<std::pair<QString, QVariant>>;

    explicit Tx(Connection& connection);  // throws DbError when BEGIN fails
    ~Tx();
    Tx(const Tx&) = delete;
    Tx& operator=(const Tx&) = delete;

    // Throws DbError when COMMIT fails; the transaction is then rolled back.
    void commit();
    bool committed() const { return committed_; }

    // What the transaction changed that open windows show, in words its writers and
    // its committer agree on: a writer marks what it wrote, and whoever committed
    // tells the windows once the commit went through. A rollback forgets the marks.
    void mark(const QString& change) { marks_.insert(change); }
    const QSet<QString>& marks() const { return marks_; }

    Connection& connection() { return connection_; }
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) {
        return connection_.exec(sql, values);
    }
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        return connection_.scalar(sql, values);
    }
    QSqlQuery prepare(const QString& sql) { return connection_.prepare(sql); }
    // Connection::read() inside the transaction.
    void read(const QString& sql, const QVariantList& values,
              const std::function<void(QSqlQuery&)>& rows) {
        connection_.read(sql, values, rows);
    }
    // Runs one writing statement kept prepared (see Connection::read()); returns the
    // number of rows it changed.
    int write(const QString& sql, const QVariantList& values = {});

    // INSERT INTO table (columns…) VALUES (?…) with the values bound; returns the new
    // row's id. Every column must exist in the table: a misspelt name throws DbError
    // naming it, before anything is written.
    qint64 insert(const QString& table, const ColumnValues& values);
    // UPDATE table SET column = ?, … WHERE whereSql, the set values bound before
    // whereValues; an empty whereSql updates every row (the one-row settings tables).
    // Returns the number of rows changed. Columns are checked as for insert().
    int update(const QString& table, const ColumnValues& values, const QString& whereSql,
               const QVariantList& whereValues = {});

  private:
    void checkColumns(const QString& table, const ColumnValues& values) const;

    Connection& connection_;
    bool committed_ = false;
    QSet<QString> marks_;
};
