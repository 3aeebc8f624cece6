// How fast the speech hotkey reaches the game: from WM_HOTKEY arriving at the
// main window to the first character posted, and the cost of each character
// of a 200-character line against a bare loop posting the same characters
// to the same stand-in window.
#include <algorithm>
#include <cstdio>

#include "common/e2e.h"
#include "common/standin.h"
#include "tools_harness.h"

namespace {

using e2e::NowMs;

// The Win32 game input with the time of every character post taken.
class TimedGame final : public platform::IGameInput {
public:
    explicit TimedGame(platform::IGameInput& inner) : inner_(inner) {}
    std::vector<double> posts;
    platform::WindowHandle FindTopLevel(const std::string& c) override { return inner_.FindTopLevel(c); }
    bool SetForeground(platform::WindowHandle w) override { return inner_.SetForeground(w); }
    platform::WindowHandle Foreground() override { return inner_.Foreground(); }
    bool PostChar(platform::WindowHandle w, unsigned code, std::intptr_t l) override {
        const bool ok = inner_.PostChar(w, code, l);
        posts.push_back(NowMs());
        return ok;
    }
    bool SendKeys(const std::string& k, std::size_t& chars, const std::function<bool()>& goOn) override {
        return inner_.SendKeys(k, chars, goOn);
    }

private:
    platform::IGameInput& inner_;
};

using HotkeyBench = tooltest::ToolsTest;

TEST_F(HotkeyBench, SpeechHotkeyToFirstCharacterAndPerCharacterCost) {
    tooltest::RealInput real;
    TimedGame timed(platform::Game());
    platform::Services s = platform::Current();
    s.game = &timed;
    const platform::Services before = platform::Install(s);

    std::string line;
    for (int i = 0; line.size() < 200; ++i) line += static_cast<char>('a' + i % 26);
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    StoreHotkey("Hotkey", "Enabled", false, false, false, 122);  // F11
    standin::GameWindow game;
    std::vector<std::string> rows(8, line);
    auto& f = Open(rows);
    f.chkYell.Value(0);
    ASSERT_EQ(f.txtNext.Text(), line);

    const int rounds = 5;
    double firstMs = 1e9, hookPerChar = 1e9, barePerChar = 1e9;
    for (int r = 0; r < rounds; ++r) {
        timed.posts.clear();
        const double t0 = NowMs();
        SendMessageA(f.Hwnd(), WM_HOTKEY, static_cast<WPARAM>(Id(tools::HotkeyKind::Speech)), MAKELPARAM(0, VK_F11));
        ASSERT_EQ(timed.posts.size(), 201u);
        firstMs = std::min(firstMs, timed.posts.front() - t0);
        hookPerChar = std::min(hookPerChar, (timed.posts[199] - timed.posts.front()) / 199.0);
        standin::GameWindow::Pump(20);

        const HWND w = game.hwnd();
        double first = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            PostMessageA(w, WM_CHAR, static_cast<unsigned char>(line[i]), 1);
            if (i == 0) first = NowMs();
        }
        barePerChar = std::min(barePerChar, (NowMs() - first) / 199.0);
        standin::GameWindow::Pump(20);
    }
    platform::Install(before);
    const double ratio = hookPerChar / barePerChar;
    std::printf("hotkey to first character: %.3f ms; per character: %.2f us, bare loop %.2f us, ratio %.2f\n",
                firstMs, hookPerChar * 1000, barePerChar * 1000, ratio);
    RecordProperty("first_char_ms", std::to_string(firstMs));
    RecordProperty("ratio", std::to_string(ratio));
    // Loose bounds: a slow machine must not fail the suite, a fault must.
    EXPECT_LT(firstMs, 20.0);
    EXPECT_LT(ratio, 4.0);
}

}  // namespace
