#include "platform/db/databasehold.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "support/tempshop.h"

namespace {

// A connection of another program's on the database file: what one statement gives.
int readAsAnotherProgram(const QString& file, sqlite3** keep = nullptr) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM \"业务员\"", nullptr, nullptr, nullptr);
    if (keep)
        *keep = db;
    else
        sqlite3_close(db);
    return rc;
}

bool logBeside(const QString& file) {
    return QFileInfo::exists(file + QStringLiteral("-wal")) ||
           QFileInfo::exists(file + QStringLiteral("-shm"));
}

}  // namespace

// Held, the closed database keeps every other opener out before it can leave a log
// beside the file; let go, it opens as before. An open connection keeps it from being
// held at all.
TEST(DatabaseHold, KeepsOtherOpenersOutOfAClosedDatabaseOnly) {
    TempShop shop;
    const QString file = shop.paths.databaseFile();
    shop.database.reset();
    ASSERT_FALSE(logBeside(file));
    {
        const DatabaseHold hold(file);
        ASSERT_TRUE(hold.held());
        EXPECT_EQ(readAsAnotherProgram(file), SQLITE_BUSY);
        EXPECT_FALSE(logBeside(file));
    }
    EXPECT_EQ(readAsAnotherProgram(file), SQLITE_OK);

    sqlite3* other = nullptr;
    ASSERT_EQ(readAsAnotherProgram(file, &other), SQLITE_OK);
    EXPECT_FALSE(DatabaseHold(file).held());
    sqlite3_close(other);
    EXPECT_TRUE(DatabaseHold(file).held());
    EXPECT_FALSE(DatabaseHold(file + QStringLiteral(".missing")).held());
}
