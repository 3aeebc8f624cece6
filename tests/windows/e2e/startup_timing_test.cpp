// How long the real program takes to show a script of the largest supported
// size, against a program that only opens an empty window, started the same
// way in the same run. A measurement printed for people; the test itself
// only checks that the list is complete when the window shows and that the
// start stays within sane bounds.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/e2e.h"
#include "common/vowlark.h"

namespace {

constexpr int kRows = 32767;
constexpr int kRuns = 3;
constexpr const char* kMinimalCaption = "Minimal Window";

struct ScriptRow {
    std::string line;   // as written in the file
    std::string shown;  // as the script list shows it (names empty)
};

// A long ceremony with the mix real scripts have: paragraphs, notes, pop-up
// messages, learned delays, name references, party commands and emotes.
ScriptRow Row(int i) {
    const std::string n = std::to_string(i);
    if (i % 50 == 1) {
        std::string s = "@!Part " + std::to_string(i / 50 + 1) + ": the vows and the exchange of rings";
        return {s, s};
    }
    if (i % 97 == 0) {
        std::string s = "&Please target the groom after clearing this dialog box. He will be set to autotarget slot 4.";
        return {s, s};
    }
    if (i % 7 == 0) {
        std::string s = "@ Officiant's note " + n + ": wait for the guests to settle before going on.";
        return {s, s};
    }
    if (i % 5 == 0)
        return {"$4200$,#groom#, do you take #bride# to be your partner for as long as you both shall live?",
                ", do you take  to be your partner for as long as you both shall live?"};
    if (i % 11 == 0) {
        std::string s = "/bow deeply to the guests gathered in the chapel (" + n + ")";
        return {s, s};
    }
    if (i % 13 == 0) return {": smiles warmly at #groom# and #bride#", ": smiles warmly at  and "};
    std::string s = "Friends, we are gathered here today to witness the union of two souls, line " + n + ".";
    return {s, s};
}

std::string WriteLongScript(const std::string& path) {
    std::string text;
    for (int i = 1; i <= kRows; ++i) text += Row(i).line + "\r\n";
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return {};
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
    return written == text.size() ? path : std::string();
}

DWORD Median(std::vector<DWORD> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both programs are waited for the same way: polled every 5 ms.
constexpr unsigned kPoll = 5;

DWORD TimeMinimalWindow() {
    e2e::Stopwatch sw;
    e2e::Process p =
        e2e::Process::Start(e2e::Quote(e2e::BinPath("minimal_window.exe")) + " " + e2e::Quote(kMinimalCaption));
    EXPECT_TRUE(p);
    HWND w = nullptr;
    e2e::WaitUntil([&] { return (w = e2e::FindTopLevel("", kMinimalCaption, p.pid())) != nullptr; }, vwk::kWait,
                   kPoll);
    DWORD t = sw.ms();
    EXPECT_NE(w, nullptr);
    e2e::Close(w);
    EXPECT_TRUE(p.Wait(vwk::kWait));
    return t;
}

struct VowlarkStart {
    DWORD shown = 0;       // the main window visible
    int linesAtShow = -1;  // script lines it held at that moment
    DWORD filled = 0;      // every line there
};

VowlarkStart TimeVowlark(const std::string& script, int rows) {
    vwk::FreshSettings(script);
    VowlarkStart r;
    e2e::Stopwatch sw;
    e2e::Process p = vwk::StartVowlark();
    EXPECT_TRUE(p);
    HWND main = nullptr;
    e2e::WaitUntil([&] { return (main = vwk::FindMainWindow(p.pid())) != nullptr; }, 60000, kPoll);
    r.shown = sw.ms();
    if (!main) {
        ADD_FAILURE() << "no main window";
        return r;
    }
    HWND list = vwk::ScriptList(main);
    r.linesAtShow = e2e::ListCount(list);
    e2e::WaitUntil([&] { return e2e::ListCount(list) == rows; }, 60000, kPoll);
    r.filled = sw.ms();

    // Spot checks: the first and last lines and one of every kind.
    if (rows == kRows) {
        for (int i : {0, 4, 6, 10, 12, 96, 10000, kRows - 1})
            EXPECT_EQ(vwk::ListLine(list, i), Row(i + 1).shown) << "line " << i;
    }
    EXPECT_TRUE(vwk::CloseVowlark(p, main));
    return r;
}

TEST(StartupTiming, ShowsTheLargestScriptWithinSaneTimeAgainstAnEmptyWindow) {
    const std::string dir = vwk::MakeTempDir("timing");
    const std::string script = WriteLongScript(dir + "\\Long Ceremony.txt");
    ASSERT_FALSE(script.empty());

    // The same program with a three-row script tells the script's share.
    const std::string shortScript = vwk::CopyFixture("three.txt", dir, "Three.txt");

    std::vector<DWORD> minimal, vowlark, vowlarkSmall;
    for (int run = 0; run < kRuns; ++run) {
        minimal.push_back(TimeMinimalWindow());
        VowlarkStart v = TimeVowlark(script, kRows);
        // The load fills the list before the window shows.
        EXPECT_EQ(v.linesAtShow, kRows) << "run " << run;
        vowlark.push_back(v.filled);
        vowlarkSmall.push_back(TimeVowlark(shortScript, 3).filled);
        std::printf("startup run %d: vowlark %lu ms (window shown at %lu ms), minimal %lu ms, vowlark with 3 rows "
                    "%lu ms\n",
                    run + 1, static_cast<unsigned long>(v.filled), static_cast<unsigned long>(v.shown),
                    static_cast<unsigned long>(minimal.back()), static_cast<unsigned long>(vowlarkSmall.back()));
    }
    const DWORD v = Median(vowlark), m = Median(minimal), s = Median(vowlarkSmall);
    const double ratio = m ? static_cast<double>(v) / m : 0.0;
    std::printf("startup: vowlark %lu ms, minimal %lu ms, ratio %.2f (%d rows, medians of %d; "
                "vowlark with 3 rows %lu ms)\n",
                static_cast<unsigned long>(v), static_cast<unsigned long>(m), ratio, kRows, kRuns,
                static_cast<unsigned long>(s));
    std::fflush(stdout);
    RecordProperty("vowlark_ms", static_cast<int>(v));
    RecordProperty("minimal_ms", static_cast<int>(m));
    EXPECT_LT(v, 20000u) << "a start that long is a stall, not a slow machine";

    e2e::DeleteSettings();
    DeleteFileA(script.c_str());
    DeleteFileA(shortScript.c_str());
    RemoveDirectoryA(dir.c_str());
}

}  // namespace
