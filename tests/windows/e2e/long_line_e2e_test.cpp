// A script row far longer than any chat line, spoken by the real program into
// the stand-in: it arrives whole and in order, the program keeps answering
// other programs meanwhile, and closing it in the middle ends it at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iostream>
#include <string>

#include "common/e2e.h"
#include "common/vowlark.h"

namespace {

constexpr std::size_t kLength = 100000;

// How long the window takes to answer WM_GETTEXT from this process.
DWORD AnswerTime(HWND w) {
    e2e::Stopwatch sw;
    char buf[64];
    DWORD_PTR got = 0;
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_NORMAL, 60000, &got);
    return sw.ms();
}

TEST(LongLineEndToEnd, ArrivesWholeWhileTheProgramAnswersAndACloseEndsItAtOnce) {
    const std::string dir = vwk::MakeTempDir("longline");
    const std::string script = dir + "\\Long.txt";
    const std::string first = vwk::Letters(kLength), second = vwk::Letters(kLength, 5);
    // A short row between the long ones: filling the next-sentence box with
    // a long row is no typing, and the measure is of the typing alone.
    std::ofstream(script, std::ios::binary) << first << "\r\nShort.\r\n" << second << "\r\n";
    vwk::FreshSettings(script);

    vwk::Running run;
    ASSERT_NO_FATAL_FAILURE(run.Start());

    // Yell and the leading Enter are on by default.
    const std::string expected = "\r! " + first + "\r";
    e2e::ClickAsync(run.speak);
    ASSERT_TRUE(run.game.WaitForChars(1, vwk::kWait));
    e2e::Stopwatch typing;
    DWORD longest = 0;
    int asked = 0;
    while (run.game.CharLines().size() < expected.size() && typing.ms() < 120000) {
        longest = std::max(longest, AnswerTime(run.main));
        ++asked;
        e2e::PumpFor(20);
    }
    const DWORD ms = typing.ms();
    ASSERT_TRUE(run.game.WaitForChars(expected.size(), 5000)) << run.game.CharLines().size() << " characters arrived";
    EXPECT_EQ(run.game.Typed(), expected);
    EXPECT_LT(longest, 200u) << "asked " << asked << " times";
    std::cout << "[ figures ] " << expected.size() << " characters in " << ms << " ms ("
              << (ms ? expected.size() * 1000 / ms : 0) << " a second); WM_GETTEXT asked " << asked
              << " times, longest answer " << longest << " ms\n";

    // The last row: closed while it is typed.
    run.game.Forget();
    ASSERT_TRUE(e2e::Click(run.speak, vwk::kWait));
    ASSERT_TRUE(run.game.WaitForChars(9, vwk::kWait));
    EXPECT_EQ(run.game.Typed(), "\r! Short.\r");
    run.game.Forget();
    e2e::ClickAsync(run.speak);
    ASSERT_TRUE(run.game.WaitForChars(2000, vwk::kWait));
    e2e::Stopwatch closing;
    e2e::Close(run.main);
    EXPECT_TRUE(run.app.Wait(1000)) << "still running after " << closing.ms() << " ms";
    const DWORD closeMs = closing.ms();
    ASSERT_TRUE(run.app.Wait(vwk::kWait));
    e2e::PumpFor(200);
    const std::string cut = run.game.Typed();
    std::cout << "[ figures ] closed after " << cut.size() << " characters of the last row, in " << closeMs
              << " ms\n";
    EXPECT_LT(cut.size(), second.size());
    EXPECT_EQ(cut, ("\r! " + second).substr(0, cut.size())) << "what arrived is the row's start, in order";
    EXPECT_EQ(run.app.ExitCode(), 0u);

    e2e::DeleteSettings();
    DeleteFileA(script.c_str());
    RemoveDirectoryA(dir.c_str());
}

}  // namespace
