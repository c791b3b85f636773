#include "platform/db/rowscan.h"

#include <malloc.h>
#include <sqlite3.h>

#include <QStringDecoder>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlitebinding.h"

namespace {

// Ids read in one statement: few enough that a stop waits for little, many enough that
// preparing and binding stay a small part of a page.
constexpr int kPage = 512;

// The cells of the page statement's current row from its column `first` on. Texts are
// turned into UTF-16 in `buffer`, which holds them until the next row: SQLite's own
// conversion allocates for each cell.
void readCells(sqlite3_stmt* statement, int first, std::vector<RawCell>& cells,
               std::vector<QChar>& buffer) {
    std::size_t textBytes = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const int column = first + int(c);
        RawCell& cell = cells[c];
        cell = RawCell();
        switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                cell.type = RawCell::Type::Integer;
                cell.integer = sqlite3_column_int64(statement, column);
                break;
            case SQLITE_FLOAT:
                cell.type = RawCell::Type::Real;
                cell.real = sqlite3_column_double(statement, column);
                break;
            case SQLITE_TEXT:
                cell.type = RawCell::Type::Text;
                // A UTF-8 text takes no more UTF-16 units than it has bytes.
                textBytes += std::size_t(sqlite3_column_bytes(statement, column));
                break;
            case SQLITE_BLOB: {
                cell.type = RawCell::Type::Blob;
                const auto* bytes =
                    static_cast<const char*>(sqlite3_column_blob(statement, column));
                cell.blob = QByteArrayView(bytes, sqlite3_column_bytes(statement, column));
                break;
            }
            default:
                break;
        }
    }
    if (textBytes == 0) return;
    if (buffer.size() < textBytes) buffer.resize(textBytes * 2);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QChar* out = buffer.data();
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (cells[c].type != RawCell::Type::Text) continue;
        const int column = first + int(c);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        QChar* end =
            utf8.appendToBuffer(out, QByteArrayView(text, sqlite3_column_bytes(statement, column)));
        cells[c].text = QStringView(out, end - out);
        out = end;
    }
}

}  // namespace

QVariant RawCell::toVariant() const {
    switch (type) {
        case Type::Integer:
            return QVariant(integer);
        case Type::Real:
            return QVariant(real);
        case Type::Text:
            return QVariant(text.toString());
        case Type::Blob:
            return QVariant(blob.toByteArray());
        case Type::Null:
            break;
    }
    // As the driver gives a NULL: a null text.
    return QVariant(QMetaType::fromType<QString>());
}

RowScan::RowScan(Source source, Test test, std::function<void()> changed)
    : source_(std::move(source)), test_(std::move(test)), changed_(std::move(changed)) {
    hold_ = std::make_unique<BackgroundRead::Holdable>(source_.file, [this] { halt(); });
    // A scan of a file whose reads are held ends at once, finding nothing.
    halted_ = BackgroundRead::readsHeld(source_.file);
    thread_ = std::thread(&RowScan::run, this);
}

RowScan::~RowScan() {
    hold_.reset();
    stop();
}

void RowScan::halt() {
    halted_ = true;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (db_) sqlite3_interrupt(db_);
    }
    more_.notify_all();
    // The thread ends once it has closed its connection and told the owner.
    if (thread_.joinable()) thread_.join();
}

void RowScan::add(Run run) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        runs_.push_back(std::move(run));
        state_.runsWaiting = runs_.size();
        told_ = false;
    }
    more_.notify_all();
}

void RowScan::end() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
    }
    more_.notify_all();
}

void RowScan::stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (db_) sqlite3_interrupt(db_);
    }
    more_.notify_all();
    thread_.join();
}

RowScan::State RowScan::state() {
    const std::lock_guard<std::mutex> lock(mutex_);
    told_ = false;
    return state_;
}

void RowScan::tell() {
    bool call = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        call = !told_;
        told_ = true;
    }
    if (call && changed_ && !stopping_) changed_();
}

