/*
 * Tests for the shop's backup and restore: the backup of the day written at close, the reminder
 * that may follow it, manual copies saved under a chosen name, the log of failed backups, and
 * restores that must refuse unfit files or write over a database other connections still hold.
 * Each test builds its own TempShop and queues the scripted prompt's answers before the call that
 * asks for them, in the order they will be asked. The helpers above the tests compare databases by
 * their dumped rows, act on modal dialogs once they are visible, and list files a backup or
 * restore might leave behind.
 */
#include "shell/maintenance/shopbackup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <functional>

#include "platform/db/databasebackup.h"
#include "platform/ui/progresswindow.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "shell/maintenance/beifentishifrm.h"
#include "shopfixture.h"

namespace {

// First line of every restore error box; the refusal test expects it unchanged, with the reason on
// a second line.
const QString kRestoreFailed = QStringLiteral("恢复数据失败，请重新打开软件再次恢复！");

// Adds one salesperson row through execOrFail, which makes the live database differ from a backup
// taken earlier.
void addSalesperson(Connection& db, const QString& name) {
    execOrFail(db, QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {name});
}

// WriteOnly truncates an existing file. A failed ASSERT here returns from this helper only, so the
// calling test goes on and fails later.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The rows of a database file, read through a connection of its own.
QStringList dumpFile(const QString& file) {
    // Each call takes a fresh connection name from this counter, so no two dumps share a name.
    static int serial = 0;
    QStringList rows;
    {
        // The braces end the connection's life before the rows are returned, so the dump holds
        // nothing open on the file afterwards.
        Connection other(QStringLiteral("dump%1").arg(++serial));
        other.open(file);
        rows = dumpDatabase(other);
    }
    return rows;
}

// Runs `action` once `widget` is on screen (a modal dialog that is about to be shown).
void whenShown(QWidget* widget, std::function<void()> action) {
    // A modal dialog blocks the caller in its own event loop, so a timer parented to the widget
    // polls every 5 ms from inside that loop and goes away with the widget.
    auto* poll = new QTimer(widget);
    QObject::connect(poll, &QTimer::timeout, widget, [widget, poll, action] {
        // Not yet on screen: wait for the next tick.
        if (!widget->isVisible()) return;
        // The timer is removed at the first tick that finds the widget visible, so polling ends
        // there.
        poll->deleteLater();
        action();
    });
    poll->start(5);
}

// The progress windows on screen.
QStringList progressOnScreen() {
    // Keeps the doing() text of each visible ProgressWindow among the top-level widgets. An empty
    // list means none is on screen.
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<ProgressWindow*>(top); window && window->isVisible())
            texts.append(window->doing());
    return texts;
}

QStringList backupFolderFiles(TempShop& shop) {
    // QDir::Hidden also counts hidden files, so a temporary file left by a backup would make the
    // list longer than the single expected name.
    return QDir(shop.paths.backupFolder()).entryList(QDir::Files | QDir::Hidden);
}

// Copies of the database left under a temporary name beside it.
QStringList copiesBesideTheDatabase(TempShop& shop) {
    // The pattern is the database file name, the partial-copy suffix, and six single-character
    // wildcards. Any match is a copy a restore left behind.
    const QFileInfo database(shop.paths.databaseFile());
    return QDir(database.path())
        .entryList({database.fileName() + QStringLiteral(".laundryshop-partial-??????")},
                   QDir::Files | QDir::Hidden);
}

// A connection of its own on a shop's database file, as another part of the program
// could hold one.
class OtherConnection {
  public:
    // Opens the file with sqlite3 directly rather than through the program's Connection, so the
    // program cannot close it. Failures are reported with EXPECT because a constructor cannot use
    // a fatal assertion.
    explicit OtherConnection(const QString& file) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db_), SQLITE_OK);
    }
    ~OtherConnection() { sqlite3_close(db_); }

    void exec(const char* sql) {
        // No callback is passed, so result rows are dropped. The SQL text is added to the failure
        // message.
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    int salespeopleNamed(const char* name) {
        sqlite3_stmt* stmt = nullptr;
        // SQLITE_STATIC means the bound text is not copied, so name must stay valid until the
        // statement is finalized; the callers pass string literals.
        sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM \"业务员\" WHERE \"业务员\" = ?", -1, &stmt,
                           nullptr);
        sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
        // Returns -1 when the step yields no row, which no real count produces.
        const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    }

  private:
    // Owned handle, closed in the destructor.
    sqlite3* db_ = nullptr;
};

