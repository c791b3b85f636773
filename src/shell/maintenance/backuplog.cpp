/*
 * Appends one UTF-8 line per backup event, in the form "stamp event：detail", and reads the file
 * backwards to see which kind of event came last. The file is opened afresh on each call, and
 * nothing is cached between calls.
 */
#include "shell/maintenance/backuplog.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

const QString kWritten = QStringLiteral("备份成功");
const QString kFailed = QStringLiteral("自动备份失败");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

void BackupLog::backupWritten(const QDateTime& at, const QString& backupFile) {
    append(at, kWritten, QDir::toNativeSeparators(backupFile));
}

void BackupLog::automaticBackupFailed(const QDateTime& at, const QString& error) {
    append(at, kFailed, error);
}

bool BackupLog::failedSinceLastBackup() const {
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Lines the shop may have added by hand are passed over.
    const qsizetype eventAt = kStampFormat.size() + 1;
    // Walks from the newest line, so the latest matching event decides. Lines too short or not
    // matching, including the empty one after the final newline, give no match.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QStringView event = QStringView(*line).mid(eventAt);
        // The colon must follow the event word directly, so only lines written by append count.
        if (event.startsWith(kFailed + QStringLiteral("："))) return true;
        if (event.startsWith(kWritten + QStringLiteral("："))) return false;
    }
    // A missing or unreadable log, or one with no matching line, counts as no failure.
    return false;
}

void BackupLog::append(const QDateTime& at, const QString& event, const QString& detail) {
    QString flat = detail;
    // Newlines become spaces so that one event stays on one line; otherwise a continuation line
    // could be read as an event.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QFile file(file_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
    // Written in Text mode and read back in Text mode, so the line ends split cleanly on every
    // platform.
    file.write((at.toString(kStampFormat) + QLatin1Char(' ') + event + QStringLiteral("：") + flat +
                QLatin1Char('\n'))
                   .toUtf8());
}
