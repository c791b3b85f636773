#pragma once

#include <QString>

// SQLite's failures in sentences a shop can act on. SQLite's own texts are English
// and name the failure as a programmer sees it ("database disk image is malformed");
// the operator reads what failed and what to do, and SQLite's text goes to the log.
namespace SqliteFailure {

// What failed, for SQLite's result code `code` (extended or primary).
QString sentence(int code);

// The sentence of the code whose text `libraryText` is (SQLite names some failures
// with more than its code's text: "UNIQUE constraint failed: …"); that of a failure
// of the database in general when the text is none of SQLite's.
QString sentenceForText(const QString& libraryText);

// True when `text` is a sentence of ours rather than a library's English: it opens with
// a Han character or is punctuated in Chinese. A Han character elsewhere decides
// nothing, for SQLite's English names this schema's Chinese tables and columns
// ("UNIQUE constraint failed: 会员信息.会员卡号"), and a program text may open with a
// Latin name ("Excel 97-2003 的工作表…").
bool inChinese(QStringView text);

// `text` as the operator reads it: each line, or the part of it after a "：", that is
// SQLite's English is told by its sentence instead, and goes to the log.
QString inWords(const QString& text);

}  // namespace SqliteFailure