// The file's inode: a rename over it gives the name another.
ino_t inodeOf(const QString& file) {
    struct stat st {};
    // Returns 0 when stat fails. Tests compare the inode before and after to tell a file written
    // in place from one renamed over the name.
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

// Three OK answers for the three confirmations that come before the file dialog, then the file to
// restore from. The restore command test shows a Cancel at the third question stops the command.
void answerRestore(ScriptedPrompt& prompt, const QString& file) {
    prompt.answerOk();
    prompt.answerOk();
    prompt.answerOk();
    prompt.answerFile(file);
}

}  // namespace

// The key is set to 否 in memory only (no save()), and the callback fails the test if atClose asks
// for the reminder anyway.
TEST(ShopBackup, TheDailyBackupIsAnIntactCopyThatALaterCloseReplaces) {
    TempShop shop;
    shop.settings->setText(ShopBackup::kReminderKey, QStringLiteral("否"));
    addSalesperson(shop.db(), QStringLiteral("王五"));
    ShopBackup backup(*shop.context);
    backup.atClose([]() -> QString {
        ADD_FAILURE() << "reminder shown although 备份提示 is 否";
        return {};
    });

    const QString file = shop.paths.backupFolder() + QStringLiteral("/2026-12-12.bak");
    // The expected path is the backup folder plus the day's name with .bak appended.
    EXPECT_EQ(backup.dailyBackupFile(), file);
    QString reason;
    // isRestorable fills reason when it refuses the file, and the failure message prints it.
    EXPECT_TRUE(DatabaseBackup::isRestorable(file, &reason)) << reason.toStdString();
    // dumpFile reads the backup through a connection of its own; equal rows show the copy is
    // complete.
    EXPECT_EQ(dumpFile(file), dumpDatabase(shop.db()));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    // A later row followed by a second close must overwrite the same file of the day. The empty
    // callback would fail if called, but the key still says 否.
    addSalesperson(shop.db(), QStringLiteral("李四"));
    backup.atClose({});
    EXPECT_EQ(dumpFile(file), dumpDatabase(shop.db()));
    // One file of the day, no temporary files left beside it.
    EXPECT_EQ(backupFolderFiles(shop), QStringList{QStringLiteral("2026-12-12.bak")});

    // Put in place of a shop's database, the backup opens as that shop.
    TempShop other(false);
    // The backup is copied to other's database path before other.open(), so the shop opens the
    // backup as its own database.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other.paths.databaseFile()).path()));
    ASSERT_TRUE(QFile::copy(file, other.paths.databaseFile()));
    other.open();
    EXPECT_EQ(dumpDatabase(other.db()), dumpDatabase(shop.db()));
}

// In WAL mode a checkpoint cannot move a page a reader's snapshot still needs, so the newest row
// stays only in the log; a copy of the main file alone would miss it.
TEST(ShopBackup, ABackupWhileAReaderHoldsTheLogBackHasTheLatestRows) {
    TempShop shop;
    // A reader whose snapshot is older than the last row keeps that row in the log.
    OtherConnection reader(shop.paths.databaseFile());
    // BEGIN alone is deferred; the count query below is what starts the read snapshot, before the
    // row is added.
    reader.exec("BEGIN");
    ASSERT_EQ(reader.salespeopleNamed("李四"), 0);
    addSalesperson(shop.db(), QStringLiteral("李四"));

    ShopBackup backup(*shop.context);
    backup.writeDailyBackup();
    // The reader holds its snapshot until the backup has been written.
    reader.exec("COMMIT");
    EXPECT_EQ(dumpFile(backup.dailyBackupFile()), dumpDatabase(shop.db()));
}

TEST(ShopBackup, TheBackupFolderIsMadeAgainWhenItIsMissing) {
    TempShop shop;
    // With the folder gone, writeDailyBackup is expected to create it again before writing.
    ASSERT_TRUE(QDir(shop.paths.backupFolder()).removeRecursively());
    ShopBackup(*shop.context).writeDailyBackup();
    EXPECT_TRUE(QFile::exists(shop.paths.backupFolder() + QStringLiteral("/2026-12-12.bak")));
}

