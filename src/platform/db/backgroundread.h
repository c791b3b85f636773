#pragma once

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;

// Runs one reading statement whose columns are integers on a thread of its own: the ids
// of a list's set in its order, or a footer's count and sums in whole millionths. One
// statement is one read of the database from its first row to its last, however long
// SQLite takes to order or add up the rows, while the window goes on painting. The
// values come in batches, the first as soon as a page of rows is read. The statement
// runs on a read-only connection of its own, opened on the file for each read and closed
// after it, so that no read is held once the rows are known.
//
// Every read of a file can be stopped from outside its owner (holdReads), when the file
// is to be copied or written over: no connection of a read is then left open on it. The
// owner hears of it as of any end of its read, with the rows read until then.
class BackgroundRead {
  public:
    // `file` is the database file. `firstBatch` is the number of rows handed over on
    // their own, ahead of the rest.
    BackgroundRead(QString file, std::size_t firstBatch);
    // Stops a read still running.
    ~BackgroundRead();
    BackgroundRead(const BackgroundRead&) = delete;
    BackgroundRead& operator=(const BackgroundRead&) = delete;

    // Starts reading the rows of `select` (integers, NULL as 0) with `values` bound in
    // turn, their first `kept` columns (every column with -1). `arrived` is called on the
    // reading thread when rows come to wait where none waited, and when the read ends;
    // it must only post to the window's thread.
    void start(const QString& select, const QVariantList& values, int kept,
               std::function<void()> arrived);
    // Interrupts the read and waits for its thread.
    void stop();

    // Stops every read of the database in `file` and waits until each has closed its
    // connection; every read of it started later ends at once, with no rows, until
    // resumeReads(). A read stopped so ends as any read ends (`arrived` is called, the
    // batch is finished and `stopped`). Holds of one file are counted: the reads run
    // again once each hold is resumed. Called on the thread that owns the reads.
    static void holdReads(const QString& file);
    static void resumeReads(const QString& file);
    // Whether the reads of `file` are held now.
    static bool readsHeld(const QString& file);

    // A read of another kind that keeps a connection of its own on a file while it lasts
    // (a search through a list's rows), held with the file's other reads: holdReads()
    // calls `halt`, which must return once the read's connection is closed, its owner
    // told as at any end of the read. Registered for the life of this object.
    class Holdable {
      public:
        Holdable(const QString& file, std::function<void()> halt);
        ~Holdable();
        Holdable(const Holdable&) = delete;
        Holdable& operator=(const Holdable&) = delete;

      private:
        friend class BackgroundRead;
        const QString fileKey_;
        const std::function<void()> halt_;
    };

    struct Batch {
        // The rows' values, a row after another.
        std::vector<qint64> values;
        // No further rows will come.
        bool finished = false;
        // A value was no integer (nor NULL), and was read as one all the same.
        bool notIntegers = false;
        // The database's words when the read failed.
        QString error;
        // The read was stopped by holdReads() before its last row: the rows handed
        // over are the first of the set only.
        bool stopped = false;
    };
    // The rows read since the last take, and whether the read has ended.
    Batch take();
    // Blocks until at least `count` rows wait or the read has ended, or `milliseconds`
    // have passed; true unless the time ran out.
    bool waitFor(std::size_t count, int milliseconds);
    // The columns kept of each row, once the first batch has come.
    int columns() const { return columns_; }

  private:
    struct Registry;
    static Registry& registry();
    // Stops the read from outside its owner: the owner is told as at the read's end.
    void halt();
    bool interrupted() const { return stopping_ || halted_; }
    void run(const QByteArray& select, const QVariantList& values, int kept);
    // Reads the rows; `complete` when the last was read.
    bool readRows(sqlite3* db, const QByteArray& select, const QVariantList& values, int kept,
                  bool& complete);
    void hand(std::vector<qint64>& values, bool finished, const QString& error = {},
              bool stopped = false);

    const QString file_;
    const QString fileKey_;  // the file's path as holds name it
    const std::size_t firstBatch_;
    std::thread thread_;
    std::function<void()> arrived_;
    std::atomic<bool> stopping_{false};  // by the owner: it is told nothing
    std::atomic<bool> halted_{false};    // by holdReads()
    std::atomic<int> columns_{1};

    std::mutex mutex_;
    std::condition_variable changed_;
    sqlite3* db_ = nullptr;  // while a read runs; guarded by mutex_ for stop()'s interrupt
    std::vector<qint64> waiting_;
    bool told_ = false;  // `arrived` was called for the rows waiting
    bool finished_ = true;
    QString error_;
    bool notIntegers_ = false;
    bool stopped_ = false;
};
