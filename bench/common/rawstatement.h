#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

// One prepared statement on a raw sqlite3 handle, reused row after row: bind by
// position, step, and it resets itself for the next row. Throws std::runtime_error
// with SQLite's text when a step fails.
class RawStatement {
  public:
    RawStatement(sqlite3* db, std::string_view sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    RawStatement& bind(int index, std::string_view text);
    RawStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    RawStatement& bind(int index, const std::string& text) {
        return bind(index, std::string_view(text));
    }
    RawStatement& bind(int index, std::int64_t value);
    RawStatement& bind(int index, int value) { return bind(index, std::int64_t{value}); }
    RawStatement& bind(int index, double value);
    RawStatement& bindNull(int index);

    // Runs a statement that returns no rows, then resets it and clears its values.
    void run();
    // Steps once; true while a row is there.
    bool step();
    void reset();

    std::int64_t integer(int column) const;
    double number(int column) const;
    std::string text(int column) const;
    // The length in bytes of a text, read as UTF-8 where it stands, without a copy.
    int textBytes(int column) const;
    bool isNull(int column) const;
    int columnCount() const { return sqlite3_column_count(stmt_); }
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int columnType(int column) const { return sqlite3_column_type(stmt_, column); }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};
