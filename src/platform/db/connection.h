#pragma once

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

struct sqlite3;

// The program's one database connection. Every statement goes through here with
// bound values ("?" placeholders); a refused statement throws DbError. Outside a
// transaction the connection only reads: a statement that would write is refused
// before it runs, so every change goes through a Tx.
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

    // Runs one statement with its values bound in order; the returned query is
    // positioned before the first row.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // First column of every row as text (NULL as empty), in the statement's order.
    QStringList texts(const QString& sql, const QVariantList& values = {}) const;
    // How textRows() writes a column's cells: as stored, a number as DecimalText writes
    // it, or a time of day as HH:mm:ss.
    enum class Cell { Text, Number, Time };
    // Every row of a reading SELECT, one cell a column as a list shows it (NULL as empty
    // text), read through SQLite's own API: Qt's driver turns each cell into UTF-16 and a
    // QVariant before it can be made text, most of the time of a list of thousands of rows.
    QList<QStringList> textRows(const QString& sql, const QVariantList& values,
                                const QList<Cell>& cells) const;
    // One statement prepared for binding and running many times; the read-only rule
    // is checked here, so a writing statement is prepared inside its Tx.
    QSqlQuery prepare(const QString& sql) const;
    // Number of rows changed by the last statement run through exec().
    int changes() const;

    bool inTransaction() const { return inTransaction_; }

    // Sees the text of every statement prepared through exec(), scalar() and
    // prepare(), for the query-plan checks; empty to stop.
    using StatementObserver = std::function<void(const QString& sql)>;
    void setStatementObserver(StatementObserver observer) { observer_ = std::move(observer); }

  private:
    friend class Tx;
    friend class ShopDatabase;

    QSqlDatabase database() const;
    sqlite3* handle() const;

    // The checked path every public statement takes, and the unchecked one for the
    // connection's own transaction control.
    QSqlQuery prepareStatement(const QString& sql, bool checkReadOnly) const;
    QSqlQuery run(const QString& sql, const QVariantList& values, bool checkReadOnly) const;
    // A session PRAGMA that cannot run inside a transaction (journal_mode); refuses
    // anything else.
    QVariant pragma(const QString& sql);

    void beginImmediate();
    void commitTransaction();
    void rollbackTransaction() noexcept;

    // Whether `table` has `column`, from the live schema; cached per table, read
    // again once when a name is not found, since a migration may have added it.
    bool hasColumn(const QString& table, const QString& column) const;

    QString name_;
    bool inTransaction_ = false;
    mutable QHash<QString, QSet<QString>> columns_;
    StatementObserver observer_;
};
