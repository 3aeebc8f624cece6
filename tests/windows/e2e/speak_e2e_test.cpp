// The real program speaking a script into the game stand-in, pressed from
// outside: what arrives character by character, and what it keeps when it
// closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/e2e.h"
#include "common/vowlark.h"

namespace {

// Every event the stand-in logged is a character message with lParam 1.
void ExpectOnlyCharMessages(const e2e::StandIn& game) {
    for (const std::string& e : game.Events()) {
        ASSERT_EQ(e.rfind("CHAR ", 0), 0u) << e;
        EXPECT_EQ(e.substr(e.rfind(' ') + 1), "1") << e;
    }
}

// The characters of a line are posted before the click returns.
constexpr unsigned kLineWait = 3000;

struct Press {
    const char* what;
    std::string typed;  // what the stand-in receives; empty: nothing
    bool endOfScript = false;
};

TEST(SpeakEndToEnd, SpeaksTheScriptIntoTheGameAndKeepsItsSettingsOnClosing) {
    const std::string dir = vwk::MakeTempDir("speak");
    const std::string script = vwk::CopyFixture("wedding.txt", dir, "Wedding.txt");
    vwk::FreshSettings(script);
    // Values that show the close writes what the window holds.
    e2e::WriteSetting("Options", "X Position", "1500");
    e2e::WriteSetting("Options", "Y Position", "750");
    e2e::WriteSetting("Options", "On Top", "0");

    vwk::Running run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    e2e::StandIn& game = run.game;
    e2e::Process& app = run.app;
    HWND main = run.main;
    // Placed where the settings say (15 twips a pixel).
    RECT r{};
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    HWND list = vwk::ScriptList(main);
    HWND speak = e2e::FindChild(main, "Button", vwk::kSpeak);
    HWND next = vwk::NextSentenceBox(main);
    ASSERT_TRUE(list && speak && next);

    // The rows as loaded: delay prefix gone, blanks stripped, the empty line
    // skipped, #groom# empty, comments unmarked.
    const std::vector<std::string> rows = {
        "@!Welcome",
        "Friends, we are gathered here today.",
        "@ the officiant waits for silence",
        "Do you take this bride?",
        "/bow",
        ": smiles at ",
        "! Hear ye, hear ye",
        ", please step forward.",
        "@!Vows",
        "Un caf\xe9 pour tous.",
    };
    EXPECT_EQ(e2e::ListLines(list), rows);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        EXPECT_EQ(e2e::ListSelected(list, i), rows[static_cast<size_t>(i)][0] != '@') << "line " << i;
    EXPECT_EQ(e2e::GetText(next), "");  // line 0 is a comment
    HWND index = e2e::WaitForWindow("", "Paragraph Index", vwk::kWait, app.pid());
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(e2e::ListLines(e2e::FindChild(index, "ListBox")), (std::vector<std::string>{"Welcome", "Vows"}));

    // Yell is ticked and "Autoterminate Pending Speech" on by default: a
    // leading Enter, the line, Enter.
    auto line = [](const std::string& s) { return "\r" + s + "\r"; };
    const std::vector<Press> before = {
        {"the first row, a comment: only moves on", ""},
        {"a sentence gets the yell prefix", line("! Friends, we are gathered here today.")},
        {"the comment is passed over; the delay prefix is not typed", line("! Do you take this bride?")},
        {"a slash row: no prefix", line("/bow")},
        {"an emote keeps no yell prefix; the empty name's blank is stripped", line(": smiles at")},
        {"a row already yelled stays as it is", line("! Hear ye, hear ye")},
    };
    const std::vector<Press> after = {
        {"the groom's name, typed meanwhile", line("! Aldric, please step forward.")},
        {"an ANSI character; the last row wraps to the first", line("! Un caf\xe9 pour tous."), true},
        {"from the start again: the comment first", ""},
        {"then the first sentence", line("! Friends, we are gathered here today.")},
    };

    std::string expected;
    auto press = [&](const Press& p) {
        SCOPED_TRACE(p.what);
        expected += p.typed;
        e2e::Stopwatch sw;
        if (p.endOfScript) {
            // The end-of-script message keeps the click busy.
            e2e::ClickAsync(speak);
            HWND box = vwk::WaitForMessageBox(app.pid());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(e2e::MessageBoxText(box), "End of script, clicking on Speak again will start over.");
            ASSERT_TRUE(game.WaitForChars(expected.size(), kLineWait)) << game.Typed();
            ASSERT_TRUE(vwk::DismissMessageBox(box));
        } else {
            ASSERT_TRUE(e2e::Click(speak, vwk::kWait));
            // The leading Enter waits 300 ms before the line.
            if (!p.typed.empty()) {
                EXPECT_GE(sw.ms(), 280u);
            }
            ASSERT_TRUE(game.WaitForChars(expected.size(), kLineWait)) << game.Typed();
        }
        // One wrong press shifts every later one: stop at the first.
        ASSERT_EQ(game.Typed(), expected);
    };
    for (const Press& p : before) {
        press(p);
        if (HasFatalFailure()) return;
    }
    // The next row refers to the groom, whose name is still empty.
    EXPECT_EQ(e2e::GetText(next), "! , please step forward.");

    // The groom's name typed into its box counts once the box loses the
    // focus: the script is shown anew at the same row.
    HWND groom = vwk::GroomBox(main);
    HWND bride = vwk::BrideBox(main);
    ASSERT_TRUE(groom && bride);
    ASSERT_TRUE(vwk::ClickInto(groom));
    ASSERT_TRUE(e2e::SetText(groom, "  Aldric "));
    ASSERT_TRUE(vwk::ClickInto(bride));
    std::vector<std::string> renamed = rows;
    renamed[5] = ": smiles at Aldric";
    renamed[7] = "Aldric, please step forward.";
    EXPECT_EQ(e2e::ListLines(list), renamed);
    EXPECT_EQ(e2e::GetText(next), "! Aldric, please step forward.");

    for (const Press& p : after) {
        press(p);
        if (HasFatalFailure()) return;
    }
    e2e::PumpFor(300);
    EXPECT_EQ(game.Typed(), expected) << "nothing more arrives";
    ExpectOnlyCharMessages(game);

    ASSERT_TRUE(vwk::CloseVowlark(app, main)) << "the program did not end with its main window";
    EXPECT_EQ(app.ExitCode(), 0u);
    const std::vector<std::pair<const char*, std::string>> saved = {
        {"X Position", "1500"},
        {"Y Position", "750"},
        {"On Top", "0"},
        {"Vertical Layout", "0"},
        {"Popup Messages", "1"},
        {"Autoterminate Pending Speech", "1"},
        {"Skip Emote", "0"},
        {"Skip Party Commands", "0"},
        {"Last Script", script},
        {"Index X Position", "0"},
        {"Index Y Position", "0"},
        {"Index Visible", "1"},
    };
    for (const auto& [key, value] : saved) EXPECT_EQ(e2e::ReadSetting("Options", key), value) << key;
    EXPECT_EQ(e2e::ReadSetting("Options", "Speech Interval"), std::nullopt) << "written only by unattended speech";
    EXPECT_EQ(game.Typed(), expected);

    e2e::DeleteSettings();
    DeleteFileA(script.c_str());
    RemoveDirectoryA(dir.c_str());
}

}  // namespace
