#pragma once

#include <QDateTime>
#include <QString>

// The shop's record of its backups, one line each ("yyyy-MM-dd HH:mm:ss 备份成功：<file>"
// or "… 自动备份失败：<error>"), so that a backup that failed at close, when nobody is
// left to tell, can still be found and pointed to by the next manual backup.
class BackupLog {
  public:
    explicit BackupLog(QString file) : file_(std::move(file)) {}

    QString fileName() const { return file_; }

    // Appending never throws: a log that cannot be written loses the line.
    void backupWritten(const QDateTime& at, const QString& backupFile);
    void automaticBackupFailed(const QDateTime& at, const QString& error);

    // True when an automatic backup failed after the last backup that was written.
    bool failedSinceLastBackup() const;

  private:
    void append(const QDateTime& at, const QString& event, const QString& detail);

    QString file_;
};
