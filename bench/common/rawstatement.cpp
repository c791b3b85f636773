/*
 * Holds one sqlite3_stmt prepared on a borrowed sqlite3 handle, which must outlive it. Binds take
 * 1-based positions and return the statement so calls can chain. run executes a statement that
 * returns no rows and resets it; step walks a query's rows. The column readers read the row that
 * the last step left current.
 */
#include "rawstatement.h"

#include <stdexcept>

RawStatement::RawStatement(sqlite3* db, std::string_view sql) : db_(db) {
    // The explicit length lets sql be a view that is not null-terminated.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + std::string(sql));
}

RawStatement::~RawStatement() { sqlite3_finalize(stmt_); }

RawStatement& RawStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the viewed characters need not outlive this
    // call.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

RawStatement& RawStatement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

RawStatement& RawStatement::bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

RawStatement& RawStatement::bindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

void RawStatement::run() {
    const int rc = sqlite3_step(stmt_);
    // The reset comes before the check and also clears the values, so the statement is ready for
    // the next row even after a failed step.
    reset();
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db_));
}

bool RawStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    return false;
}

void RawStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t RawStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double RawStatement::number(int column) const { return sqlite3_column_double(stmt_, column); }

std::string RawStatement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // sqlite3_column_text returns null for a NULL value; taking the byte count keeps any zero
    // bytes inside the text.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

int RawStatement::textBytes(int column) const {
    // Calling sqlite3_column_text first converts the value to UTF-8 text, so sqlite3_column_bytes
    // counts the bytes of that form.
    return sqlite3_column_text(stmt_, column) ? sqlite3_column_bytes(stmt_, column) : 0;
}

bool RawStatement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
