#include "shell/maintenance/shopbackup.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "platform/db/databasebackup.h"
#include "platform/db/dberror.h"
#include "platform/db/shopdatabase.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"
#include "shell/frame/mainfiledialogs.h"
#include "shell/maintenance/backuplog.h"
#include "shell/settings/ticketsettings.h"

namespace {

const QString kHint = QStringLiteral("提示");
const QString kError = QStringLiteral("错误");
const QString kBackingUp = QStringLiteral("正在备份数据，请稍候……");

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

}  // namespace

const QString ShopBackup::kReminderKey = TicketSettings::kBackupHint.key();

QString ShopBackup::dailyBackupFile() const {
    return context_.paths.backupFolder() + QLatin1Char('/') +
           context_.clock.today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".bak");
}

void ShopBackup::writeDailyBackup() {
    // A backup folder removed while the program ran is made again rather than the
    // day's backup being skipped.
    context_.paths.ensureFolders();
    writeCopy(dailyBackupFile());
}

void ShopBackup::writeCopy(const QString& target) {
    const std::unique_ptr<Prompt::Progress> progress = context_.prompt.progress(kBackingUp);
    DatabaseBackup::writeCopy(
        context_.db.fileName(), target,
        [&progress](qint64 done, qint64 total) { progress->step(done, total); });
}

void ShopBackup::atClose(const Reminder& reminder) {
    const bool remind = context_.settings.flag(TicketSettings::kBackupHint);
    // The operator has chosen to leave, so a failure is not shown: it goes to the log,
    // which the next manual backup points to.
    BackupLog log(context_.paths.backupLogFile());
    // The lists still open read nothing while the copy is made: their reads would keep
    // the log from being folded into the file, which the copy reads alone.
    context_.db.endReaders();
    try {
        writeDailyBackup();
        log.backupWritten(context_.clock.now(), dailyBackupFile());
    } catch (const DbError& e) {
        log.automaticBackupFailed(context_.clock.now(), e.text());
    } catch (const std::exception& e) {
        log.automaticBackupFailed(context_.clock.now(), QString::fromLocal8Bit(e.what()));
    }
    context_.db.resumeReaders();
    if (!remind || !reminder) return;
    const QString choice = reminder();
    if (choice == QStringLiteral("备份")) {
        if (context_.frame) context_.frame->pressItem(QStringLiteral("N3"));
    } else if (choice == QStringLiteral("不提醒")) {
        context_.settings.setFlag(TicketSettings::kBackupHint, false);
        context_.settings.save();
    }
}

void ShopBackup::manualBackup(const QDate& startDay) {
    Prompt::FileDialog dialog = MainFileDialogs::saveDialog(startDay);
    // The preset name is the day's, as is the backup taken at close: offered in
    // backup/, saving with the defaults would overwrite that file instead of copying it.
    dialog.directory = context_.paths.documentsFolder();
    // The file written is the chosen name followed by ".bak", so a question about
    // overwriting the chosen name would be about the wrong file.
    dialog.confirmOverwrite = false;
    const std::optional<QString> chosen = context_.prompt.saveFileName(dialog);
    if (!chosen || chosen->isEmpty()) return;
    const QString target = *chosen + QStringLiteral(".bak");
    // The copy would stand in for the backup of the day and go at the next close.
    if (sameFile(target, dailyBackupFile())) {
        context_.prompt.message(
            kError, QStringLiteral("不能覆盖当天的自动备份文件！请另选备份文件的位置或名称！"),
            Prompt::Icon::Error);
        return;
    }
    try {
        writeCopy(target);
    } catch (const DbError&) {
        context_.prompt.message(kError, QStringLiteral("备份数据失败，请重试！!"),
                                Prompt::Icon::Error);
        return;
    }
    BackupLog log(context_.paths.backupLogFile());
    const bool closeBackupFailed = log.failedSinceLastBackup();
    log.backupWritten(context_.clock.now(), target);
    QString text = QStringLiteral(
        "备份数据成功！说明：备份产生的文件是无法打开的，作用是如果电脑或软件出了问题，可以重新安装软件后恢复备份，没有问题就把备份保留，不用处理！");
    if (closeBackupFailed)
        text +=
            QStringLiteral("\n注意：退出系统时的自动备份曾经失败，原因记录在“%1”文件中，请查看！")
                .arg(QDir::toNativeSeparators(log.fileName()));
    context_.prompt.message(kHint, text, Prompt::Icon::Information);
}

bool ShopBackup::restore() {
    if (!context_.session.requireAdministrator(
            context_.prompt, kHint,
            QStringLiteral(
                "只有系统管理员有数据恢复的权限！请用系统管理员身份登陆后进行数据恢复操作！")))
        return false;
    const QString question = QStringLiteral(
        "确实进行数据库恢复？如果进行本项操作，将要覆盖原来数据库中所有的数据！该操作不可恢复！");
    for (const QString& prefix : {QString(), QStringLiteral("再次核对："),
                                  QStringLiteral("为了防止错误操作，第三次进行核对：")}) {
        if (!context_.prompt.okCancel(kHint, prefix + question, Prompt::Icon::Question))
            return false;
    }
    Prompt::FileDialog dialog = MainFileDialogs::openDialog();
    dialog.directory = context_.paths.backupFolder();
    const std::optional<QString> chosen = context_.prompt.openFileName(dialog);
    if (!chosen || chosen->isEmpty()) return false;
    const QString liveFile = context_.db.fileName();
    try {
        const std::unique_ptr<Prompt::Progress> progress =
            context_.prompt.progress(QStringLiteral("正在恢复数据，请稍候……"));
        // The program's connections are closed once the chosen file has passed its
        // check (the lists' readers and background reads with it; reopen() lets them
        // read again), so that none of their reads holds the restored pages in the log.
        DatabaseBackup::restoreInto(
            liveFile, *chosen,
            [&progress](qint64 done, qint64 total) { progress->step(done, total); },
            [this] { context_.db.close(); });
    } catch (const DbError& e) {
        reopen(liveFile);
        // The reason on a line of its own, so the operator knows what to choose instead.
        context_.prompt.message(
            kError, QStringLiteral("恢复数据失败，请重新打开软件再次恢复！\n") + e.text(),
            Prompt::Icon::Error);
        return true;
    }
    reopen(liveFile);
    context_.prompt.message(kHint, QStringLiteral("恢复数据成功！请您重新运行软件！"),
                            Prompt::Icon::Information);
    return true;
}

void ShopBackup::reopen(const QString& liveFile) {
    if (context_.db.isOpen()) return;
    // The program ends after a restore. Until then its connection reads what the
    // database file now holds, and the program closes it as at any end; should it not
    // open, the next start tells why.
    try {
        context_.db.open(liveFile);
        ShopDatabase::applyPragmas(context_.db);
    } catch (const DbError&) {
        context_.db.close();
    }
}
