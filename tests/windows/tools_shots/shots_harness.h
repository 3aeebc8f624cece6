// The main window and the tools' hooks over the doubles, for screenshots of
// the in-process stand-in.
#pragma once

#include <windows.h>

#include <fstream>
#include <functional>
#include <string>

#include "common/bmp_file.h"
#include "common/pattern.h"
#include "platform/fs.h"
#include "tools/frmSSPreview.h"
#include "tools/screenshot.h"
#include "tools/shots.h"
#include "tools_hotkeys/tools_harness.h"

namespace shotstest {

constexpr COLORREF kYellow = RGB(255, 255, 0);

// The clock of the Win32 services without its waits: the capture's fixed
// pauses would make a thousand shots take minutes. Messages are still processed.
class NoWaitClock : public platform::IClock {
public:
    explicit NoWaitClock(platform::IClock& real) : real_(real) {}
    std::uint32_t TickCount() override { return real_.TickCount(); }
    void Sleep(unsigned) override {}
    bool DoEvents() override {
        if (onDoEvents) onDoEvents();
        return real_.DoEvents();
    }
    std::function<void()> onDoEvents;

private:
    platform::IClock& real_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Shots : public tooltest::ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // The main window's load reads these into the program-wide values.
        fx.settings.Set("Screenshot", "Include Label", "0");
        fx.settings.Set("Options", "Popup Messages", "0");
    }
    void TearDown() override {
        if (forms::Instance<frmSSPreview>().Loaded()) forms::Instance<frmSSPreview>().Unload();
        tools::ResetScreenshotRun();
        tools::gLastShotFile.clear();
        ToolsTest::TearDown();
    }
    frmVowlark& OpenMain() { return Open({"One"}); }
    std::string RunDir() const { return shots::RunFolder(app, tools::gShotRunStamp); }
    std::string ShotPath(const std::string& name) const { return fsx::JoinPath(RunDir(), name); }
    void Shoot() { main().MScreenScresnshot.onClick(); }

    static POINT ClientOrigin(HWND w) {
        RECT wr;
        GetWindowRect(w, &wr);
        POINT p{0, 0};
        ClientToScreen(w, &p);
        return {p.x - wr.left, p.y - wr.top};
    }
    // Every kCell square's middle shows the pattern, outside `skip`.
    static int PatternMismatches(const bmpfile::LoadedBmp& b, POINT origin, int cw, int ch) {
        int bad = 0;
        for (int y = standin::kCell / 2; y < ch; y += standin::kCell)
            for (int x = standin::kCell / 2; x < cw; x += standin::kCell)
                if (b.at(origin.x + x, origin.y + y) != standin::PatternAt(x, y)) ++bad;
        return bad;
    }
};

}  // namespace shotstest