TEST(ShopBackup, TheReminderChoiceDecidesWhatFollowsTheBackup) {
    // Each case starts a new shop. A missing key still shows the reminder and leaves the key
    // missing; 不提醒 turns 是 into 否; 否 skips the reminder entirely.
    const struct {
        const char* storedKey;  // nullptr: missing
        const char* choice;     // nullptr: reminder must not be shown
        bool pressesBackup;
        const char* keyAfter;
    } cases[] = {
        {nullptr, "备份", true, nullptr},
        {"是", "不备份", false, "是"},
        {"是", "不提醒", false, "否"},
        {"否", nullptr, false, "否"},
    };
    for (const auto& c : cases) {
        TempShop shop;
        RecordingFrame frame;
        shop.context->frame = &frame;
        if (c.storedKey) {
            shop.settings->setText(ShopBackup::kReminderKey, QString::fromUtf8(c.storedKey));
            // Saved to the ini file so the ShopBackup made below reads the stored key rather than
            // an unsaved value.
            ASSERT_TRUE(shop.settings->save());
        }
        int asked = 0;
        ShopBackup(*shop.context).atClose([&]() -> QString {
            ++asked;
            return QString::fromUtf8(c.choice);
        });
        // The reminder is asked exactly once when a choice is given and never when it is null.
        EXPECT_EQ(asked, c.choice ? 1 : 0) << c.choice;
        // Only the 备份 choice presses the backup menu item N3; RecordingFrame records the press
        // instead of running it.
        EXPECT_EQ(frame.pressed,
                  c.pressesBackup ? QStringList{QStringLiteral("N3")} : QStringList())
            << c.choice;
        // A fresh ProgramSettings on the ini file shows what was written to disk. The "missing"
        // default tells an absent key from a stored one.
        ProgramSettings reread(shop.paths.iniFile());
        EXPECT_EQ(reread.text(ShopBackup::kReminderKey, QStringLiteral("missing")),
                  c.keyAfter ? QString::fromUtf8(c.keyAfter) : QStringLiteral("missing"))
            << c.choice;
        // Whatever the choice, the automatic backup of the day was written and no message box was
        // shown.
        EXPECT_TRUE(QFile::exists(shop.paths.backupFolder() + QStringLiteral("/2026-12-12.bak")));
        EXPECT_TRUE(shop.prompt.shown.isEmpty());
    }
}

