// The hidden ship toy: a ship in the middle of a small black window, a star
// field drifting past it, the arrow keys to turn and to fire the thruster.
#pragma once

#include <optional>
#include <random>

#include "platform/forms/forms.h"
#include "welcome/ship.h"

class frmShip : public forms::Form {
public:
    frmShip();

    const welcome::ShipFlight& Flight() const { return mFlight; }
    welcome::ShipFlight& Flight() { return mFlight; }  // lets a test set the ship in motion
    bool Running() const { return mRunning; }
    int Frames() const { return mFrames; }  // stepped since the program started
    int FramesDrawn() const { return mFramesDrawn; }  // of those, the ones that changed the picture

    forms::Timer tmrStart{this, {.name = "tmrStart", .interval = 20}};
    // Frames are steps of this timer, not a loop: nothing spins between them.
    // Each step sets it to the time left until the next frame is due, so a
    // coarse system timer still gives one frame every 25 ms on average.
    forms::Timer tmrFrame{this, {.name = "tmrFrame", .interval = welcome::kFrameMs, .enabled = false}};

protected:
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyUp(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;

private:
    void tmrStart_Timer();
    void tmrFrame_Timer();
    // The frame in mShown, in its own colours or all in one.
    void DrawShip(std::optional<forms::Colour> colour = {});
    void DrawStars(std::optional<forms::Colour> colour = {});

    // Heading, course, speed and keys stay from one opening to the next.
    welcome::ShipFlight mFlight;
    welcome::FramePacer mPacer;
    bool mRunning = false;
    int mFrames = 0;
    int mFramesDrawn = 0;
    // What the window shows; nothing yet at the start of an opening.
    std::optional<welcome::ShipPicture> mShown;
    std::mt19937 mRandom;
};
