#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class ShopPaths;
class Tx;
struct sqlite3;

// Opens the shop's database for the whole run. A new shop (no database and no
// backups) gets a fresh database, seeded by the caller; anything else that is not
// an intact database of this program, or one that another program holds, is refused
// with ShopDatabase::Refused and left untouched.
//
// Every start checks the header, application id and version. The full page check
// (quick_check), which reads the whole file, runs only when the file is not exactly
// as the program left it at its last clean close: a close seals the file's size,
// times and inode beside it, and a start consumes the seal, so a crash, a copy or
// any change made to the file behind the program's back brings the full check back.
class ShopDatabase {
  public:
    struct Refused {
        QString reason;
    };
    using Seeder = std::function<void(Tx&)>;

    ShopDatabase(Connection& connection, const ShopPaths& paths);
    ~ShopDatabase();

    // Throws Refused.
    void open(const Seeder& seedNewShop);
    // Called every few milliseconds while open() brings an older database to the
    // current version.
    void whileUpgrading(std::function<void()> working) { upgrading_ = std::move(working); }

    bool createdNewShop() const { return created_; }

    // Closes the connection, seals the file as cleanly closed and lets it go.
    void close();

    enum class Check { Full, HeaderOnly };
    // Checks that a file is an intact database of this program, without changing it
    // and without creating any file beside it. HeaderOnly skips the page check.
    static bool isShopDatabaseFile(const QString& file, QString* reason = nullptr,
                                   Check check = Check::Full);

    // Walks every page of the database open on `db` (quick_check): nothing when all
    // is well, else why not, in the operator's words.
    static std::optional<QString> pageDamage(sqlite3* db);

    // The file beside the database that marks it as left by a clean close.
    static QString sealFile(const QString& databaseFile);

    // Opens a file for reading only, as sqlite3_open_v2() does, creating nothing
    // beside it. The caller closes *db whatever the result.
    static int openReadOnly(const QString& file, sqlite3** db);

    // Sets the connection options every session of the program runs with.
    static void applyPragmas(Connection& connection);

  private:
    void createNewShop(const Seeder& seed);
    // What keeps the database folder from being written, when something does; else
    // the database's own error.
    QString writeProblemOr(const QString& error) const;
    void openExisting();
    // Whether the seal beside the file matches it as it is now.
    static bool sealMatches(const QString& file);
    void writeSeal(const QString& file) const;

    Connection& connection_;
    const ShopPaths& paths_;
    std::unique_ptr<QLockFile> lock_;
    bool created_ = false;
    std::function<void()> upgrading_;
};