TEST(ShopBackup, TheBackupOfferedAfterTheAutomaticOneKeepsASecondCopy) {
    TempShop shop;
    FormCatalog catalog;
    registerShellForms(catalog);
    RecordingFrame frame;
    shop.context->frame = &frame;
    // createLongLived makes the reminder form that closeBackup shows, so it can be looked up and
    // given a click before it blocks.
    catalog.createLongLived(*shop.context, nullptr);
    auto* reminder = qobject_cast<Tbeifentishi*>(catalog.instance(QStringLiteral("beifentishi")));
    ASSERT_NE(reminder, nullptr);
    // catalog.run blocks inside the modal reminder, so the click on 再次备份 is scheduled to run once
    // the dialog is visible.
    whenShown(reminder, [reminder] {
        reminder->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    // The frame only records N3 here; the test runs N3 itself next, as the press would.
    ASSERT_TRUE(catalog.run(QStringLiteral("closeBackup"), *shop.context, nullptr));
    ASSERT_EQ(frame.pressed, QStringList{QStringLiteral("N3")});

    // "再次备份" presses "数据备份", and the operator saves with what the dialog offers.
    const QString offered = shop.paths.documentsFolder() + QStringLiteral("/2026-12-12");
    // The operator accepts the offered documents folder and day name, queued before N3 opens the
    // dialog.
    shop.prompt.answerFile(offered);
    ASSERT_TRUE(catalog.run(QStringLiteral("N3"), *shop.context, nullptr));
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    const Prompt::FileDialog& dialog = shop.prompt.fileDialogs[0];
    // The dialog's directory and preset file name together form the offered path.
    EXPECT_EQ(dialog.directory + QLatin1Char('/') + dialog.fileName, offered);

    const QString automatic = shop.paths.backupFolder() + QStringLiteral("/2026-12-12.bak");
    // The manual copy went elsewhere with .bak appended; the backup folder still holds only the
    // automatic file.
    EXPECT_EQ(backupFolderFiles(shop), QStringList{QStringLiteral("2026-12-12.bak")});
    EXPECT_TRUE(DatabaseBackup::isRestorable(automatic));
    EXPECT_TRUE(DatabaseBackup::isRestorable(offered + QStringLiteral(".bak")));
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    EXPECT_TRUE(shop.prompt.shown[1].text.startsWith(QStringLiteral("备份数据成功！")));

    // Saving over the backup of the day by hand is refused: it would not be a copy.
    shop.prompt.clear();
    const QByteArray before = [&automatic] {
        QFile f(automatic);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Once .bak is appended, this name is the automatic file's own path, so the save is expected
    // to be refused.
    shop.prompt.answerFile(shop.paths.backupFolder() + QStringLiteral("/2026-12-12"));
    ASSERT_TRUE(catalog.run(QStringLiteral("N3"), *shop.context, nullptr));
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    EXPECT_EQ(shop.prompt.shown[1].text,
              QStringLiteral("不能覆盖当天的自动备份文件！请另选备份文件的位置或名称！"));
    EXPECT_EQ(shop.prompt.shown[1].icon, Prompt::Icon::Error);
    EXPECT_EQ(backupFolderFiles(shop), QStringList{QStringLiteral("2026-12-12.bak")});
    QFile after(automatic);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The bytes are unchanged, so nothing was written before the refusal.
    EXPECT_EQ(after.readAll(), before);
}

TEST(ShopBackup, AFailureAtCloseGoesToTheLogAndTheNextManualBackupPointsToIt) {
    TempShop shop;
    // With the key at 否 the reminder is never asked, which lets atClose run without a callback.
    shop.settings->setText(ShopBackup::kReminderKey, QStringLiteral("否"));
    ShopBackup backup(*shop.context);
    const QString logFile = shop.paths.shopFolder() + QStringLiteral("/backup.log");
    // A plain file is put where the backup folder was, so writing the backup of the day fails.
    const auto breakBackupFolder = [&shop] {
        ASSERT_TRUE(QDir(shop.paths.backupFolder()).removeRecursively());
        writeFile(shop.paths.backupFolder(), "not a folder");
    };
    const auto mendBackupFolder = [&shop] {
        ASSERT_TRUE(QFile::remove(shop.paths.backupFolder()));
        ASSERT_TRUE(QDir().mkpath(shop.paths.backupFolder()));
    };
    // Reads the log as non-empty lines; a missing log gives an empty list.
    const auto logLines = [&logFile] {
        QFile f(logFile);
        if (!f.open(QIODevice::ReadOnly)) return QStringList();
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // Answers the file dialog with a name in the documents folder and returns the second box's
    // text, or an empty string when the count of boxes is not two.
    const auto manualBackupText = [&](const QString& name) {
        shop.prompt.clear();
        shop.prompt.answerFile(shop.paths.documentsFolder() + QLatin1Char('/') + name);
        backup.manualBackup(QDate(2026, 12, 12));
        return shop.prompt.shown.size() == 2 ? shop.prompt.shown[1].text : QString();
    };

    breakBackupFolder();
    // A failure at close must not throw or show a box; it only goes to the log.
    EXPECT_NO_THROW(backup.atClose({}));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2026-12-12 09:30:00 自动备份失败：")))
        << lines[0].toStdString();
    // The line names the folder in native separators, matching what the operator would type.
    EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(shop.paths.backupFolder())));

    // The next manual backup succeeds and says where to look, once.
    shop.clock.advanceSecs(60);
    QString text = manualBackupText(QStringLiteral("first"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("备份数据成功！")));
    EXPECT_TRUE(text.contains(QStringLiteral("自动备份曾经失败")));
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(logFile)));
    lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("2026-12-12 09:31:00 备份成功：") +
                            QDir::toNativeSeparators(shop.paths.documentsFolder() +
                                                     QStringLiteral("/first.bak")));
    // The second manual backup no longer points to the log: the pointer is given once per failure.
    EXPECT_FALSE(manualBackupText(QStringLiteral("second")).contains(QStringLiteral("backup.log")));

    // A failure that a later backup at close made good is not pointed to.
    breakBackupFolder();
    // A failed close followed by a successful one: the last log line is a success, so no pointer
    // is owed.
    backup.atClose({});
    mendBackupFolder();
    backup.atClose({});
    EXPECT_TRUE(logLines().last().contains(QStringLiteral("备份成功：")));
    EXPECT_FALSE(manualBackupText(QStringLiteral("third")).contains(QStringLiteral("backup.log")));
}

