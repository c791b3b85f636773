#include "platform/db/backgroundread.h"

#include <malloc.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <utility>

#include "platform/db/sqlitebinding.h"

namespace {

// After the first batch, rows are handed over in batches four times larger each time, up
// to this many: a step just past the rows known waits for few of them, and a long read
// wakes the window's thread seldom.
constexpr std::size_t kLargestBatch = 16384;
// Virtual machine instructions between two looks at whether the read is to stop: an
// interrupt that comes just before a statement starts stepping would be lost.
constexpr int kInstructionsBetweenChecks = 1000;

// One name for a file however it was given (relative, through a link).
QString pathKey(const QString& file) {
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

// Every read there is, and the files whose reads are held.
struct BackgroundRead::Registry {
    std::mutex mutex;
    std::vector<BackgroundRead*> reads;
    std::vector<Holdable*> others;
    QHash<QString, int> holds;
};

BackgroundRead::Registry& BackgroundRead::registry() {
    static Registry registry;
    return registry;
}

BackgroundRead::BackgroundRead(QString file, std::size_t firstBatch)
    : file_(std::move(file)), fileKey_(pathKey(file_)), firstBatch_(firstBatch) {
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.reads.push_back(this);
}

BackgroundRead::~BackgroundRead() {
    stop();
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.reads.erase(std::find(r.reads.begin(), r.reads.end(), this));
}

void BackgroundRead::holdReads(const QString& file) {
    const QString key = pathKey(file);
    Registry& r = registry();
    // Under the lock until every read is stopped: no read of the file starts meanwhile.
    const std::lock_guard<std::mutex> lock(r.mutex);
    ++r.holds[key];
    for (BackgroundRead* read : r.reads)
        if (read->fileKey_ == key) read->halt();
    for (Holdable* other : r.others)
        if (other->fileKey_ == key) other->halt_();
}

bool BackgroundRead::readsHeld(const QString& file) {
    const QString key = pathKey(file);
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    return r.holds.value(key) > 0;
}

BackgroundRead::Holdable::Holdable(const QString& file, std::function<void()> halt)
    : fileKey_(pathKey(file)), halt_(std::move(halt)) {
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.others.push_back(this);
}

BackgroundRead::Holdable::~Holdable() {
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.others.erase(std::find(r.others.begin(), r.others.end(), this));
}

void BackgroundRead::resumeReads(const QString& file) {
    const QString key = pathKey(file);
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    const auto held = r.holds.find(key);
    if (held != r.holds.end() && --*held <= 0) r.holds.erase(held);
}

void BackgroundRead::halt() {
    halted_ = true;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (db_) sqlite3_interrupt(db_);
    }
    // The thread ends once it has closed its connection and told the owner.
    if (thread_.joinable()) thread_.join();
}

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
        stopped_ = false;
    }
    arrived_ = std::move(arrived);
    stopping_ = false;
    Registry& r = registry();
    // A read of a held file ends at once; one started before the hold is stopped by it.
    const std::lock_guard<std::mutex> lock(r.mutex);
    halted_ = r.holds.value(fileKey_) > 0;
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
    batch.stopped = stopped_;
    told_ = false;
    return batch;
}

bool BackgroundRead::waitFor(std::size_t count, int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [&] { return finished_ || waiting_.size() / columns_ >= count; });
}

void BackgroundRead::run(const QByteArray& select, const QVariantList& values, int kept) {
    std::vector<qint64> none;
    if (halted_) {
        hand(none, true, {}, true);
        return;
    }
    sqlite3* db = nullptr;
    const QByteArray file = file_.toUtf8();
    QString error;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        hand(none, true, error, halted_);
        return;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_progress_handler(
        db, kInstructionsBetweenChecks,
        [](void* read) { return static_cast<BackgroundRead*>(read)->interrupted() ? 1 : 0; }, this);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        db_ = db;
    }
    bool complete = false;
    const bool read = readRows(db, select, values, kept, complete);
    if (!read) error = QString::fromUtf8(sqlite3_errmsg(db));
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        db_ = nullptr;
    }
    sqlite3_close(db);
    // The pages SQLite used to order the rows go back to the system: this thread's
    // allocations would otherwise stay with the process after it ends.
    malloc_trim(0);
    hand(none, true, read ? QString() : error, halted_ && !complete);
}

bool BackgroundRead::readRows(sqlite3* db, const QByteArray& select, const QVariantList& values,
                              int kept, bool& complete) {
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
    while (ok && !interrupted() && (step = sqlite3_step(statement)) == SQLITE_ROW) {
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
    complete = ok && step == SQLITE_DONE;
    ok = ok && (interrupted() || step == SQLITE_DONE);
    sqlite3_finalize(statement);
    if (notIntegers) {
        const std::lock_guard<std::mutex> lock(mutex_);
        notIntegers_ = true;
    }
    if (ok && !read.empty()) hand(read, false);
    return ok;
}

void BackgroundRead::hand(std::vector<qint64>& values, bool finished, const QString& error,
                          bool stopped) {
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
            error_ = interrupted() ? QString() : error;
            stopped_ = stopped;
        }
        tell = !told_ && (!waiting_.empty() || finished);
        if (tell) told_ = true;
    }
    changed_.notify_all();
    if (tell && arrived_ && !stopping_) arrived_();
}
