#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "platform/books/shopbooks.h"
#include "platform/db/dberror.h"
#include "platform/db/dm1.h"
#include "platform/db/shopdatabase.h"
#include "platform/db/tx.h"
#include "platform/ini/programsettings.h"
#include "platform/sys/clock.h"
#include "platform/sys/desktop.h"
#include "platform/sys/shoppaths.h"
#include "shell/common/context.h"
#include "shell/common/session.h"
#include "shell/common/shopevents.h"
#include "support/scripteddialogs.h"
#include "support/scriptedprompt.h"

// Fails the test on any shop notice sent while a transaction is open: a window that
// follows it would read rows that may yet roll back.
class NoticeWatch : public QObject {
    Q_OBJECT
  public:
    NoticeWatch(ShopEvents& events, std::function<bool()> inTransaction);

  private slots:
    void sent();

  private:
    std::function<bool()> inTransaction_;
};

// A fresh shop for one test: a temporary shop folder (also $LAUNDRYSHOP_HOME) with a
// documents folder of its own inside, a new database seeded as at a first start, a
// scripted prompt and scripted parameter dialogs, a fixed clock, a recording desktop,
// the cross-form notices (none may go out inside a transaction), and the administrator
// logged in.
class TempShop {
  public:
    explicit TempShop(bool openDatabase = true);
    ~TempShop();

    // Opens the database (when the constructor was told not to).
    void open();

    QTemporaryDir dir;
    ShopPaths paths;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<ShopDatabase> database;
    ScriptedPrompt prompt;
    FixedClock clock;
    RecordingDesktop desktop;
    std::unique_ptr<ProgramSettings> settings;
    Session session;
    ScriptedDialogs dialogs;
    ShopEvents events;
    std::unique_ptr<NoticeWatch> notices;
    std::unique_ptr<Context> context;

    Connection& db() { return dm->ADOConnection1(); }
    // Runs one statement of a test's set-up in a transaction of its own.
    void write(const QString& sql, const QVariantList& values = {});
    // Rows of a table, for checks.
    int count(const QString& table);
    // Deletes every row of the tables, for tests that start from empty catalogues.
    void emptyTables(const QStringList& tables);
    // The catalogues a new shop is seeded with.
    static QStringList catalogueTables();

    // A money fixture keeps the books: the figures its seeding left are taken as opening
    // balances, checked and taken again around every write(), and checked when the shop
    // closes, so the test fails when a save moved a balance, points, stock, a tag or a
    // walk-in pair without its journal.
    void keepBooks();
    void checkBooks();

  private:
    std::optional<ShopBooks::Baseline> books_;
};

// A shop whose tag pool starts empty, for tests that count and number tags.
class EmptyTagPoolShop : public TempShop {
  public:
    EmptyTagPoolShop() { emptyTables({QStringLiteral("鞋牌")}); }
};
