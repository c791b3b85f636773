#include "platform/db/backgroundread.h"

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "platform/db/sqlitebinding.h"

namespace {

// After the first batch, rows are handed over in batches four times larger each time, up
// to this many: a step just past the rows known waits for few of them, and a long read
// wakes the window's thread seldom.
constexpr std::size_t kLargestBatch = 16384;

}  // namespace

BackgroundRead::BackgroundRead(QString file, std::size_t firstBatch)
    : file_(std::move(file)), firstBatch_(firstBatch) {}

BackgroundRead::~BackgroundRead() { stop(); }

void BackgroundRead::start(const QString& select, const QVariantList& values, int kept,
                           std::function<void()> arrived) {
    stop();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.clear();
        told_ = false;
        finished_ = false;
        error_.clear();
        notIntegers_ = false;
    }
    arrived_ = std::move(arrived);
    stopping_ = false;
    thread_ = std::thread(&BackgroundRead::run, this, select.toUtf8(), values, kept);
}

void BackgroundRead::stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (db_) sqlite3_interrupt(db_);
    }
    thread_.join();
}

BackgroundRead::Batch BackgroundRead::take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    Batch batch;
    batch.values.swap(waiting_);
    batch.finished = finished_;
    batch.error = error_;
    batch.notIntegers = notIntegers_;
    told_ = false;
    return batch;
}

bool BackgroundRead::waitFor(std::size_t count, int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [&] { return finished_ || waiting_.size() / columns_ >= count; });
}

void BackgroundRead::run(const QByteArray& select, const QVariantList& values, int kept) {
    sqlite3* db = nullptr;
    const QByteArray file = file_.toUtf8();
    QString error;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        std::vector<qint64> none;
        hand(none, true, error);
        return;
    }
    sqlite3_busy_timeout(db, 5000);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        db_ = db;
    }
    const bool read = readRows(db, select, values, kept);
    if (!read) error = QString::fromUtf8(sqlite3_errmsg(db));
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        db_ = nullptr;
    }
    sqlite3_close(db);
    // The pages SQLite used to order the rows go back to the system: this thread's
    // allocations would otherwise stay with the process after it ends.
    malloc_trim(0);
    std::vector<qint64> none;
    hand(none, true, read ? QString() : error);
}

bool BackgroundRead::readRows(sqlite3* db, const QByteArray& select, const QVariantList& values,
                              int kept) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, select.constData(), int(select.size()), &statement, nullptr) !=
        SQLITE_OK)
        return false;
    const int count = std::max(1, sqlite3_column_count(statement));
    const int columns = kept > 0 ? std::min(kept, count) : count;
    columns_ = columns;
    bool ok = true;
    for (int i = 0; i < values.size() && ok; ++i)
        ok = bindSqliteValue(statement, i + 1, values.at(i)) == SQLITE_OK;
    std::vector<qint64> read;
    bool notIntegers = false;
    std::size_t next = firstBatch_ * std::size_t(columns);
    int step = SQLITE_ROW;
    while (ok && !stopping_ && (step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(statement, c);
            notIntegers |= type != SQLITE_INTEGER && type != SQLITE_NULL;
            read.push_back(sqlite3_column_int64(statement, c));
        }
        if (read.size() >= next) {
            hand(read, false);
            next = std::min(next * 4, kLargestBatch * std::size_t(columns));
        }
    }
    ok = ok && (stopping_ || step == SQLITE_DONE);
    sqlite3_finalize(statement);
    if (notIntegers) {
        const std::lock_guard<std::mutex> lock(mutex_);
        notIntegers_ = true;
    }
    if (ok && !read.empty()) hand(read, false);
    return ok;
}

void BackgroundRead::hand(std::vector<qint64>& values, bool finished, const QString& error) {
    bool tell = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (waiting_.empty())
            waiting_.swap(values);
        else
            waiting_.insert(waiting_.end(), values.begin(), values.end());
        values.clear();
        if (finished) {
            finished_ = true;
            error_ = stopping_ ? QString() : error;
        }
        tell = !told_ && (!waiting_.empty() || finished);
        if (tell) told_ = true;
    }
    changed_.notify_all();
    if (tell && arrived_ && !stopping_) arrived_();
}
