// Another program on a shop's database: a plain SQLite connection in a process of its
// own, opened at once (it answers "open") and then driven one line at a time on stdin,
// each line answered on stdout:
//   read          the count of salespeople, or "error <code>"
//   begin         a read transaction that stays open: the count it reads, or "error <code>"
//   end           ends it: "ok" or "error <code>"
//   write <name>  a salesperson added, "ok" once committed, or "error <code>"
// It ends at the end of its input.
#include <sqlite3.h>

#include <iostream>
#include <string>

namespace {

std::string run(sqlite3* db, const char* sql, const std::string& value = {}) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK && !value.empty())
        sqlite3_bind_text(stmt, 1, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
    std::string answer = "ok";
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        answer = std::to_string(sqlite3_column_int(stmt, 0));
    else if (rc != SQLITE_DONE)
        answer = "error " + std::to_string(rc);
    sqlite3_finalize(stmt);
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 10000);
    std::cout << "open" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string answer;
        if (line == "read")
            answer = run(db, "SELECT count(*) FROM \"业务员\"");
        else if (line == "begin") {
            answer = run(db, "BEGIN");
            if (answer == "ok") answer = run(db, "SELECT count(*) FROM \"业务员\"");
        } else if (line == "end")
            answer = run(db, "COMMIT");
        else if (line.rfind("write ", 0) == 0)
            answer = run(db, "INSERT INTO \"业务员\" (\"业务员\") VALUES (?)", line.substr(6));
        else
            answer = "error unknown";
        std::cout << answer << std::endl;
    }
    sqlite3_close(db);
    return 0;
}
