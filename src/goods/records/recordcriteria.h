#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/db/sqlvalues.h"

// The conditions the sales and intake record queries share: a date range unless every
// date is asked for, and a goods text matched whole against the code or the name.
// Each condition stands in its own parentheses; the values are bound.
namespace RecordCriteria {

// The criterion of a filter combo box whose first item means "all": none while item 0
// is chosen and its text not typed over (an editable combo keeps index 0 while the
// operator types), otherwise the text without surrounding blanks, compared whole.
inline std::optional<QString> comboCriterion(int index, const QString& text,
                                             const QString& firstItem) {
    const QString trimmed = text.trimmed();
    if (index == 0 && trimmed == firstItem) return std::nullopt;
    return trimmed;
}

struct Where {
    QStringList conditions;
    QVariantList values;

    void dates(bool allDates, const QDate& from, const QDate& to) {
        if (allDates) return;
        conditions << QStringLiteral("(\"日期\" BETWEEN ? AND ?)");
        values << SqlValues::date(from) << SqlValues::date(to);
    }
    // Either of two columns equal to the text, both under one pair of parentheses.
    void either(const QString& first, const QString& second, const std::optional<QString>& text) {
        if (!text) return;
        conditions << QStringLiteral("(\"%1\" = ? OR \"%2\" = ?)").arg(first, second);
        values << *text << *text;
    }
    void equals(const QString& column, const QString& value) {
        conditions << QStringLiteral("(\"%1\" = ?)").arg(column);
        values << value;
    }
    QString sql() const {
        return conditions.isEmpty() ? QString()
                                    : QStringLiteral(" WHERE ") + conditions.join(" AND ");
    }
};

}  // namespace RecordCriteria
