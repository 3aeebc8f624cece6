#include <gtest/gtest.h>

#include "platform/place.h"

using namespace place;

namespace {
// A 1024 x 768 screen at 15 twips a pixel, and the book writer's size.
const Rect kScreen{0, 0, 15360, 11520};
const Rect kBook{0, 0, 11010, 2910};
}  // namespace

// The book writer's bounds: X from 0 to 100 twips short of the right edge,
// Y from 0 to less than 100 twips above the bottom one.
TEST(StoredPlaces, BookWriterBounds) {
    struct Case {
        const char* stored;
        bool x, y;  // applied as Left, as Top
    } cases[] = {
        {"-1", false, false},   {"0", true, true},      {"15260", true, false},  // 100 above the edge: X only
        {"15261", false, false}, {"11419", true, true}, {"11419.6", true, false},  // rounds to 11420
        {"junk", true, true},  // no number reads as 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredPlace(c.stored, "-1", kBook, {kScreen}).has_value(), c.x) << c.stored;
        EXPECT_EQ(StoredPlace("-1", c.stored, kBook, {kScreen}).has_value(), c.y) << c.stored;
    }
}

TEST(StoredPlaces, OnlyAPlaceWhoseTitleBarStaysInReachIsTaken) {
    const Rect bar{300, 200, 1290, 4340};  // where the window system put it
    // A second monitor right of the first, and a taskbar at the bottom of the first.
    const std::vector<Rect> areas{{0, 0, 15360, 11070}, {15360, 0, 34560, 14400}};
    struct Case {
        const char* what;
        const char* x;
        const char* y;
        std::optional<Point> place;
    } cases[] = {
        {"nothing stored", "-1", "-1", std::nullopt},
        {"both axes", "600", "900", Point{600, 900}},
        {"one axis, the other the window system's", "600", "-1", Point{600, 200}},
        {"on the second monitor", "20000", "13000", Point{20000, 13000}},
        {"partly off its right edge, a grip left", "34460", "500", Point{34460, 500}},
        {"a grip short", "34461", "500", std::nullopt},
        {"past the far edges", "99999999", "1e300", std::nullopt},
        {"far right alone", "5e9", "-1", std::nullopt},
        {"under the taskbar", "600", "11000", std::nullopt},
        {"a negative axis is not stored", "600", "-1e9", Point{600, 200}},
        {"below the first monitor, beside the second", "600", "12000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Point> p = StoredPlace(c.x, c.y, bar, areas);
        ASSERT_EQ(p.has_value(), c.place.has_value());
        if (p) {
            EXPECT_EQ(p->x, c.place->x);
            EXPECT_EQ(p->y, c.place->y);
        }
    }
    // The grip: 100 twips of the title bar across the area.
    EXPECT_TRUE(TitleBarReachable({15260, 0, 16250, 4140}, {kScreen}));
    EXPECT_FALSE(TitleBarReachable({15261, 0, 16251, 4140}, {kScreen}));
    EXPECT_TRUE(TitleBarReachable({-890, 0, 100, 4140}, {kScreen}));
    EXPECT_FALSE(TitleBarReachable({-891, 0, 99, 4140}, {kScreen}));
    EXPECT_FALSE(TitleBarReachable({0, 0, 990, 4140}, {}));
}
