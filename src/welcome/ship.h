// The ship toy's flight: the ship's heading, course and speed, the arrow
// keys, the star field and the pacing of the frames. Single precision as the
// toy always had it, so the motion stays the same.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace welcome {

struct StarPoint {
    float X = 0, Y = 0;  // pixels from the client area's left and top edge
    float Depth = 0;     // how much of the ship's motion the star follows
};

struct ShipCorner {
    int x = 0, y = 0;
    bool operator==(const ShipCorner&) const = default;
};

inline constexpr int kStarCount = 40;
inline constexpr std::uint32_t kFrameMs = 25;
inline constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39;

// What one frame shows: the ship's corners and where the stars are.
struct ShipPicture {
    std::array<ShipCorner, 3> corners{};
    std::array<std::array<float, 2>, kStarCount> stars{};  // x, y
    bool operator==(const ShipPicture&) const = default;
};

class ShipFlight {
public:
    // Heading, course, speed and keys carry over from one opening to the next.
    void KeyDown(int keyCode);
    void KeyUp(int keyCode);

    // A fresh star field over a client area of width x height pixels;
    // `random` gives a fresh number in [0, 1) per coordinate.
    void MakeStars(const std::function<double()>& random, float width, float height);

    // One frame's motion: turn, thrust, and the stars drift against the
    // ship, wrapping at the edges.
    void MoveShip(float width, float height);

    // The triangle's corners, the nose first, around the client's centre.
    std::array<ShipCorner, 3> Corners(float width, float height) const;

    // The frame to show now over a client area of width x height pixels.
    ShipPicture Picture(float width, float height) const;

    float mHeading = 0;  // radians, 0 up, clockwise
    float mCourse = 0;
    float mSpeed = 0;    // pixels per frame
    bool mTurnLeft = false, mTurnRight = false, mThrust = false;
    std::array<StarPoint, kStarCount> mStars{};
};

// At most one frame every kFrameMs. Ticks come from a window timer that may
// fire late or coarsely; the due time advances in whole frames so the frame
// rate holds on average, and a long stall starts afresh instead of bursting.
class FramePacer {
public:
    void Start(std::uint32_t now) { mLastTick = now; }
    // True when a frame is due now (and counts it).
    bool Due(std::uint32_t now);
    // The interval for the window timer that drives the frames, now set to
    // `interval`: the time left until the next frame is due, so the timer
    // ticks once per frame even where the system rounds timers up to a
    // coarse step; the interval it has while that is within a millisecond
    // or two, since setting a timer costs too.
    std::uint32_t TimerInterval(std::uint32_t now, std::uint32_t interval) const;

private:
    std::uint32_t mLastTick = 0;
};

}  // namespace welcome
