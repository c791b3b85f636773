#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class Connection;
class ShopPaths;
class Tx;
struct sqlite3;

// Opens the shop's database for the whole run. A new shop (no database and no
// backups) gets a fresh database, seeded by the caller; anything else that is not
// an intact database of this program, or one that another program holds, is refused
// with ShopDatabase::Refused and left untouched.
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

    bool createdNewShop() const { return created_; }

    // Checks that a file is an intact database of this program, without changing it
    // and without creating any file beside it.
    static bool isShopDatabaseFile(const QString& file, QString* reason = nullptr);

    // Opens a file for reading only, as sqlite3_open_v2() does, creating nothing
    // beside it. The caller closes *db whatever the result.
    static int openReadOnly(const QString& file, sqlite3** db);

    // Sets the connection options every session of the program runs with.
    static void applyPragmas(Connection& connection);

  private:
    void createNewShop(const Seeder& seed);
    void openExisting();

    Connection& connection_;
    const ShopPaths& paths_;
    std::unique_ptr<QLockFile> lock_;
    bool created_ = false;
};
