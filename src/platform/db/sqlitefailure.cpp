/*
 * Turns SQLite's result codes and English error texts into Chinese sentences for the operator.
 * sentence() maps a code, and sentenceForText() finds the code behind a text. inWords() walks a
 * message line by line, keeps what is already in Chinese, and logs and replaces the English part
 * after the last full-width colon.
 */
#include "platform/db/sqlitefailure.h"

#include <sqlite3.h>

#include <QStringList>
#include <algorithm>

#include "platform/sys/diskproblem.h"

namespace SqliteFailure {

QString sentence(int code) {
    // Masking with 0xff reduces an extended code to its primary one: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff = 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_FULL:
            return DiskProblem::fullDisk();
        case SQLITE_READONLY:
            return QStringLiteral(
                "数据库文件只能读取，无法写入！请检查数据库文件及其旁边的 -wal、-shm "
                "文件的写入权限！");
        case SQLITE_CORRUPT:
            return QStringLiteral("数据库文件已损坏！请用备份恢复数据！");
        case SQLITE_NOTADB:
            return QStringLiteral("不是本软件的数据库文件！");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("数据库正被另一个程序使用，请稍后再试！");
        case SQLITE_IOERR:
            return QStringLiteral("读写数据库文件时出错，请检查磁盘！");
        case SQLITE_CANTOPEN:
            return QStringLiteral("无法打开数据库文件！");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("没有访问数据库文件的权限！");
        case SQLITE_NOMEM:
            return QStringLiteral("内存不足！");
        case SQLITE_CONSTRAINT:
            return QStringLiteral("要保存的数据与数据库中已有的数据冲突，没有保存！");
        case SQLITE_TOOBIG:
            return QStringLiteral("要保存的数据太大，没有保存！");
        default:
            return QStringLiteral("数据库操作失败！");
    }
}

QString sentenceForText(const QString& libraryText) {
    const QString text = libraryText.trimmed();
    // Each code's own text, as sqlite3_errmsg() gives it for most failures.
    for (int code = SQLITE_ERROR; code <= SQLITE_NOTADB; ++code) {
        const QString own = QString::fromUtf8(sqlite3_errstr(code));
        if (text.compare(own, Qt::CaseInsensitive) == 0) return sentence(code);
    }
    // A text with added detail fails the exact match above, so these phrases are looked for inside
    // it instead.
    if (text.contains(QLatin1String("constraint failed"))) return sentence(SQLITE_CONSTRAINT);
    if (text.contains(QLatin1String("readonly database"))) return sentence(SQLITE_READONLY);
    if (text.contains(QLatin1String("database is locked"))) return sentence(SQLITE_BUSY);
    // An unrecognised text gets the general sentence, since sentence() takes SQLITE_ERROR through
    // its default case.
    return sentence(SQLITE_ERROR);
}

bool inChinese(QStringView text) {
    const QStringView line = text.trimmed();
    // Only the first character is tested for Han script.
    if (!line.isEmpty() && line.front().script() == QChar::Script_Han) return true;
    // CJK and full-width punctuation: "。", "、", "，", "！", "：", "（" and the like.
    return std::any_of(line.cbegin(), line.cend(), [](QChar c) {
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x303f) ||
               (c.unicode() >= 0xff00 && c.unicode() <= 0xffef);
    });
}

QString inWords(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // lastIndexOf gives -1 when the line has no full-width colon, so colon becomes 0 and the
        // whole line is taken as library text. With a colon, the prefix up to and including it is
        // kept.
        const qsizetype colon = line.lastIndexOf(QChar(u'：')) + 1;
        const QString library = line.mid(colon);
        // Blank remainders and text already in Chinese pass through untouched and are not logged.
        if (library.trimmed().isEmpty() || inChinese(library)) continue;
        qWarning("SQLite: %s", qUtf8Printable(library));
        line = line.left(colon) + sentenceForText(library);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace SqliteFailure
