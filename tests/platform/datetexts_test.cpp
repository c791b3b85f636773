/*
 * Checks that shortDate and longTime drop the leading zero only on month, day and hour, while
 * minutes and seconds keep two digits, and that dateTime joins the two texts with a single space.
 */
#include "platform/sys/datetexts.h"

#include <gtest/gtest.h>

TEST(DateTexts, NoLeadingZerosOnMonthDayAndHour) {
    struct Case {
        QDateTime at;
        const char* date;
        const char* time;
    };
    // For example, 2025-01-10 00:00:00 gives "2025-1-10" and "0:00:00", so the hour stays a lone
    // zero rather than being left empty.
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)), "2024-3-5", "9:07:02"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "2024-12-31", "23:59:59"},
        {QDateTime(QDate(2025, 1, 10), QTime(0, 0, 0)), "2025-1-10", "0:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTexts::shortDate(c.at.date()), QString::fromLatin1(c.date));
        EXPECT_EQ(DateTexts::longTime(c.at.time()), QString::fromLatin1(c.time));
        EXPECT_EQ(DateTexts::dateTime(c.at),
                  QString::fromLatin1(c.date) + QLatin1Char(' ') + QString::fromLatin1(c.time));
    }
}
