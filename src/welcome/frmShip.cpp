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
    mShown.reset();
    tmrFrame.Enabled(true);
}

void frmShip::tmrFrame_Timer() {
    if (!mRunning) return;
    const std::uint32_t tick = platform::Clock().TickCount();
    const bool due = mPacer.Due(tick);
    const unsigned next = mPacer.TimerInterval(tick, tmrFrame.Interval());
    if (next != tmrFrame.Interval()) tmrFrame.Interval(next);
    if (!due) return;
    const float w = static_cast<float>(ScaleWidth()), h = static_cast<float>(ScaleHeight());
    mFlight.MoveShip(w, h);
    ++mFrames;
    // The window keeps what it shows: a frame that would look the same, as
    // every frame does while the ship is at rest, is not drawn again.
    const welcome::ShipPicture now = mFlight.Picture(w, h);
    if (mShown == now) return;
    // Drawn off screen and shown at once. Only the ship and the stars are
    // ever drawn on the black, so drawing the last frame over in black
    // clears the window as well as a full clear would, and leaves only the
    // small spots that changed to be shown.
    forms::Canvas::AnimationFrame frame(*this);
    if (mShown) {
        DrawShip(forms::vbBlack);
        DrawStars(forms::vbBlack);
    } else {
        Cls();
    }
    mShown = now;
    DrawShip();
    DrawStars();
    ++mFramesDrawn;
}

void frmShip::DrawShip(std::optional<forms::Colour> colour) {
    const auto& c = mShown->corners;
    // The two sides that meet at the nose are red, the rear side white.
    Line(c[0].x, c[0].y, c[1].x, c[1].y, colour.value_or(forms::vbRed));
    Line(c[1].x, c[1].y, c[2].x, c[2].y, colour.value_or(forms::vbWhite));
    Line(c[2].x, c[2].y, c[0].x, c[0].y, colour.value_or(forms::vbRed));
}

void frmShip::DrawStars(std::optional<forms::Colour> colour) {
    for (const auto& s : mShown->stars) Circle(s[0], s[1], 1, colour.value_or(forms::vbWhite));
}
