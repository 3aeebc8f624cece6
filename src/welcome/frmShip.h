// The hidden ship toy: a ship in the middle of a small black window, a star
// field drifting past it, the arrow keys to turn and to fire the thruster.
#pragma once

#include <random>

#include "platform/forms/forms.h"
#include "welcome/ship.h"

class frmShip : public forms::Form {
public:
    frmShip();

    const welcome::ShipFlight& Flight() const { return mFlight; }
    bool Running() const { return mRunning; }
    int Frames() const { return mFrames; }  // drawn since the program started

    forms::Timer tmrStart{this, {.name = "tmrStart", .interval = 20}};
    // Frames are steps of this timer, not a loop: nothing spins between them.
    // It ticks faster than the frames so that a coarse system timer still
    // gives one frame every 25 ms on average.
    forms::Timer tmrFrame{this, {.name = "tmrFrame", .interval = 10, .enabled = false}};

protected:
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyUp(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;

private:
    void tmrStart_Timer();
    void tmrFrame_Timer();
    void DrawShip();
    void DrawStars();

    // Heading, course, speed and keys stay from one opening to the next.
    welcome::ShipFlight mFlight;
    welcome::FramePacer mPacer;
    bool mRunning = false;
    int mFrames = 0;
    std::mt19937 mRandom;
};
