#include <gtest/gtest.h>

#include <string>

#include "tools/modEdit.h"

using namespace modEdit;

namespace {
struct FreshHistory {
    FreshHistory() { ResetHistory(); }
    ~FreshHistory() { ResetHistory(); }
};
std::string Up() { return BrowseHistory(true).value_or("<stays>"); }
std::string Down() { return BrowseHistory(false).value_or("<stays>"); }
}  // namespace

TEST(EditHistory, FirstTextThenBrowsingStopsAtBothEnds) {
    FreshHistory h;
    EXPECT_FALSE(HistoryStarted());
    AddToHistory("one");
    EXPECT_TRUE(HistoryStarted());
    EXPECT_EQ(gEditHistory[1], "one");
    EXPECT_EQ(gEditHistoryNext, 2);
    EXPECT_EQ(gEditHistoryPos, 2);
    EXPECT_EQ(Up(), "one");
    EXPECT_EQ(Up(), "<stays>");  // slot 30 is empty
    EXPECT_EQ(Down(), "<stays>");  // slot 2 is the empty next slot

    AddToHistory(" two ");  // blanks kept
    AddToHistory("three");
    EXPECT_EQ(Up(), "three");
    EXPECT_EQ(Up(), " two ");
    EXPECT_EQ(Up(), "one");
    EXPECT_EQ(Up(), "<stays>");
    EXPECT_EQ(Down(), " two ");
    EXPECT_EQ(Down(), "three");
    EXPECT_EQ(Down(), "<stays>");
}

TEST(EditHistory, WrapsAtThirtyAndRecallsAtMostTwentyNine) {
    FreshHistory h;
    for (int i = 1; i <= 31; ++i) AddToHistory("t" + std::to_string(i));
    // 31 texts: slot 1 holds t31, slot 2 (t2) was emptied as the next slot.
    EXPECT_EQ(gEditHistoryNext, 2);
    EXPECT_EQ(gEditHistory[1], "t31");
    EXPECT_TRUE(gEditHistory[2].empty());
    std::vector<std::string> recalled;
    for (std::optional<std::string> t; (t = BrowseHistory(true));) recalled.push_back(*t);
    ASSERT_EQ(recalled.size(), 29u);
    EXPECT_EQ(recalled.front(), "t31");
    EXPECT_EQ(recalled.back(), "t3");  // t1 and t2 are gone
    for (int i = 0; i < 28; ++i) BrowseHistory(false);
    EXPECT_EQ(Down(), "<stays>");  // back at the newest, never past it to the oldest
    EXPECT_EQ(gEditHistory[static_cast<std::size_t>(gEditHistoryPos)], "t31");
}
