#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

// The program's one database connection. Every statement goes through here with
// bound values ("?" placeholders); a refused statement throws DbError.
class Connection {
  public:
    explicit Connection(const QString& name = QStringLiteral("ADOConnection1"));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const QString& file);  // throws DbError
    void close();
    bool isOpen() const;
    QString fileName() const;
    QString name() const { return name_; }

    QSqlDatabase database() const;
    sqlite3* handle() const;

    // Runs one statement with its values bound in order; the returned query is
    // positioned before the first row.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // Number of rows changed by the last statement run through exec().
    int changes() const;

    bool inTransaction() const { return inTransaction_; }

  private:
    friend class Tx;
    void beginImmediate();
    void commitTransaction();
    void rollbackTransaction() noexcept;

    QString name_;
    bool inTransaction_ = false;
};
