/*
 * Turns a report period into its SQL condition, its bound values and its printed dates;
 * condition() and values() go together, and both are empty when every date is chosen.
 */
#include "platform/db/reportperiod.h"

#include "platform/db/sqlvalues.h"
#include "platform/sys/datetexts.h"

namespace {
const QString kAllDates = QStringLiteral("全部日期");
}

QString ReportPeriod::condition(const QString& quotedColumn) const {
    if (allDates) return {};
    return QStringLiteral("(%1 BETWEEN ? AND ?)").arg(quotedColumn);
}

QVariantList ReportPeriod::values() const {
    if (allDates) return {};
    // Start, then end, in the order of the two placeholders; BETWEEN includes both dates.
    return {SqlValues::date(start), SqlValues::date(end)};
}

QString ReportPeriod::startText() const {
    return allDates ? kAllDates : DateTexts::shortDate(start);
}

QString ReportPeriod::endText() const { return allDates ? kAllDates : DateTexts::shortDate(end); }
