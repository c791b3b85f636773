#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class Connection;
class Tx;

// One row of `操作员`: code, name, stored password and the granted right columns.
struct OperatorRecord {
    QString code;
    QString name;
    QString password;
    QSet<int> rights;  // columns "1" … "40" that are Yes
};

// Reads and writes the operator table with bound values; the only place that knows
// its columns.
class OperatorStore {
  public:
    explicit OperatorStore(Connection& db) : db_(db) {}

    // Every operator in the table's order, rights left empty.
    QList<OperatorRecord> all() const;
    // The operator with this code (codes compare without regard to case).
    std::optional<OperatorRecord> find(const QString& code) const;

    // Writes code, name, password and the rights columns of the boxes (1 to 7 and
    // 9 to 34); the other right columns keep their default.
    static void insert(Tx& tx, const OperatorRecord& record);
    // Rewrites the row of `editedCode` the same way; returns the rows changed.
    static int update(Tx& tx, const QString& editedCode, const OperatorRecord& record);
    // Returns the rows changed.
    static int setPassword(Tx& tx, const QString& code, const QString& password);
    static int remove(Tx& tx, const QString& code);

  private:
    Connection& db_;
};
