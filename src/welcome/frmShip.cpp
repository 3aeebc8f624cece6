#include "welcome/frmShip.h"

#include <chrono>

#include "platform/seam.h"

frmShip::frmShip()
    : Form({.name = "frmShip",
            .caption = "Use the arrow keys to move the ship",
            .clientWidth = 6195,
            .clientHeight = 5700,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .backColor = forms::vbBlack,
            // Each frame is drawn whole off screen and shown at once: no flicker.
            .autoRedraw = true,
            .scaleMode = forms::vbPixels}) {
    tmrStart.onTimer = [this] { tmrStart_Timer(); };
    tmrFrame.onTimer = [this] { tmrFrame_Timer(); };
}

void frmShip::Form_KeyDown(int& keyCode, int /*shift*/) { mFlight.KeyDown(keyCode); }

void frmShip::Form_KeyUp(int& keyCode, int /*shift*/) { mFlight.KeyUp(keyCode); }

void frmShip::Form_Unload(int& /*cancel*/) {
    mRunning = false;
    tmrFrame.Enabled(false);
}

void frmShip::tmrStart_Timer() {
    tmrStart.Enabled(false);
    mPacer.Start(platform::Clock().TickCount());
    mRunning = true;
    mRandom.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> r(0.0, 1.0);
    mFlight.MakeStars([&] { return r(mRandom); }, static_cast<float>(ScaleWidth()),
                      static_cast<float>(ScaleHeight()));
    tmrFrame.Enabled(true);
}

void frmShip::tmrFrame_Timer() {
    if (!mRunning || !mPacer.Due(platform::Clock().TickCount())) return;
    mFlight.MoveShip(static_cast<float>(ScaleWidth()), static_cast<float>(ScaleHeight()));
    Cls();
    DrawShip();
    DrawStars();
    Refresh();
    ++mFrames;
}

void frmShip::DrawShip() {
    const auto c = mFlight.Corners(static_cast<float>(ScaleWidth()), static_cast<float>(ScaleHeight()));
    // The two sides that meet at the nose are red, the rear side white.
    Line(c[0].x, c[0].y, c[1].x, c[1].y, forms::vbRed);
    Line(c[1].x, c[1].y, c[2].x, c[2].y, forms::vbWhite);
    Line(c[2].x, c[2].y, c[0].x, c[0].y, forms::vbRed);
}

void frmShip::DrawStars() {
    for (const auto& s : mFlight.mStars) Circle(s.X, s.Y, 1, forms::vbWhite);
}
