#include <gtest/gtest.h>

#include "tools/book_rules.h"

using namespace bookrules;

TEST(BookRules, CaptionPluralsFollowTheMarkedCounts) {
    struct Case {
        std::int64_t markedRows, rows, markedChars, chars;
        const char* expected;
    } cases[] = {
        {0, 0, 0, 0, "EFBook (0 rows of 0, 0 characters of 0)"},
        {1, 3, 12, 40, "EFBook (1 row of 3, 12 characters of 40)"},
        {5, 5, 30, 30, "EFBook (5 rows of 5, 30 characters of 30)"},
        {2, 1, 1, 1, "EFBook (2 rows of 1, 1 character of 1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Caption(c.markedRows, c.rows, c.markedChars, c.chars), c.expected);
    EXPECT_EQ(RowChars(""), 1);
    EXPECT_EQ(RowChars("abc"), 4);
}

TEST(BookRules, ExportWritesTheMarkedRowsAndNotesTheOthers) {
    const std::vector<std::string> rows = {"a", "b", "c"};
    Export all = ExportRows(rows, {true, true, true});
    EXPECT_EQ(all.lines, rows);
    EXPECT_FALSE(all.leftOut);
    Export some = ExportRows(rows, {false, true, false});
    EXPECT_EQ(some.lines, std::vector<std::string>{"b"});
    EXPECT_TRUE(some.leftOut);
    Export none = ExportRows(rows, {false, false, false});
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.leftOut);
    EXPECT_FALSE(ExportRows({}, {}).leftOut);
}

