#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "welcome/ship.h"

using welcome::ShipFlight;

namespace {

constexpr float kW = 413, kH = 380;

// Every star at the same place.
void PlaceStars(ShipFlight& ship, float x, float y) {
    ship.MakeStars([] { return 0.0; }, kW, kH);
    for (auto& s : ship.mStars) s.X = x, s.Y = y;
}

}  // namespace

TEST(ShipFlight, StarsComeInFourDepthsAcrossTheClientArea) {
    ShipFlight ship;
    double r = 0;
    ship.MakeStars([&] { return r += 0.01; }, kW, kH);
    EXPECT_FLOAT_EQ(ship.mStars[0].X, 0.01f * kW);
    EXPECT_FLOAT_EQ(ship.mStars[0].Y, 0.02f * kH);
    for (int i : {0, 12}) EXPECT_FLOAT_EQ(ship.mStars[i].Depth, 1.0f / 3);
    for (int i : {13, 25}) EXPECT_FLOAT_EQ(ship.mStars[i].Depth, 2.0f / 3);
    for (int i : {26, 38}) EXPECT_FLOAT_EQ(ship.mStars[i].Depth, 1.0f);
    EXPECT_FLOAT_EQ(ship.mStars[39].Depth, 4.0f / 3);
}

TEST(ShipFlight, ThrustFromRestAndAfterTwelveTurns) {
    ShipFlight up;
    PlaceStars(up, 100, 100);
    up.KeyDown(welcome::kVkUp);
    up.MoveShip(kW, kH);
    EXPECT_FLOAT_EQ(up.mSpeed, 0.1f);
    EXPECT_FLOAT_EQ(up.mCourse, 0.0f);
    EXPECT_FLOAT_EQ(up.mStars[26].Y, 100.1f);  // depth 1: a tenth of a pixel down
    EXPECT_FLOAT_EQ(up.mStars[26].X, 100.0f);
    EXPECT_FLOAT_EQ(up.mStars[0].Y, static_cast<float>(100 + 0.1f / 3.0));
    // No friction: without thrust the stars keep drifting.
    up.KeyUp(welcome::kVkUp);
    up.MoveShip(kW, kH);
    EXPECT_FLOAT_EQ(up.mSpeed, 0.1f);
    EXPECT_FLOAT_EQ(up.mStars[26].Y, 100.2f);

    ShipFlight down;
    PlaceStars(down, 100, 100);
    down.KeyDown(welcome::kVkRight);
    for (int i = 0; i < 12; ++i) down.MoveShip(kW, kH);
    EXPECT_NEAR(down.mHeading, 12 * 0.2617992, 1e-5);
    down.KeyUp(welcome::kVkRight);
    down.KeyDown(welcome::kVkUp);
    down.MoveShip(kW, kH);
    EXPECT_NEAR(down.mSpeed, 0.1, 1e-6);
    // The constant 3.14159, not pi, is added for a negative vy.
    EXPECT_NEAR(down.mCourse, 3.14159, 5e-6);
    EXPECT_LT(down.mCourse, 3.1415926f - 1e-6f);
    EXPECT_NEAR(down.mStars[26].Y, 99.9, 1e-4);
}

