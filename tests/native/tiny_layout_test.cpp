#include <gtest/gtest.h>

#include "mainwindow/tiny_layout.h"

using namespace modTinyLayout;

namespace {
// The main window's design geometry (twips); the outer size includes a frame.
NormalGeometry Design() {
    NormalGeometry g;
    g.groomTop = 120;
    g.speakLeft = 120, g.speakTop = 2520, g.speakHeight = 495;
    g.yellTop = 2520, g.yellHeight = 255;
    g.nextLeft = 120, g.nextTop = 2160, g.nextWidth = 2775, g.nextHeight = 285;
    g.windowWidth = 8250, g.windowHeight = 3945;
    return g;
}
}  // namespace

TEST(TinyLayout, DesignValuesStackTheSpeakGroupAtTheTop) {
    Placement p = Tiny(Design());
    EXPECT_EQ(p.speakTop, 120);
    EXPECT_EQ(p.yellTop, 120);
    EXPECT_EQ(p.prefixTop, 375);
    EXPECT_EQ(p.nextTop, 735);
    EXPECT_EQ(p.windowWidth, 3015);
    EXPECT_EQ(p.windowHeight, 1140);
}

TEST(TinyLayout, RestoreBringsBackTheRememberedPlaces) {
    NormalGeometry g = Design();
    Saved s = Remember(g);
    EXPECT_EQ(s.speakTop, 2520);
    EXPECT_EQ(s.nextTop, 2160);
    EXPECT_EQ(s.width, 8250);
    EXPECT_EQ(s.height, 3945);

    Placement r = Restore(s, g.yellHeight);
    EXPECT_EQ(r.speakTop, 2520);
    EXPECT_EQ(r.yellTop, 2520);
    // One check-box height below the yell box, not the design 2760.
    EXPECT_EQ(r.prefixTop, 2775);
    EXPECT_EQ(r.nextTop, 2160);
    EXPECT_EQ(r.windowWidth, 8250);
    EXPECT_EQ(r.windowHeight, 3945);
}

TEST(TinyLayout, RememberedValuesRoundHalvesToEven) {
    NormalGeometry g = Design();
    g.speakTop = 2520.5;
    g.nextTop = 2161.5;
    g.windowWidth = 8250.4;
    g.windowHeight = 3944.6;
    Saved s = Remember(g);
    EXPECT_EQ(s.speakTop, 2520);
    EXPECT_EQ(s.nextTop, 2162);
    EXPECT_EQ(s.width, 8250);
    EXPECT_EQ(s.height, 3945);
}

TEST(TinyLayout, TitleBarStyleBits) {
    const TitleBarTraits mainWindow{true, false, true, true};
    const std::uint32_t normal = 0x14CA0000;  // visible, clip siblings, caption, sysmenu, minimize box
    const std::uint32_t bare = normal & 0xFF34FFFF;
    struct Case {
        const char* what;
        std::uint32_t style;
        bool show;
        TitleBarTraits traits;
        std::uint32_t expected;
    } cases[] = {
        {"hide clears caption, sysmenu, min and max", 0x14CB0000, false, mainWindow, 0x14000000},
        {"hide keeps other bits", 0x04C8FFFF | 0x00030000, false, mainWindow, 0x0400FFFF},
        {"show gives the main window its bits back", bare, true, mainWindow, normal},
        {"show adds the max box when the window has one", bare, true, {true, true, true, true}, normal | 0x10000},
        {"show never removes bits", 0x14CB0000, true, {false, false, false, false}, 0x14CB0000},
        {"no caption bits for an empty caption", 0x10000000, true, {true, false, true, false}, 0x100A0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleBarStyle(c.style, c.show, c.traits), c.expected) << c.what;
}
