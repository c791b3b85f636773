#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

// A raw sqlite3 handle on a shop database file, for the bulk fill of the generator
// and for the floors of the benchmarks: what the same rows cost without the
// program's layers. Throws std::runtime_error with SQLite's text.
class RawDatabase {
  public:
    explicit RawDatabase(const std::string& file);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    sqlite3* handle() const { return db_; }

    // Runs statements that return nothing (several may be separated by ";").
    void exec(std::string_view sql);
    // First column of the first row as an integer (0 when there is no row).
    std::int64_t integer(std::string_view sql);
    std::string text(std::string_view sql);

    // The connection options every session of the program runs with.
    void applyProgramPragmas();

  private:
    sqlite3* db_ = nullptr;
};