TEST(ShopBackup, ManualBackupAppendsBakToTheChosenName) {
    TempShop shop;
    ShopBackup backup(*shop.context);
    // The copies folder exists, so the first save can succeed.
    const QString base = shop.dir.path() + QStringLiteral("/copies/2026-12-01");
    ASSERT_TRUE(QDir().mkpath(shop.dir.path() + QStringLiteral("/copies")));

    shop.prompt.answerFile(base);
    backup.manualBackup(QDate(2026, 12, 1));
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    // The dialog presets the date passed to manualBackup, without an extension, and offers two
    // filters.
    EXPECT_EQ(shop.prompt.fileDialogs[0].fileName, QStringLiteral("2026-12-01"));
    EXPECT_EQ(shop.prompt.fileDialogs[0].filters.size(), 2);
    EXPECT_TRUE(DatabaseBackup::isRestorable(base + QStringLiteral(".bak")));
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    EXPECT_EQ(shop.prompt.shown[1].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[1].icon, Prompt::Icon::Information);
    EXPECT_TRUE(shop.prompt.shown[1].text.startsWith(QStringLiteral("备份数据成功！说明：")));

    // A name typed with the extension gets a second one.
    shop.prompt.answerFile(base + QStringLiteral(".bak"));
    backup.manualBackup(QDate(2026, 12, 1));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".bak.bak")));

    shop.prompt.clear();
    // A folder that does not exist makes the save fail with the error box and the 错误 caption.
    shop.prompt.answerFile(shop.dir.path() + QStringLiteral("/no/such/folder/x"));
    backup.manualBackup(QDate(2026, 12, 1));
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    EXPECT_EQ(shop.prompt.shown[1].text, QStringLiteral("备份数据失败，请重试！!"));
    EXPECT_EQ(shop.prompt.shown[1].caption, QStringLiteral("错误"));
    EXPECT_EQ(shop.prompt.shown[1].icon, Prompt::Icon::Error);

    shop.prompt.clear();
    // When the dialog is cancelled, only the first box is recorded; no result box follows.
    shop.prompt.answerFileCancel();
    backup.manualBackup(QDate(2026, 12, 1));
    EXPECT_EQ(shop.prompt.shown.size(), 1);
}

TEST(ShopBackup, RestoreBringsTheBackedUpRowsBackEvenWithAListOpen) {
    TempShop shop;
    addSalesperson(shop.db(), QStringLiteral("王五"));
    ShopBackup backup(*shop.context);
    backup.writeDailyBackup();
    const QStringList atBackup = dumpDatabase(shop.db());

    addSalesperson(shop.db(), QStringLiteral("李四"));
    // Deleting rows as well as adding one means the restore must bring back rows that were
    // removed, not only drop new ones.
    execOrFail(shop.db(), QStringLiteral("DELETE FROM \"鞋牌\" WHERE id > 10"));
    // A list window keeps its result set open on the program's connection.
    QSqlQuery openList = shop.db().exec(QStringLiteral("SELECT * FROM \"服装颜色\""));
    ASSERT_TRUE(openList.next());

    answerRestore(shop.prompt, backup.dailyBackupFile());
    EXPECT_TRUE(backup.restore());
    // Finished only after the restore, so the restore ran with the statement still open.
    openList.finish();

    EXPECT_EQ(dumpDatabase(shop.db()), atBackup);
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("恢复数据成功！请您重新运行软件！"));
    EXPECT_EQ(shop.prompt.shown.last().icon, Prompt::Icon::Information);
    // The first box is the confirmation that warns every row will be overwritten.
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(
        shop.prompt.shown[0].text,
        QStringLiteral(
            "确实进行数据库恢复？如果进行本项操作，将要覆盖原来数据库中所有的数据！该操作不可恢复！"));
    // After the restore, the database passes integrity_check and is still in WAL journal mode.
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("wal"));
    // No partial copy is left beside the database.
    EXPECT_TRUE(copiesBesideTheDatabase(shop).isEmpty());

    // The next start opens the restored database as the shop's own.
    shop.database.reset();
    shop.db().close();
    EXPECT_TRUE(ShopDatabase::isShopDatabaseFile(shop.paths.databaseFile()));
    EXPECT_EQ(dumpFile(shop.paths.databaseFile()), atBackup);
}

