#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/db/backgroundread.h"

struct sqlite3;
struct sqlite3_stmt;

// One cell of a row as SQLite holds it, read on a raw handle without a copy; toVariant()
// gives the value Qt's SQLite driver would have given for it.
struct RawCell {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QStringView text;
    QByteArrayView blob;
    QVariant toVariant() const;
};

// Looks through a list's set in the set's order, on a thread of its own, for the first
// row that passes a test, while the window goes on. The window's thread hands the set in
// runs as it knows them: the set's ids at their places, with the rows the grid has read
// given as it read them, or rows given whole (a set read whole). A row given is tested as
// given; the others are read by their ids, a page at a time, on a read-only connection
// of its own opened for the scan, each page a read of its own, so that no read stays
// open across the scan. A row not found by its id is gone since the query and is passed
// over.
class RowScan {
  public:
    struct Source {
        QString file;    // the database file
        QString select;  // the set's statement, "?" placeholders for `values`
        QVariantList values;
        QString idColumn;     // its column of ids
        QStringList columns;  // the columns a row read by its id is tested on
    };
    struct Test {
        // A row as the list's model holds it, every column of the statement.
        std::function<bool(const QVariantList& row)> given;
        // The cells of `Source::columns` of a row read by its id, in that order.
        std::function<bool(const RawCell* cells)> read;
    };
    // The places [first, first + count) of the set: `ids` (empty for rows given whole)
    // and the rows given, by place; a place with neither, or given empty (a row found
    // gone), is passed over.
    struct Run {
        int first = 0;
        int count = 0;
        std::vector<qint64> ids;
        QHash<int, QVariantList> given;
    };

    // `changed` is called on the scan's thread when the runs handed in run low and when
    // the scan ends; it must only post to the window's thread.
    RowScan(Source source, Test test, std::function<void()> changed);
    // Stops the scan.
    ~RowScan();
    RowScan(const RowScan&) = delete;
    RowScan& operator=(const RowScan&) = delete;

    // Hands in the next run; end() says no run follows.
    void add(Run run);
    void end();
    // Interrupts the scan and waits for its thread: a page being read is given up.
    void stop();

    struct State {
        bool finished = false;
        int found = -1;  // the place of the first row that passed, -1 when none did
        qint64 foundId = 0;
        QString error;                // the database's words when a read failed
        std::size_t runsWaiting = 0;  // runs handed in and not yet looked through
        // The file's reads were held (a backup, a restore) before the scan's end: it
        // found nothing, and its owner hears no more of it.
        bool stopped = false;
    };
    State state();

  private:
    void run();
    // The first place of `run` whose row passes, -1 when none does.
    int scanRun(const Run& run);
    // The first place in [from, to) of `run`, reading the rows not given by their ids.
    int scanPage(const Run& run, int from, int to);
    bool open();
    void tell();
    // Stops the scan from outside its owner (the file's reads held): the owner is told.
    void halt();
    bool interrupted() const { return stopping_ || halted_; }

    const Source source_;
    const Test test_;
    const std::function<void()> changed_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};  // by the owner: it is told nothing
    std::atomic<bool> halted_{false};    // by the file's reads held
    // Lasts while the scan does: registered before its thread starts, gone before the
    // members its halt uses.
    std::unique_ptr<BackgroundRead::Holdable> hold_;

    // The scan's own, on its thread.
    sqlite3_stmt* page_ = nullptr;
    std::vector<QChar> texts_;  // the texts of the row being tested

    std::mutex mutex_;
    std::condition_variable more_;
    sqlite3* db_ = nullptr;  // guarded by mutex_ for stop()'s interrupt
    std::deque<Run> runs_;
    bool ended_ = false;
    bool told_ = false;
    State state_;
};