void RowScan::run() {
    int found = -1;
    qint64 foundId = 0;
    QString error;
    while (!interrupted()) {
        Run next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            more_.wait(lock, [this] { return interrupted() || !runs_.empty() || ended_; });
            if (interrupted() || runs_.empty()) break;
            next = std::move(runs_.front());
            runs_.pop_front();
            state_.runsWaiting = runs_.size();
        }
        // The next run is asked for while this one is looked through.
        tell();
        try {
            found = scanRun(next);
        } catch (const QString& failed) {
            error = failed;
            break;
        }
        if (found >= 0) {
            const int at = found - next.first;
            foundId = at < int(next.ids.size()) ? next.ids.at(std::size_t(at)) : 0;
            break;
        }
    }
    if (page_) sqlite3_finalize(page_);
    page_ = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (db_) {
            sqlite3_close(db_);
            // The pages the scan read go back to the system with its thread.
            malloc_trim(0);
        }
        db_ = nullptr;
        state_.finished = true;
        state_.found = interrupted() ? -1 : found;
        state_.foundId = foundId;
        state_.error = interrupted() ? QString() : error;
        state_.stopped = halted_ && !stopping_;
        told_ = false;
    }
    tell();
}

int RowScan::scanRun(const Run& run) {
    for (int from = 0; from < run.count && !interrupted(); from += kPage) {
        const int found = scanPage(run, from, std::min(run.count, from + kPage));
        if (found >= 0) return run.first + found;
    }
    return -1;
}

int RowScan::scanPage(const Run& run, int from, int to) {
    // The rows given, in order; a row read may stand before the first of them that passes.
    int best = INT_MAX;
    bool toRead = false;
    for (int i = from; i < to; ++i) {
        const auto given = run.given.constFind(run.first + i);
        if (given != run.given.cend()) {
            if (!given->isEmpty() && test_.given(*given)) {
                best = i;
                break;
            }
        } else {
            toRead |= i < int(run.ids.size());
        }
    }
    if (!toRead) return best == INT_MAX ? -1 : best;
    if (!page_ && !open()) throw QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "out of memory");

    std::unordered_map<qint64, int> places;
    places.reserve(std::size_t(to - from));
    for (int i = from; i < std::min(to, best); ++i) {
        if (run.given.contains(run.first + i)) continue;
        const qint64 id = run.ids.at(std::size_t(i));
        places.emplace(id, i);
        sqlite3_bind_int64(page_, int(places.size()), id);
    }
    for (int p = int(places.size()) + 1; p <= kPage; ++p) sqlite3_bind_null(page_, p);
    const int columns = int(source_.columns.size());
    std::vector<RawCell> cells(static_cast<std::size_t>(columns));
    int step = SQLITE_ROW;
    while (!interrupted() && (step = sqlite3_step(page_)) == SQLITE_ROW) {
        const auto place = places.find(sqlite3_column_int64(page_, 0));
        // Rows come in the page's order: one past a row that passed is not looked at.
        if (place == places.end() || place->second >= best) continue;
        readCells(page_, 1, cells, texts_);
        if (test_.read(cells.data())) best = place->second;
    }
    // Each page is a read of its own.
    sqlite3_reset(page_);
    if (!interrupted() && step != SQLITE_DONE && step != SQLITE_ROW)
        throw QString::fromUtf8(sqlite3_errmsg(db_));
    return best == INT_MAX ? -1 : best;
}

bool RowScan::open() {
    sqlite3* db = nullptr;
    const QByteArray file = source_.file.toUtf8();
    const int opened =
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        db_ = db;
    }
    if (opened != SQLITE_OK) return false;
    sqlite3_busy_timeout(db, 5000);
    QStringList read{QStringLiteral("\"listed\".") + quoteIdentifier(source_.idColumn)};
    for (const QString& column : source_.columns)
        read << QStringLiteral("\"listed\".") + quoteIdentifier(column);
    QStringList places;
    for (int i = 0; i < kPage; ++i) places << QStringLiteral("(?)");
    // As a page of the list is read: the page's ids first, each row found by its key.
    const QByteArray sql =
        QStringLiteral(
            "SELECT %1 FROM (VALUES %2) AS \"page\" CROSS JOIN (%3) AS \"listed\" ON "
            "\"listed\".%4 = \"page\".\"column1\"")
            .arg(read.join(QLatin1Char(',')), places.join(QLatin1Char(',')), source_.select,
                 quoteIdentifier(source_.idColumn))
            .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &page_, nullptr) != SQLITE_OK)
        return false;
    for (int i = 0; i < source_.values.size(); ++i)
        if (bindSqliteValue(page_, kPage + i + 1, source_.values.at(i)) != SQLITE_OK) return false;
    return true;
}
