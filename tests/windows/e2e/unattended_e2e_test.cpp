// Unattended speech of the real program, started from its Options menu by
// keyboard: the lines arrive in order, one interval apart, and it stops by
// itself at the end of the script.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/e2e.h"
#include "common/vowlark.h"

namespace {

TEST(UnattendedEndToEnd, SpeaksEveryLineAnIntervalApartAndStopsAtTheEnd) {
    const std::string dir = vwk::MakeTempDir("unattended");
    const std::string script = vwk::CopyFixture("three.txt", dir, "Three.txt");
    vwk::FreshSettings(script);
    // The dialog replaces the stored interval.
    e2e::WriteSetting("Options", "Speech Interval", "7000");

    vwk::Running run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    e2e::StandIn& game = run.game;
    e2e::Process& app = run.app;
    HWND main = run.main;
    HWND speak = run.speak;

    // Options > Unattended Speech...
    ASSERT_TRUE(vwk::ChooseMenuItem(main, app.pid(), 'o', 'n'));
    HWND dialog = e2e::WaitForWindow("", "Unattended Speech", vwk::kWait, app.pid());
    ASSERT_NE(dialog, nullptr);
    HWND ms = e2e::FindChild(dialog, "Edit");
    ASSERT_NE(ms, nullptr);
    EXPECT_EQ(e2e::GetText(ms), "7000");
    ASSERT_TRUE(e2e::SetText(ms, "2000"));
    ASSERT_TRUE(e2e::Click(e2e::FindChild(dialog, "Button", "OK"), vwk::kWait));
    e2e::Stopwatch sinceOk;
    EXPECT_TRUE(e2e::WaitGone(dialog, vwk::kWait));
    EXPECT_EQ(e2e::GetText(speak), vwk::kStop);
    EXPECT_EQ(e2e::ReadSetting("Options", "Speech Interval"), "2000");

    // When each line's closing Enter arrived (every line is a leading Enter,
    // the text and Enter).
    const std::vector<std::string> lines = {"! The first line.", "! The second line.", "! The third line."};
    std::string expected;
    for (const auto& l : lines) expected += "\r" + l + "\r";
    std::vector<DWORD> arrived;
    HWND box = nullptr;
    e2e::WaitUntil(
        [&] {
            std::string typed = game.Typed();
            size_t enters = static_cast<size_t>(std::count(typed.begin(), typed.end(), '\r'));
            while (arrived.size() < enters / 2) arrived.push_back(sinceOk.ms());
            // At the end the walk wraps to the first row: the end-of-script
            // message.
            box = e2e::FindTopLevel("#32770", "Vowlark", app.pid());
            return box != nullptr;
        },
        lines.size() * 2000 + 8000, 5);
    ASSERT_NE(box, nullptr) << "no end-of-script message";
    EXPECT_EQ(e2e::MessageBoxText(box), "End of script, clicking on Speak again will start over.");
    EXPECT_EQ(game.Typed(), expected);
    // Unattended speech has ended before the message.
    EXPECT_EQ(e2e::GetText(speak), vwk::kSpeak);
    ASSERT_EQ(arrived.size(), lines.size());
    std::printf("unattended: lines complete %lu, %lu, %lu ms after OK\n", static_cast<unsigned long>(arrived[0]),
                static_cast<unsigned long>(arrived[1]), static_cast<unsigned long>(arrived[2]));
    // The first line after one interval, then one every interval; loose
    // bounds, Wine's timers are coarse.
    EXPECT_GE(arrived[0], 1800u);
    EXPECT_LE(arrived[0], 4000u);
    for (size_t i = 1; i < arrived.size(); ++i) {
        DWORD gap = arrived[i] - arrived[i - 1];
        EXPECT_GE(gap, 1600u) << "line " << i + 1;
        EXPECT_LE(gap, 3500u) << "line " << i + 1;
    }
    ASSERT_TRUE(vwk::DismissMessageBox(box));

    // Stopped: nothing more for longer than the interval.
    e2e::PumpFor(3000);
    EXPECT_EQ(game.Typed(), expected);
    EXPECT_EQ(e2e::GetText(speak), vwk::kSpeak);
    EXPECT_FALSE(e2e::FindTopLevel("#32770", "Vowlark", app.pid()));

    ASSERT_TRUE(vwk::CloseVowlark(app, main));
    e2e::DeleteSettings();
    DeleteFileA(script.c_str());
    RemoveDirectoryA(dir.c_str());
}

}  // namespace
