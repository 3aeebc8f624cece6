#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/text.h"

using namespace text;

TEST(Text, TrimStripsSpacesOnlyAtBothEnds) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"  a b  ", "a b"}, {"\tx\t", "\tx\t"}, {" \t x", "\t x"}, {"    ", ""}, {"", ""}, {"x\n ", "x\n"},
    };
    for (auto& c : cases) EXPECT_EQ(Trim(c.in), c.out) << "[" << c.in << "]";
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
}

TEST(Text, ValReadsTheNumberThatBeginsTheText) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {"1500", 1500},     {" 1 5 0 0 ", 1500}, {"\t42\t", 42},  {"12abc", 12},     {"abc", 0},
        {"", 0},            {"-5", -5},          {"- 5", -5},     {"+7", 7},         {"3.25", 3.25},
        {"1.5.3", 1.5},     {".5", 0.5},         {"5.", 5},       {".", 0},          {"-", 0},
        {"1e3", 1000},      {"2D2", 200},        {"1e", 1},       {"1e+", 1},        {"1 e 2", 100},
        {"1.5e-1x", 0.15},  {"e5", 0},           {"4200$", 4200}, {"0x10", 0},       {"1\n2", 12},
        {"--1", 0},         {"1,000", 1},        {"00042", 42},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << "[" << c.in << "]";
}

TEST(Text, ValOfHugeNumbersDoesNotFail) {
    EXPECT_TRUE(std::isinf(Val("1e999")) && Val("1e999") > 0);
    EXPECT_TRUE(std::isinf(Val("-1e999")) && Val("-1e999") < 0);
    EXPECT_EQ(Val("1e-999"), 0.0);
    EXPECT_TRUE(std::isinf(Val(std::string(400, '9'))));
    EXPECT_EQ(Val("1e99999999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("1e-99999999999999999999999"), 0.0);
}

TEST(Text, RoundingGoesToTheNearestAndHalvesToEven) {
    struct Case {
        double in;
        bool ok;
        std::int32_t out;
    } cases[] = {
        {0.5, true, 0},         {1.5, true, 2},         {2.5, true, 2},     {-0.5, true, 0},
        {-1.5, true, -2},       {2.4999, true, 2},      {2.5001, true, 3},  {-2.6, true, -3},
        {2147483647.0, true, 2147483647},               {2147483647.5, false, 0},
        {-2147483648.0, true, -2147483647 - 1},         {-2147483648.6, false, 0},
        {1e300, false, 0},      {std::numeric_limits<double>::infinity(), false, 0},
        {std::nan(""), false, 0},
    };
    for (auto& c : cases) {
        std::int32_t out = 77;
        EXPECT_EQ(RoundToInt32(c.in, out), c.ok) << c.in;
        EXPECT_EQ(out, c.ok ? c.out : 77) << c.in;
    }
    std::int16_t s = 0;
    EXPECT_TRUE(RoundToInt16(32767.4, s));
    EXPECT_EQ(s, 32767);
    EXPECT_FALSE(RoundToInt16(32767.5, s));
    EXPECT_TRUE(RoundToInt16(-32768, s));
    EXPECT_EQ(s, -32768);
    EXPECT_EQ(ValInt32("12.5", -1), 12);
    EXPECT_EQ(ValInt32("99999999999", -1), -1);
}

TEST(Text, SettingsNumbersAndFlagsReadAsWholeNumbers) {
    struct Case {
        const char* text;
        std::int32_t whole;
        bool flag;
        bool wholeFlag;
    } cases[] = {
        {"", 0, false, false},
        {"abc", 0, false, false},
        {"12abc", 12, true, true},
        {" 1 2 ", 12, true, true},
        {"-1", -1, true, true},
        {"0.4", 0, true, false},
        {"0.5", 0, true, false},
        {"1.5", 2, true, true},
        {"2.5", 2, true, true},
        {"99999999999", 2147483647, true, true},
        {"-99999999999", -2147483647 - 1, true, true},
        {"1e400", 2147483647, true, true},
        {"-1e400", -2147483647 - 1, true, true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(ReadWhole(c.text), c.whole) << c.text;
        EXPECT_EQ(ReadFlag(c.text), c.flag) << c.text;
        EXPECT_EQ(ReadWholeFlag(c.text), c.wholeFlag) << c.text;
    }
}

TEST(Text, SixteenBitsSaturate) {
    EXPECT_EQ(ToInt16(32767), 32767);
    EXPECT_EQ(ToInt16(40000), 32767);
    EXPECT_EQ(ToInt16(-40000), -32768);
    EXPECT_EQ(ToInt16(1.5), 2);
}

TEST(Text, UpperCaseFollowsCodePage1252) {
    EXPECT_EQ(UCase("abc XYZ 09 {}"), "ABC XYZ 09 {}");
    for (int c = 0; c < 256; ++c) {
        int expected = c;
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) expected = c - 32;
        if (c == 0x9A) expected = 0x8A;
        if (c == 0x9C) expected = 0x8C;
        if (c == 0x9E) expected = 0x8E;
        if (c == 0xFF) expected = 0x9F;
        EXPECT_EQ(static_cast<unsigned char>(UpperChar(static_cast<char>(c))), expected) << c;
    }
    EXPECT_TRUE(IEquals("Caf\xE9", "CAF\xC9"));
    EXPECT_FALSE(IEquals("\xF7", "\xD7"));
    EXPECT_FALSE(IEquals("ab", "abc"));
    EXPECT_TRUE(IStartsWith("Vows.TXT", "vows"));
    EXPECT_FALSE(StartsWith("Vows", "vows"));
}

TEST(Text, InStrMidAndReplaceUseOneBasedPositions) {
    EXPECT_EQ(InStr("abcabc", "c"), 3u);
    EXPECT_EQ(InStr(4, "abcabc", "c"), 6u);
    EXPECT_EQ(InStr(7, "abcabc", "c"), 0u);
    EXPECT_EQ(InStr(99, "abc", ""), 0u);
    EXPECT_EQ(InStr("abc", "x"), 0u);
    EXPECT_EQ(IInStr("Vows.TxT.bak", ".txt"), 5u);
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abc", 5), "");
    EXPECT_EQ(Left("abc", 9), "abc");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(ReplaceFirst("x %1 %1", "%1", "a@b"), "x a@b %1");
    EXPECT_EQ(ReplaceFirst("none", "%1", "a"), "none");
}

TEST(Text, LinesEndWithCrLfOrALoneCr) {
    using V = std::vector<std::string>;
    struct Case {
        std::string in;
        V out;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a\nb\n"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a\n", "b"}},
        {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
    };
    for (auto& c : cases) EXPECT_EQ(SplitLines(c.in), c.out);
}