TEST(ShopBackup, RestoreWithTheDatabaseOpenElsewhereWritesThePagesThatConnectionSees) {
    TempShop shop;
    addSalesperson(shop.db(), QStringLiteral("王五"));
    ShopBackup backup(*shop.context);
    backup.writeDailyBackup();
    const QStringList atBackup = dumpDatabase(shop.db());
    addSalesperson(shop.db(), QStringLiteral("李四"));

    // A connection the restore cannot close: the file must not be swapped under it.
    OtherConnection other(shop.paths.databaseFile());
    // The other connection sees the newer row before the restore.
    ASSERT_EQ(other.salespeopleNamed("李四"), 1);

    answerRestore(shop.prompt, backup.dailyBackupFile());
    EXPECT_TRUE(backup.restore());
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("恢复数据成功！请您重新运行软件！"));
    // Afterwards the same connection sees the backup's rows, so the restore wrote into the file it
    // holds rather than a new file under the same name.
    EXPECT_EQ(other.salespeopleNamed("李四"), 0);
    EXPECT_EQ(other.salespeopleNamed("王五"), 1);
    EXPECT_EQ(dumpDatabase(shop.db()), atBackup);
    EXPECT_TRUE(copiesBesideTheDatabase(shop).isEmpty());
}

// Another program's connection that has taken its read lock on the database but not
// yet made its log beside it (it opened the file just after the program's connection
// closed): the file is not swapped under it, the pages are written instead.
TEST(ShopBackup, RestoreMeetingAnOpenerWithoutItsLogYetWritesThePagesInstead) {
    TempShop shop;
    addSalesperson(shop.db(), QStringLiteral("王五"));
    ShopBackup backup(*shop.context);
    backup.writeDailyBackup();
    const QStringList atBackup = dumpDatabase(shop.db());
    addSalesperson(shop.db(), QStringLiteral("李四"));
    const QString live = shop.paths.databaseFile();
    // Recorded so the test can show the restore kept the same file instead of renaming a new one
    // over it.
    const ino_t inode = inodeOf(live);

    int opener = -1;
    // The callback given to restoreInto closes the program's connection and takes a read lock on
    // the file, as another opener would. A failed ASSERT returns from the callback only.
    DatabaseBackup::restoreInto(live, backup.dailyBackupFile(), {}, [&] {
        shop.db().close();
        // The read lock SQLite takes first: one byte of the shared range, past the
        // pending and reserved bytes at 1 GiB.
        opener = ::open(QFile::encodeName(live).constData(), O_RDONLY);
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        // Offset and length follow the comment above: one byte of the shared range.
        lock.l_start = 0x40000000 + 2 + 100;
        lock.l_len = 1;
        ASSERT_EQ(::fcntl(opener, F_SETLK, &lock), 0);
    });
    ::close(opener);

    // The inode is unchanged: the pages were written into the file that was already there.
    EXPECT_EQ(inodeOf(live), inode);
    EXPECT_TRUE(copiesBesideTheDatabase(shop).isEmpty());
    // Reopened only after the opener's descriptor was closed, which releases its POSIX lock.
    shop.db().open(live);
    EXPECT_EQ(dumpDatabase(shop.db()), atBackup);
}

TEST(ShopBackup, RestoreFromADatabaseWhoseLogHoldsRowsBringsThoseRows) {
    TempShop source;
    addSalesperson(source.db(), QStringLiteral("赵六"));
    // A non-empty -wal file shows the new row is still only in the log, since source stays open.
    ASSERT_GT(QFileInfo(source.paths.databaseFile() + QStringLiteral("-wal")).size(), 0);

    TempShop shop;
    // The restore reads the other shop's live database file, log included.
    answerRestore(shop.prompt, source.paths.databaseFile());
    EXPECT_TRUE(ShopBackup(*shop.context).restore());
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("恢复数据成功！请您重新运行软件！"));
    // The restored rows include the one that was only in the source's log.
    EXPECT_EQ(dumpDatabase(shop.db()), dumpDatabase(source.db()));
}

