#pragma once

#include <QVariant>

// Two values as SQLite's ORDER BY compares them: NULL first, then numbers by value,
// then texts by their UTF-8 bytes (ASCII letters folded under NOCASE), then blobs.
namespace SqlOrder {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compare(const QVariant& a, const QVariant& b, bool noCase);

}  // namespace SqlOrder
