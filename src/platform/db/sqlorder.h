#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// Two values as SQLite's ORDER BY compares them: NULL first, then numbers by value,
// then texts by their UTF-8 bytes (ASCII letters folded under NOCASE), then blobs.
namespace SqlOrder {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compare(const QVariant& a, const QVariant& b, bool noCase);

// One column of an ORDER BY as the grids write them.
struct Key {
    QString column;
    bool descending = false;
};
// The columns of an ORDER BY: quoted (or plain) names, each ASC or DESC or neither; none
// for anything else (an expression).
std::optional<QList<Key>> parse(const QString& orderBy);

}  // namespace SqlOrder