TEST(ShopBackup, RestoreRefusesWhatIsNotAnIntactShopDatabase) {
    struct Case {
        const char* what;
        // Builds the chosen file, or leaves it absent; the shop is passed for the case that copies
        // its database.
        std::function<void(TempShop& shop, const QString& file)> make;
        const char* reason;  // the second line of the box
    };
    const Case cases[] = {
        {"text file", [](TempShop&, const QString& f) { writeFile(f, "这不是数据库\n"); },
         "不是本软件的数据库文件！"},
        {"empty file", [](TempShop&, const QString& f) { writeFile(f, QByteArray()); },
         "不是本软件的数据库文件！"},
        {"missing file", [](TempShop&, const QString&) {}, "数据库文件不存在！"},
        {"foreign sqlite database",
         [](TempShop&, const QString& f) {
             sqlite3* db = nullptr;
             // A valid SQLite file with a table the shop does not use, so it opens but is not a
             // shop database.
             sqlite3_open(QFile::encodeName(f).constData(), &db);
             sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         "不是本软件的数据库文件！"},
        {"damaged backup",
         [](TempShop& shop, const QString& f) {
             // Starts from a real copy of the shop's database, then changes bytes only after the
             // first 8192, which the case expects to fail the page-by-page check rather than be
             // rejected as not a shop database.
             DatabaseBackup::writeCopy(shop.db().fileName(), f);
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             QByteArray bytes = file.readAll();
             for (qsizetype i = 8192; i < bytes.size(); i += 61) bytes[i] = '\x5a';
             file.seek(0);
             file.write(bytes);
         },
         "数据库文件已损坏：逐页检查未通过！"},
    };
    for (const Case& c : cases) {
        TempShop shop;
        addSalesperson(shop.db(), QStringLiteral("王五"));
        const QString file = shop.dir.path() + QStringLiteral("/chosen.bak");
        c.make(shop, file);
        const QStringList before = dumpDatabase(shop.db());

        answerRestore(shop.prompt, file);
        // restore() is expected to return true even for a refused file.
        EXPECT_TRUE(ShopBackup(*shop.context).restore()) << c.what;

        // The box keeps its text and tells why on a second line.
        const QStringList lines = shop.prompt.shown.last().text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << c.what;
        EXPECT_EQ(lines.at(0), kRestoreFailed) << c.what;
        EXPECT_EQ(lines.at(1), QString::fromUtf8(c.reason)) << c.what;
        EXPECT_EQ(shop.prompt.shown.last().caption, QStringLiteral("错误")) << c.what;
        EXPECT_EQ(shop.prompt.shown.last().icon, Prompt::Icon::Error) << c.what;
        // A refused restore leaves the database's rows, integrity and surroundings as they were.
        EXPECT_EQ(dumpDatabase(shop.db()), before) << c.what;
        EXPECT_TRUE(copiesBesideTheDatabase(shop).isEmpty()) << c.what;
        EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
}

TEST(ShopBackup, TheRestoreCommandEndsTheProgramOnceAFileWasChosen) {
    const struct {
        const char* what;
        bool administrator;
        // Field comment applies to oks; terminated is how many times the frame is expected to end
        // the program.
        int oks;  // OK answers before a Cancel (3: all confirmed)
        bool chooseFile;
        int terminated;
    } cases[] = {
        {"not the administrator", false, 0, false, 0},
        {"cancel at the third question", true, 2, false, 0},
        {"file dialog cancelled", true, 3, false, 0},
        {"garbage file chosen", true, 3, true, 1},
    };
    for (const auto& c : cases) {
        TempShop shop;
        FormCatalog catalog;
        registerShellForms(catalog);
        RecordingFrame frame;
        shop.context->frame = &frame;
        // Logging in as a different user makes the session non-administrator, so the command
        // refuses before any question.
        if (!c.administrator) shop.session.logIn(QStringLiteral("0002"), QString());
        if (c.administrator) {
            for (int i = 0; i < c.oks; ++i) shop.prompt.answerOk();
            // Fewer than three OKs ends with a Cancel; three OKs lead to the file dialog, answered
            // with a file or a cancel.
            if (c.oks < 3) {
                shop.prompt.answerCancel();
            } else if (c.chooseFile) {
                // Even an unfit file ends the program once chosen: terminated is 1 for this case
                // alone.
                writeFile(shop.dir.path() + QStringLiteral("/x.bak"), "garbage");
                shop.prompt.answerFile(shop.dir.path() + QStringLiteral("/x.bak"));
            } else {
                shop.prompt.answerFileCancel();
            }
        }
        ASSERT_TRUE(catalog.run(QStringLiteral("N12"), *shop.context, nullptr));
        EXPECT_EQ(frame.terminated, c.terminated) << c.what;
        // Every queued answer was used, so the command asked exactly as many questions as the case
        // expects.
        EXPECT_TRUE(shop.prompt.allAnswered()) << c.what;
        if (!c.administrator) {
            EXPECT_EQ(
                shop.prompt.texts(),
                QStringList{QStringLiteral(
                    "只有系统管理员有数据恢复的权限！请用系统管理员身份登陆后进行数据恢复操作！")});
        }
    }
}

TEST(ShopBackup, TheCloseCommandShowsTheReminderAndAgainPressesTheBackupItem) {
    TempShop shop;
    FormCatalog catalog;
    registerShellForms(catalog);
    RecordingFrame frame;
    shop.context->frame = &frame;
    catalog.createLongLived(*shop.context, nullptr);
    auto* reminder = qobject_cast<Tbeifentishi*>(catalog.instance(QStringLiteral("beifentishi")));
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->windowTitle(), QStringLiteral("退出备份提示"));
    // Its text sends the operator to the folder the backup of the day is written to.
    const auto* text = reminder->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(text, nullptr);
    // The label embeds the backup folder in native separators.
    EXPECT_EQ(text->text(),
              QStringLiteral("退出系统前软件已经自动进行数据备份！备份文件名称为当前日期，\n"
                             "备份文件存放地址为“%1”文件夹下。您还需要再\n"
                             "次手动备份，以便保留备份文件副本吗？")
                  .arg(QDir::toNativeSeparators(shop.paths.backupFolder())));

    // The copy comes first, under a progress window that is gone when the reminder,
    // whose text says the backup is done, comes up.
    QStringList onScreenAtReminder{QStringLiteral("not shown")};
    whenShown(reminder, [reminder, &onScreenAtReminder] {
        onScreenAtReminder = progressOnScreen();
        reminder->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    QStringList onScreenDuringCopy;
    // A zero-delay shot fires on the first event-loop turn inside run, while the copy runs under
    // its progress window.
    QTimer::singleShot(0, [&onScreenDuringCopy] { onScreenDuringCopy = progressOnScreen(); });
    ASSERT_TRUE(catalog.run(QStringLiteral("closeBackup"), *shop.context, nullptr));
    EXPECT_EQ(onScreenDuringCopy, QStringList{QStringLiteral("正在备份数据，请稍候……")});
    // The progress window is gone by the time the reminder is visible.
    EXPECT_TRUE(onScreenAtReminder.isEmpty()) << onScreenAtReminder.join(',').toStdString();
    // The reminder keeps the pressed button's choice in BackupChoice.
    EXPECT_EQ(reminder->BackupChoice, QStringLiteral("备份"));
    EXPECT_EQ(frame.pressed, QStringList{QStringLiteral("N3")});
    EXPECT_TRUE(QFile::exists(shop.paths.backupFolder() + QStringLiteral("/2026-12-12.bak")));

    // The close box counts as "不手动备份".
    whenShown(reminder, [reminder] { reminder->reject(); });
    EXPECT_EQ(reminder->ask(), QStringLiteral("不备份"));
}

TEST(ShopBackup, TheBackupItemPresetsTheDayTheProgramStarted) {
    TempShop shop;
    FormCatalog catalog;
    registerShellForms(catalog);
    catalog.createLongLived(*shop.context, nullptr);
    // The clock is moved to the next day after the forms were made, yet the dialog still offers
    // the day the program started.
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(0, 5)));
    shop.prompt.answerFileCancel();
    ASSERT_TRUE(catalog.run(QStringLiteral("N3"), *shop.context, nullptr));
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    EXPECT_EQ(shop.prompt.fileDialogs[0].fileName, QStringLiteral("2026-12-12"));
}

TEST(Tbeifentishi, EachButtonLeavesItsChoice) {
    // A single reminder is reused for every case, so ask() must work again after each button
    // closes it.
    Tbeifentishi reminder(QStringLiteral("/srv/shop/backup"));
    const struct {
        const char* button;
        const char* caption;
        const char* choice;
    } cases[] = {
        {"BitBtn1", "再次备份", "备份"},
        {"BitBtn2", "不手动备份", "不备份"},
        {"BitBtn3", "下次不提醒备份", "不提醒"},
    };
    for (const auto& c : cases) {
        auto* button = reminder.findChild<QPushButton*>(QString::fromUtf8(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        // The click is queued because ask() blocks in its modal loop; using the button as the
        // context drops the shot if the button is gone.
        QTimer::singleShot(0, button, [button] { button->click(); });
        EXPECT_EQ(reminder.ask(), QString::fromUtf8(c.choice)) << c.button;
    }
}
