#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// How values are stored: dates as "yyyy-MM-dd", times as "HH:mm:ss", Yes/No as 0/1.
namespace SqlValues {

QString date(const QDate& d);
QString time(const QTime& t);
inline int yesNo(bool value) { return value ? 1 : 0; }

QDate toDate(const QVariant& v);
QTime toTime(const QVariant& v);
inline bool toBool(const QVariant& v) { return v.toInt() != 0; }

// A LIKE pattern matching `text` anywhere, with %, _ and the escape sign escaped;
// use with "LIKE ? ESCAPE '\\'".
QString containsPattern(const QString& text);

}  // namespace SqlValues
