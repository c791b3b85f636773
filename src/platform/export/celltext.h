#pragma once

#include <QVariant>

#include "platform/sys/decimaltext.h"

// How an exported cell reads as text: numbers through the decimal-text helper, so a
// text export shows what the grid shows.
inline QString exportCellText(const QVariant& cell) {
    if (cell.typeId() == QMetaType::Double) return DecimalText::format(cell.toDouble());
    return cell.toString();
}
