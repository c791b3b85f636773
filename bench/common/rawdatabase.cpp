/*
 * Wraps one sqlite3 connection opened read-write on an existing file; the flags lack
 * SQLITE_OPEN_CREATE, so a missing file fails to open. SQL runs either directly through
 * sqlite3_exec or, for single values, through a RawStatement prepared on the same handle, and
 * every failure becomes a std::runtime_error carrying SQLite's message.
 */
#include "rawdatabase.h"

#include <stdexcept>

#include "rawstatement.h"

RawDatabase::RawDatabase(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can leave a handle even when it fails, so its message is read before the
        // close; with no handle, a fixed text is used.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        throw std::runtime_error(why + ": " + file);
    }
    // Waits up to 5000 ms on a locked database rather than failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
}

RawDatabase::~RawDatabase() { sqlite3_close_v2(db_); }

void RawDatabase::exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "error";
        sqlite3_free(error);
        throw std::runtime_error(why + " in " + text);
    }
}

std::int64_t RawDatabase::integer(std::string_view sql) {
    RawStatement statement(db_, sql);
    // A query that yields no row gives 0, the same as a count of zero.
    return statement.step() ? statement.integer(0) : 0;
}

std::string RawDatabase::text(std::string_view sql) {
    RawStatement statement(db_, sql);
    return statement.step() ? statement.text(0) : std::string();
}

void RawDatabase::applyProgramPragmas() {
    exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA busy_timeout = 5000");
}
