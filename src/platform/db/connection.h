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
#include <memory>
#include <unordered_map>

struct sqlite3;

// The program's one database connection that writes. Every statement goes through here
// with bound values ("?" placeholders); a refused statement throws DbError. Outside a
// transaction the connection only reads: a statement that would write is refused
// before it runs, so every change goes through a Tx. A list reads its rows through a
// reader of its own (openReader), which sees only committed rows while this connection
// goes on writing; a read there lasts one statement, or from beginRead() to endRead().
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
    // Runs one statement as exec() does, through a statement the connection keeps
    // prepared for the next run of the same text, and hands the query to `rows`, which
    // steps its rows; the statement is reset afterwards. For the reads a save repeats:
    // preparing a short statement costs more than running it. The query is the
    // connection's own and is not to be kept past `rows`.
    void read(const QString& sql, const QVariantList& values,
              const std::function<void(QSqlQuery&)>& rows) const {
        runKept(sql, values, rows);
    }
    // One statement prepared for binding and running many times; the read-only rule
    // is checked here, so a writing statement is prepared inside its Tx.
    QSqlQuery prepare(const QString& sql) const;
    // Number of rows changed by the last statement run through exec().
    int changes() const;

    bool inTransaction() const { return inTransaction_; }

    // A read-only connection to the same database file whose reads, from beginRead()
    // to endRead(), see the database as it stood when the read began. Null when the
    // database keeps no write-ahead log (an in-memory database): a reader there could
    // not read beside a write.
    std::unique_ptr<Connection> openReader() const;
    // For a reader: ends its read, if any, and begins a new one at the database as it
    // stands now. A statement of the reader still stepping keeps the old read open, so
    // every one is finished first.
    void beginRead();
    // For a reader: ends its read, so that the log can be folded into the file again.
    void endRead() noexcept;
    // Where each result column of a SELECT comes from: the table and its column, when it
    // is a plain column of one table (empty otherwise), and the collation its values
    // compare by. The statement is prepared, never run; empty when it cannot be.
    struct ColumnOrigin {
        QString name;
        QString table;
        QString column;
        QString collation = QStringLiteral("BINARY");
    };
    QList<ColumnOrigin> columnOrigins(const QString& select) const;
    // Ends the reads of every reader of this connection and closes them, and stops
    // every background read of its database file (BackgroundRead), so that the log can
    // be folded into the file and the file copied or written over (before the backup at
    // the program's close, before a restore, and when this connection closes). Until
    // resumeReaders() or open(), a reader refuses every statement, with no attempt to
    // read and nothing in the log, and background reads of the file end at once; then a
    // reader opens again at its next statement.
    void endReaders() noexcept;
    void resumeReaders();
    // For a reader: its reads are held by endReaders(). A statement would be refused.
    bool readsHeld() const { return source_ && source_->readersHeld_; }
    // How many times endReaders() has run on this connection (on a reader, on its
    // source): a read of many statements, one at a time, ends when it changes under it.
    int readersEnded() const { return source_ ? source_->readersEnded_ : readersEnded_; }

    // Sees the text of every statement prepared through exec(), scalar() and
    // prepare(), for the query-plan checks; empty to stop.
    using StatementObserver = std::function<void(const QString& sql)>;
    void setStatementObserver(StatementObserver observer) { observer_ = std::move(observer); }

  private:
    friend class Tx;
    friend class ShopDatabase;

    QSqlDatabase database() const;
    sqlite3* handle() const;
    // Makes sure a statement can run: refused (DbError) on a closed connection, or a
    // reader whose reads are held, before the driver is asked; a reader closed by
    // endReaders() opens again here.
    void readyForStatement() const;
    // Opens a reader's database, named already, with the settings of a reader.
    void openAsReader() const;

    // The checked path every public statement takes, and the unchecked one for the
    // connection's own transaction control.
    QSqlQuery prepareStatement(const QString& sql, bool checkReadOnly) const;
    QSqlQuery run(const QString& sql, const QVariantList& values, bool checkReadOnly) const;
    // Runs `sql` as run() does, through a kept statement where it can, and lets `read`
    // read its rows. The statement is finished afterwards, so it holds no read and is
    // free for the next run of the same text.
    void runKept(const QString& sql, const QVariantList& values,
                 const std::function<void(QSqlQuery&)>& read) const;
    // Runs a writing statement whose rows nobody reads (Tx's inserts and updates).
    void execute(const QString& sql, const QVariantList& values) const;
    // Whether `sql` ran before and is kept: its names were found then.
    bool keeps(const QString& sql) const { return kept_.count(sql) != 0; }
    void forgetKeptStatements() const;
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
    // A reader's writing connection, and a writing connection's readers.
    const Connection* source_ = nullptr;
    bool isReader_ = false;
    mutable QSet<Connection*> readers_;
    bool reading_ = false;
    // Set by endReaders() until resumeReaders(); the file whose background reads are held.
    bool readersHeld_ = false;
    QString heldFile_;
    int readersEnded_ = 0;
    mutable QHash<QString, QSet<QString>> columns_;
    // Statements prepared once and run again: the saves run the same few statements
    // (their inserts, updates and next numbers) every time, and preparing one costs
    // more than running it. Only scalar(), texts(), read() and Tx's writes use them,
    // since a query handed out by exec() could still be read when its text runs again.
    struct KeptStatement {
        QSqlQuery query;
        bool writes = false;  // refused outside a transaction
        bool inUse = false;   // its rows are being read
    };
    mutable std::unordered_map<QString, KeptStatement> kept_;
    mutable int inUse_ = 0;  // kept statements whose rows are being read
    StatementObserver observer_;
};
