#pragma once

#include <QDate>
#include <QString>
#include <functional>

struct Context;

// Backups of the shop database and the restore from one: the automatic backup of
// the day when the main window closes (with the reminder that offers another),
// the operator's backup to a file of their choice, and the administrator's restore.
class ShopBackup {
  public:
    // What the operator chose in the backup reminder: "备份", "不备份" or "不提醒".
    using Reminder = std::function<QString()>;

    static const QString kReminderKey;  // 备份提示

    explicit ShopBackup(Context& context) : context_(context) {}

    // backup/<yyyy-MM-dd>.bak of today.
    QString dailyBackupFile() const;

    // Writes today's backup, replacing an earlier one of the same day, with a progress
    // window up while it copies. Throws DbError.
    void writeDailyBackup();

    // When the main window closes: today's backup, then the reminder when 备份提示
    // says so; "备份" presses "数据备份", "不提醒" turns the reminder off. Shows
    // nothing of its own and never throws: the backup's success or failure goes to
    // the backup log, and a failure does not keep the program from ending.
    void atClose(const Reminder& reminder);

    // "数据备份": asks for a file name (preset to the start day's date, in the documents
    // folder) and writes the backup to that name followed by ".bak", never over the
    // backup of the day. The success message points to the backup log when a backup
    // at close failed since the last backup written.
    void manualBackup(const QDate& startDay);

    // "数据恢复": the administrator check, three confirmations and the file; true when
    // the restore was tried (whether it succeeded or was refused, the program then
    // ends), false when the operator stopped before choosing a file.
    bool restore();

  private:
    // Copies the database to `target` with a progress window up meanwhile.
    void writeCopy(const QString& target);
    // Opens the program's connection again after a restore closed it.
    void reopen(const QString& liveFile);

    Context& context_;
};
