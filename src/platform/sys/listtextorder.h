#pragma once

#include <QByteArray>
#include <QString>

// The order in which the desks' check-box lists sort a column when its header is
// clicked: ASCII letters without regard to case, everything else by its GBK bytes,
// so Chinese names come in the shop's familiar order and "10" sorts before "9".
namespace ListTextOrder {

// The bytes two texts are compared by: ASCII letters folded to lower case, then GBK
// (characters GBK cannot hold fall back to their UTF-8 bytes).
QByteArray key(const QString& text);

bool less(const QString& a, const QString& b);

}  // namespace ListTextOrder
