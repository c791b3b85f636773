#pragma once

#include "platform/db/connection.h"

// One unit of work on the connection: BEGIN IMMEDIATE at construction, rolled back
// at destruction unless commit() succeeded. Every function that writes takes a Tx&,
// so it joins its caller's transaction instead of opening its own.
class Tx {
  public:
    explicit Tx(Connection& connection);  // throws DbError when BEGIN fails
    ~Tx();
    Tx(const Tx&) = delete;
    Tx& operator=(const Tx&) = delete;

    // Throws DbError when COMMIT fails; the transaction is then rolled back.
    void commit();
    bool committed() const { return committed_; }

    Connection& connection() const { return connection_; }
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const {
        return connection_.exec(sql, values);
    }
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const {
        return connection_.scalar(sql, values);
    }

  private:
    Connection& connection_;
    bool committed_ = false;
};
