#include "platform/sys/pinyininitials.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* input;
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class PinyinInitialsTest : public ::testing::TestWithParam<Case> {};

TEST_P(PinyinInitialsTest, MatchesTheReadingTable) {
    const Case& c = GetParam();
    EXPECT_EQ(PinyinInitials::of(QString::fromUtf8(c.input)).toStdString(), std::string(c.expected))
        << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Names, PinyinInitialsTest,
    ::testing::Values(
        Case{"", ""}, Case{"白色", "BS"}, Case{"深蓝色", "SLS"}, Case{"L码", "LM"},
        Case{"Nike鞋", "NikeX"}, Case{"皮衣（长）", "PY（C）"},
        // Outside the table: kept whole, and the next character still gets its letter.
        Case{"？白", "？B"}, Case{"亍白", "亍B"}, Case{"們白", "們B"}, Case{"１２号", "１２H"},
        Case{"😀白", "😀B"}, Case{"a-1 白", "a-1 B"},
        // The first and last character of every range.
        Case{"啊澳芭怖擦错搭堕蛾贰发咐噶过哈祸击骏", "AABBCCDDEEFFGGHHJJ"},
        Case{"喀阔垃络妈穆拿诺哦沤啪瀑期群然弱撒所", "KKLLMMNNOOPPQQRRSS"},
        Case{"塌唾挖误昔迅压孕匝座", "TTWWXXYYZZ"}));

TEST(PinyinInitialsCodes, RangesAreInclusiveAndLeaveGaps) {
    EXPECT_EQ(PinyinInitials::letterForCode(0xB0A1), QLatin1Char('A'));
    EXPECT_EQ(PinyinInitials::letterForCode(0xC5B6), QLatin1Char('O'));
    EXPECT_EQ(PinyinInitials::letterForCode(0xC5BD), QLatin1Char('O'));
    EXPECT_EQ(PinyinInitials::letterForCode(0xD7F9), QLatin1Char('Z'));
    // Codes between the rows of a range count too (the test is numeric).
    EXPECT_EQ(PinyinInitials::letterForCode(0xB0FF), QLatin1Char('B'));
    EXPECT_TRUE(PinyinInitials::letterForCode(0xB0A0).isNull());
    EXPECT_TRUE(PinyinInitials::letterForCode(0xD7FA).isNull());
    EXPECT_TRUE(PinyinInitials::letterForCode(0xD8A1).isNull());
}

}  // namespace