TEST(ShipFlight, ArrowKeysTurnOneWayAtATime) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, int>> keys;  // down?, key
        float turns;                             // per frame, + right
    };
    const int L = welcome::kVkLeft, R = welcome::kVkRight;
    const std::vector<Case> cases = {
        {"right", {{true, R}}, 1},
        {"left", {{true, L}}, -1},
        {"left held, right pressed: still left", {{true, L}, {true, R}}, -1},
        {"left released after that: no turn", {{true, L}, {true, R}, {false, L}}, 0},
        {"a repeated right key-down then turns right", {{true, L}, {true, R}, {false, L}, {true, R}}, 1},
        {"other keys are ignored", {{true, 40}, {true, 65}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShipFlight ship;
        for (auto [down, key] : c.keys) down ? ship.KeyDown(key) : ship.KeyUp(key);
        ship.MoveShip(kW, kH);
        EXPECT_NEAR(ship.mHeading, c.turns * 0.2617992f, 1e-6);
        EXPECT_FALSE(ship.mThrust);
    }
}

TEST(ShipFlight, StarsWrapOnlyOnceTheyPassAnEdge) {
    struct Case {
        float x, y, speed, course;
        float wantX, wantY;
    };
    const float half = 3.14159f / 2;
    const std::vector<Case> cases = {
        {kW, kH, 0, 0, kW, kH},               // exactly on the edges: stays
        {10, kH, 1, 0, 10, 0},                // passes the bottom: top
        {10, 0.5f, 1, 3.14159f, 10, kH},      // passes the top: bottom
        {0.5f, 10, 1, half, kW, 10},          // passes the left edge: right
        {kW - 0.5f, 10, 1, -half, 0, 10},     // passes the right edge: left
    };
    for (const Case& c : cases) {
        ShipFlight ship;
        PlaceStars(ship, c.x, c.y);
        ship.mSpeed = c.speed;
        ship.mCourse = c.course;
        ship.MoveShip(kW, kH);
        EXPECT_NEAR(ship.mStars[26].X, c.wantX, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(ship.mStars[26].Y, c.wantY, 1e-3) << c.x << "," << c.y;
    }
}

TEST(ShipFlight, CornersAroundTheCentreRoundHalvesToEven) {
    ShipFlight ship;
    auto c = ship.Corners(400, 380);
    EXPECT_EQ(c[0].x, 200);
    EXPECT_EQ(c[0].y, 180);
    EXPECT_EQ(c[1].x, 209);
    EXPECT_EQ(c[1].y, 195);
    EXPECT_EQ(c[2].x, 191);
    EXPECT_EQ(c[2].y, 195);
    // 401 / 2 + 0 = 200.5 and 381 / 2 - 10 = 180.5: both go to the even pixel.
    c = ship.Corners(401, 381);
    EXPECT_EQ(c[0].x, 200);
    EXPECT_EQ(c[0].y, 180);
    ship.mHeading = 3.14159f / 2;  // nose to the right
    c = ship.Corners(400, 380);
    EXPECT_EQ(c[0].x, 210);
    EXPECT_EQ(c[0].y, 190);
}

TEST(FramePacer, OneFrameEveryTwentyFiveMillisecondsOnAverage) {
    struct Case {
        const char* name;
        std::uint32_t start;
        std::vector<std::uint32_t> ticks;
        int frames;
    };
    std::vector<std::uint32_t> coarse, fine;
    for (std::uint32_t t = 0; t <= 10000; t += 16) coarse.push_back(t);  // a 15.6 ms timer
    for (std::uint32_t t = 0; t <= 10000; t += 5) fine.push_back(t);
    const std::vector<Case> cases = {
        {"early ticks are no frame", 0, {1, 10, 24}, 0},
        {"the 25th millisecond is", 0, {24, 25, 26, 49}, 1},
        {"coarse timer ticks still give 40 a second", 0, coarse, 400},
        {"fine ticks give 40 a second", 0, fine, 400},
        {"a long stall gives one frame, not a burst", 0, {1000, 1001, 1010, 1024, 1025}, 2},
        {"across the tick count's wrap", 0xFFFFFFF0u, {0xFFFFFFFFu, 8, 9, 34}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        welcome::FramePacer pacer;
        pacer.Start(c.start);
        int frames = 0;
        for (std::uint32_t t : c.ticks) frames += pacer.Due(t) ? 1 : 0;
        EXPECT_EQ(frames, c.frames);
    }
}

TEST(FramePacer, TheTimerTicksOncePerFrameAndIsSetAgainOnlyWhenItMust) {
    // A system timer that fires at the first step of its resolution at or
    // after the time asked for, set after each tick as the pacer says.
    struct Case {
        const char* name;
        double resolution;
        std::uint32_t start;
        int mostChanges;
    };
    for (const Case& c : {Case{"exact timer", 1, 0, 0}, Case{"15.625 ms system timer", 15.625, 0, 400},
                          Case{"across the tick count's wrap", 15.625, 0xFFFFF000u, 400}}) {
        SCOPED_TRACE(c.name);
        welcome::FramePacer pacer;
        pacer.Start(c.start);
        double t = 0;
        std::uint32_t interval = welcome::kFrameMs;
        int frames = 0, ticks = 0, changes = 0;
        while (true) {
            t = std::ceil((t + interval) / c.resolution) * c.resolution;
            if (t > 10000) break;
            const std::uint32_t now = c.start + static_cast<std::uint32_t>(t);
            ++ticks;
            if (pacer.Due(now)) ++frames;
            const std::uint32_t next = pacer.TimerInterval(now, interval);
            ASSERT_GE(next, 1u);
            if (next != interval) ++changes, interval = next;
        }
        EXPECT_NEAR(frames, 400, 1);
        EXPECT_LE(ticks, frames + 1) << "ticks without a frame";
        EXPECT_LE(changes, c.mostChanges);
    }
}

TEST(ShipFlight, APictureChangesOnlyWhenSomethingMoves) {
    welcome::ShipFlight f;
    double seed = 0.1;
    f.MakeStars([&] { return seed = std::fmod(seed * 7.31 + 0.17, 1.0); }, kW, kH);
    const welcome::ShipPicture rest = f.Picture(kW, kH);
    f.MoveShip(kW, kH);
    EXPECT_EQ(f.Picture(kW, kH), rest) << "at rest every frame looks the same";
    f.KeyDown(welcome::kVkRight);
    f.MoveShip(kW, kH);
    EXPECT_NE(f.Picture(kW, kH), rest) << "a turn";
    f.KeyUp(welcome::kVkRight);
    const welcome::ShipPicture turned = f.Picture(kW, kH);
    f.KeyDown(welcome::kVkUp);
    f.MoveShip(kW, kH);
    EXPECT_NE(f.Picture(kW, kH), turned) << "thrust moves the stars";
}
