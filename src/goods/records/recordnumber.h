#pragma once

#include <QMetaType>
#include <QVariant>
#include <optional>

#include "platform/sys/decimaltext.h"

// A number read back from a stored record: a stored number as it is, a text (such as
// a line's points in 备注1) by the strict decimal parse after trimming; nothing for an
// empty or non-numeric value, which the caller refuses rather than guess.
inline std::optional<double> recordNumber(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return value.toDouble();
        default:
            return DecimalText::parse(value.toString().trimmed());
    }
}
