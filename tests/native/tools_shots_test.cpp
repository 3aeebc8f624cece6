// The screenshot's stamp, names, label and BMP headers.
#include <gtest/gtest.h>

#include <set>

#include "platform/fs.h"
#include "tools/shots.h"

namespace {

using shots::LocalTime;

TEST(ShotTimes, RunStampAndLabelDateOnTheTwelveHourClock) {
    struct Case {
        LocalTime t;
        const char* stamp;
        const char* label;
    };
    const Case cases[] = {
        {{2001, 6, 3, 0, 19, 5, 9}, "2001-06-03 7-05-09 PM", "Sunday, June 3, 2001 - 7:05:09 PM"},
        {{2026, 12, 19, 6, 0, 0, 0}, "2026-12-19 12-00-00 AM", "Saturday, December 19, 2026 - 12:00:00 AM"},
        {{2026, 1, 31, 1, 12, 30, 59}, "2026-01-31 12-30-59 PM", "Monday, January 31, 2026 - 12:30:59 PM"},
        {{999, 10, 5, 3, 11, 59, 1}, "0999-10-05 11-59-01 AM", "Wednesday, October 5, 0999 - 11:59:01 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shots::RunStamp(c.t), c.stamp);
        EXPECT_EQ(shots::LabelDate(c.t, {}), c.label);
    }
    shots::DateNames german;
    german.days[0] = "Sonntag";
    german.months[5] = "Juni";
    german.timeSeparator = ".";
    EXPECT_EQ(shots::LabelDate({2001, 6, 3, 0, 7, 5, 9}, german), "Sonntag, Juni 3, 2001 - 7.05.09 AM");
}

TEST(ShotNames, CounterBaseNameAndFolders) {
    EXPECT_EQ(shots::CounterText(0), "0000");
    EXPECT_EQ(shots::CounterText(42), "0042");
    EXPECT_EQ(shots::CounterText(9999), "9999");
    EXPECT_EQ(shots::CounterText(10000), "10000");

    const std::pair<const char*, const char*> bases[] = {
        {"VWKSS", "VWKSS"}, {"Wedding of A & B", "Wedding of A & B"}, {"", ""},
        {"..\\up", "VWKSS"}, {"a/b", "VWKSS"}, {"C:x", "VWKSS"}, {"CON", "VWKSS"},
        {"com1.txt", "VWKSS"}, {"a*", "VWKSS"}, {"tab\there", "VWKSS"}, {"..", "VWKSS"},
    };
    for (auto [stored, used] : bases) EXPECT_EQ(shots::BaseNameToUse(stored), used) << stored;

    EXPECT_EQ(shots::ShotsFolder("app"), fsx::JoinPath("app", "Screenshots"));
    EXPECT_EQ(shots::RunFolder("app", "2001-06-03 7-05-09 PM"),
              fsx::JoinPath(fsx::JoinPath("app", "Screenshots"), "2001-06-03 7-05-09 PM"));
}

TEST(ShotNames, TheCounterMovesOnPastTakenNames) {
    std::set<std::string> taken = {fsx::JoinPath("run", "VWKSS0001.bmp"), fsx::JoinPath("run", "VWKSS0002.bmp")};
    auto isTaken = [&](const std::string& p) { return taken.count(p) > 0; };
    std::int32_t counter = 0;
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) got.push_back(fsx::FileNameOf(shots::NextFreeFile("run", "VWKSS", counter, isTaken)));
    EXPECT_EQ(got, (std::vector<std::string>{"VWKSS0000.bmp", "VWKSS0003.bmp", "VWKSS0004.bmp"}));
    EXPECT_EQ(counter, 5);
    counter = 9999;
    EXPECT_EQ(fsx::FileNameOf(shots::NextFreeFile("run", "", counter, isTaken)), "9999.bmp");
    EXPECT_EQ(fsx::FileNameOf(shots::NextFreeFile("run", "", counter, isTaken)), "10000.bmp");
}

TEST(ShotLabel, PartsJoinedWithSeparatorsOnlyBetweenThem) {
    struct Case {
        bool names, date, comment;
        const char* text;
    };
    const Case cases[] = {
        {false, false, false, ""},
        {true, false, false, "Ann and Bob"},
        {false, true, false, "DATE"},
        {false, false, true, "A & B's day"},
        {true, true, false, "Ann and Bob - DATE"},
        {true, false, true, "Ann and Bob - A & B's day"},
        {false, true, true, "DATE - A & B's day"},
        {true, true, true, "Ann and Bob - DATE - A & B's day"},
    };
    for (const Case& c : cases) {
        shots::LabelParts p{c.names, c.date, c.comment, "Ann", "Bob", "DATE", "A & B's day"};
        EXPECT_EQ(shots::LabelText(p), c.text);
    }
    shots::LabelParts empty{true, false, false, "", "", "", ""};
    EXPECT_EQ(shots::LabelText(empty), " and ");
    empty.comment = true;
    empty.commentText = "c";
    EXPECT_EQ(shots::LabelText(empty), " and  - c");
}

TEST(ShotLabel, PlaceInEachCornerAndNoneOutside) {
    using B = shots::LabelBox;
    // 320 x 200 picture, text 16 high, title-bar offset 20.
    EXPECT_EQ(shots::LabelPlace(0, 320, 200, 16, 20), (B{5, 25, 310, 41, 0}));
    EXPECT_EQ(shots::LabelPlace(1, 320, 200, 16, 20), (B{5, 25, 310, 41, 2}));
    EXPECT_EQ(shots::LabelPlace(2, 320, 200, 16, 20), (B{5, 179, 310, 195, 0}));
    EXPECT_EQ(shots::LabelPlace(3, 320, 200, 16, 20), (B{5, 179, 310, 195, 2}));
    EXPECT_EQ(shots::LabelPlace(0, 320, 200, 16, 0), (B{5, 5, 310, 21, 0}));
    EXPECT_EQ(shots::LabelPlace(-1, 320, 200, 16, 0), B{});
    EXPECT_EQ(shots::LabelPlace(4, 320, 200, 16, 0), B{});
}

std::uint32_t U32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(ShotBmp, HeadersDescribeBottomUpRowsPaddedToFourBytes) {
    EXPECT_EQ(shots::BmpRowBytes(1, 24), 4u);
    EXPECT_EQ(shots::BmpRowBytes(3, 24), 12u);
    EXPECT_EQ(shots::BmpRowBytes(5, 24), 16u);
    EXPECT_EQ(shots::BmpRowBytes(5, 32), 20u);
    const std::string h = shots::BmpHeaders(5, 3, 24);
    ASSERT_EQ(h.size(), 54u);
    EXPECT_EQ(h.substr(0, 2), "BM");
    EXPECT_EQ(U32(h, 2), 54u + 48u);  // file size
    EXPECT_EQ(U32(h, 10), 54u);       // pixels offset
    EXPECT_EQ(U32(h, 14), 40u);
    EXPECT_EQ(U32(h, 18), 5u);
    EXPECT_EQ(U32(h, 22), 3u);
    EXPECT_EQ(static_cast<unsigned char>(h[26]) | static_cast<unsigned char>(h[27]) << 8, 1);
    EXPECT_EQ(static_cast<unsigned char>(h[28]), 24);
    EXPECT_EQ(U32(h, 30), 0u);  // uncompressed
    EXPECT_EQ(U32(h, 34), 48u);
}

}  // namespace
