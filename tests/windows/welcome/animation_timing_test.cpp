// The credits and the ship toy against the real clock: their pace stays
// within 10 % of the nominal one, and the ship does not hold the processor
// between frames. VOWLARK_TIMING_SECONDS sets how long each runs (default 8).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/formtest.h"
#include "doubles/doubles.h"
#include "model/modMain.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"
#include "platform/win32/services_win32.h"
#include "welcome/frmCredits.h"
#include "welcome/frmShip.h"

namespace {

unsigned Seconds() {
    const char* s = std::getenv("VOWLARK_TIMING_SECONDS");
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? static_cast<unsigned>(n) : 8;
}

// Milliseconds of processor time this process has used.
double CpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& f) {
        return ((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

class RealClock : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::Current();
        platform::win32::InstallWin32Services(&forms::DoEvents);
        savedPath_ = modMain::gAppPath;
        modMain::gAppPath = dir_.path();  // no Credits.dat: the built-in credit
    }
    void TearDown() override {
        modMain::gAppPath = savedPath_;
        platform::Install(previous_);
    }
    doubles::TempDir dir_;

private:
    platform::Services previous_;
    std::string savedPath_;
};

TEST_F(RealClock, CreditsKeepTheirTimings) {
    frmCredits& credits = forms::Instance<frmCredits>();
    // The built-in credit: its title (1.5 s band, 8 zoom frames, 1 s hold)
    // and two detail lines (14 frames, 2 s hold), 20 ms before each step.
    const double nominalPass = (1500 + 8 * 20 + 1000 + 20) + 2 * (14 * 20 + 2000 + 20);
    int steps = 0;
    int lastLine = -1;
    const DWORD start = GetTickCount();
    credits.Show();
    // Count the steps by watching the roll move on.
    formtest::PumpUntil(
        [&] {
            const int at = credits.Roll()->CurrentCredit() * 100 + credits.Roll()->CurrentLine();
            if (at != lastLine) ++steps, lastLine = at;
            return GetTickCount() - start >= Seconds() * 1000 && (steps - 1) % 3 == 0 && steps > 3;
        },
        Seconds() * 3000);
    const double elapsed = GetTickCount() - start;
    credits.Unload();
    const double passes = (steps - 1) / 3.0;
    const double ratio = elapsed / (passes * nominalPass);
    std::printf("credits: %.1f passes in %.0f ms, nominal %.0f ms: ratio %.3f\n", passes, elapsed,
                passes * nominalPass, ratio);
    EXPECT_GT(ratio, 0.90);
    EXPECT_LT(ratio, 1.10);
}

TEST_F(RealClock, ShipFliesAtFortyFramesASecondWithoutHoldingACore) {
    frmShip& ship = forms::Instance<frmShip>();
    // The ship's flight carries over to later openings: it is given back.
    const welcome::ShipFlight saved = ship.Flight();
    struct Case {
        const char* name;
        float speed, course;
        bool turning;
    };
    // At rest nothing on screen changes; flying and turning, everything does.
    for (const Case& c : {Case{"at rest", 0, 0, false}, Case{"flying and turning", 3, 0.7f, true}}) {
        SCOPED_TRACE(c.name);
        ship.Show();
        ASSERT_TRUE(formtest::PumpUntil([&] { return ship.Running(); }, 2000));
        ship.Flight().mSpeed = c.speed;
        ship.Flight().mCourse = c.course;
        ship.Flight().mTurnRight = c.turning;
        const int frames0 = ship.Frames(), drawn0 = ship.FramesDrawn();
        const double cpu0 = CpuMs();
        const DWORD start = GetTickCount();
        // The program's own message loop, ended by a timer of the thread.
        const UINT_PTR quit = SetTimer(nullptr, 0, Seconds() * 1000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
        forms::RunMessageLoop();
        KillTimer(nullptr, quit);
        const double elapsed = GetTickCount() - start;
        const double cpu = CpuMs() - cpu0;
        const int frames = ship.Frames() - frames0, drawn = ship.FramesDrawn() - drawn0;
        ship.Unload();
        const double expected = elapsed / welcome::kFrameMs;
        std::printf("ship %s: %d frames (%d drawn) in %.0f ms (nominal %.0f): ratio %.3f; "
                    "processor %.0f ms = %.1f %% of one core\n",
                    c.name, frames, drawn, elapsed, expected, frames / expected, cpu, 100 * cpu / elapsed);
        EXPECT_GT(frames / expected, 0.90);
        EXPECT_LT(frames / expected, 1.10);
        if (c.turning) EXPECT_GT(drawn, frames * 0.9) << "every frame shows something new";
        // A frame loop that spins between frames holds a whole core.
        EXPECT_LT(cpu / elapsed, 0.5);
    }
    ship.Flight() = saved;
}

}  // namespace
