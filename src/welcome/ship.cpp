#include "welcome/ship.h"

#include <cmath>

namespace welcome {

namespace {
constexpr double kTurn = 47.12385 / 180;
constexpr double kThrust = 0.1;
constexpr double kHalfTurn = 3.14159;  // not pi: the course after thrust downwards
constexpr double kCornerRadius = 10;
}  // namespace

void ShipFlight::KeyDown(int keyCode) {
    switch (keyCode) {
        case kVkLeft:
            if (!mTurnRight) mTurnLeft = true;
            break;
        case kVkRight:
            if (!mTurnLeft) mTurnRight = true;
            break;
        case kVkUp: mThrust = true; break;
        default: break;
    }
}

void ShipFlight::KeyUp(int keyCode) {
    switch (keyCode) {
        case kVkLeft: mTurnLeft = false; break;
        case kVkRight: mTurnRight = false; break;
        case kVkUp: mThrust = false; break;
        default: break;
    }
}

void ShipFlight::MakeStars(const std::function<double()>& random, float width, float height) {
    for (int i = 0; i < kStarCount; ++i) {
        StarPoint& s = mStars[static_cast<std::size_t>(i)];
        s.X = static_cast<float>(random() * width);
        s.Y = static_cast<float>(random() * height);
        s.Depth = static_cast<float>(i / 13 + 1) / 3.0f;
    }
}

void ShipFlight::MoveShip(float width, float height) {
    // Each result is stored in single precision, as the fields hold it.
    if (mTurnRight) mHeading = static_cast<float>(mHeading + kTurn);
    if (mTurnLeft) mHeading = static_cast<float>(mHeading - kTurn);
    if (mThrust) {
        const float vx = static_cast<float>(mSpeed * std::sin(double{mCourse}) + std::sin(double{mHeading}) * kThrust);
        const float vy = static_cast<float>(mSpeed * std::cos(double{mCourse}) + std::cos(double{mHeading}) * kThrust);
        mSpeed = static_cast<float>(std::sqrt(double{vx} * vx + double{vy} * vy));
        if (vy > 0) mCourse = static_cast<float>(std::atan(double{vx} / vy));
        else if (vy < 0) mCourse = static_cast<float>(std::atan(double{vx} / vy) + kHalfTurn);
    }
    const double dx = std::sin(double{mCourse}), dy = std::cos(double{mCourse});
    for (StarPoint& s : mStars) {
        s.X = static_cast<float>(s.X - double{s.Depth} * mSpeed * dx);
        s.Y = static_cast<float>(s.Y + double{s.Depth} * mSpeed * dy);
        if (s.X > width) s.X = 0;
        if (s.Y > height) s.Y = 0;
        if (s.X < 0) s.X = width;
        if (s.Y < 0) s.Y = height;
    }
}

std::array<ShipCorner, 3> ShipFlight::Corners(float width, float height) const {
    static constexpr double kAngles[3] = {0, 6.28318 / 3, 12.56636 / 3};
    std::array<ShipCorner, 3> c{};
    for (int k = 0; k < 3; ++k) {
        const double a = double{mHeading} + kAngles[k];
        // nearbyint: halves to the even neighbour.
        c[static_cast<std::size_t>(k)] = {static_cast<int>(std::nearbyint(width / 2.0 + std::sin(a) * kCornerRadius)),
                                          static_cast<int>(std::nearbyint(height / 2.0 - std::cos(a) * kCornerRadius))};
    }
    return c;
}

ShipPicture ShipFlight::Picture(float width, float height) const {
    ShipPicture p;
    p.corners = Corners(width, height);
    for (std::size_t i = 0; i < mStars.size(); ++i) p.stars[i] = {mStars[i].X, mStars[i].Y};
    return p;
}

bool FramePacer::Due(std::uint32_t now) {
    const std::uint32_t elapsed = now - mLastTick;  // unsigned: right across the wrap
    if (elapsed < kFrameMs) return false;
    mLastTick = elapsed < 2 * kFrameMs ? mLastTick + kFrameMs : now;
    return true;
}

std::uint32_t FramePacer::TimerInterval(std::uint32_t now, std::uint32_t interval) const {
    constexpr std::uint32_t kCloseEnough = 2;
    const std::uint32_t elapsed = now - mLastTick;
    const std::uint32_t left = elapsed < kFrameMs ? kFrameMs - elapsed : 1;
    return left + kCloseEnough >= interval && left <= interval + kCloseEnough ? interval : left;
}

}  // namespace welcome
