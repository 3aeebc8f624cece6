// Closing the real program while it types into the stand-in: the book
// writer's long write, and one long line of the button bar or the edit box.
// The program ends at once, types nothing more, asks nothing and keeps what a
// close keeps.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iostream>
#include <string>

#include "common/e2e.h"
#include "common/vowlark.h"

namespace {

// What a close during typing came to.
struct Closed {
    std::size_t atClose = 0;  // characters that had arrived when it was asked
    std::size_t atEnd = 0;    // once the process had ended
    std::size_t later = 0;    // a second after that
    DWORD ms = 0;             // from the close to the end (or to giving up)
    bool ended = false;
    bool boxShown = false;    // a message box of the program came up meanwhile
};

// WM_CLOSE to the main window, then watches the program for up to 8 s (long
// enough to see one that goes on typing) and the stand-in a second longer.
Closed CloseWhileTyping(vwk::Running& run) {
    Closed c;
    c.atClose = run.game.CharLines().size();
    e2e::Stopwatch sw;
    e2e::Close(run.main);
    c.ended = e2e::WaitUntil(
        [&] {
            if (vwk::WaitForMessageBox(run.app.pid(), 0)) c.boxShown = true;
            return !run.app.Running();
        },
        8000);
    c.ms = sw.ms();
    // What the program posted before it ended has been logged by now.
    e2e::PumpFor(300);
    c.atEnd = run.game.CharLines().size();
    e2e::PumpFor(1000);
    c.later = run.game.CharLines().size();
    return c;
}

void ExpectEndedAtOnce(const Closed& c, const e2e::Process& app) {
    EXPECT_TRUE(c.ended) << "still running " << c.ms << " ms after the close, " << c.atEnd << " characters by then";
    EXPECT_LT(c.ms, 1000u);
    EXPECT_FALSE(c.boxShown) << "a message box came up at the close";
    EXPECT_EQ(c.later, c.atEnd) << "characters arrived after the end";
    if (c.ended) {
        EXPECT_EQ(app.ExitCode(), 0u);
    }
}

// Opens a menu by its mnemonic and chooses its last item by the arrow keys
// (the View menu's "&EFBook" shares its mnemonic with "&Edit Window").
bool ChooseLastMenuItem(HWND main, DWORD pid, char menuKey) {
    vwk::PostAltKey(main, menuKey);
    if (!e2e::WaitForWindow("#32768", "", vwk::kWait, pid)) return false;
    PostMessageA(main, WM_KEYDOWN, VK_UP, 1);  // from the first item round to the last
    PostMessageA(main, WM_KEYDOWN, VK_RETURN, 1);
    return e2e::WaitUntil([&] { return e2e::FindTopLevel("#32768", "", pid) == nullptr; }, vwk::kWait);
}

constexpr int kRows = 60;

// 40 characters, the row's number first.
std::string BookRow(int i) {
    return "Row " + std::to_string(100 + i).substr(1) + " " + vwk::Letters(33, static_cast<unsigned>(i));
}

TEST(CloseWhileTypingEndToEnd, ClosingDuringABookWriteEndsAtOnceAndKeepsTheWritersPlace) {
    const std::string dir = vwk::MakeTempDir("closebook");
    const std::string script = dir + "\\Book.txt";
    std::string file, book;  // the script, and what the book writer types of it
    for (int i = 1; i <= kRows; ++i) {
        file += BookRow(i) + "\r\n";
        book += BookRow(i) + "\r";
    }
    std::ofstream(script, std::ios::binary) << file;
    vwk::FreshSettings(script);

    vwk::Running run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::ListCount(vwk::ScriptList(run.main)) == kRows; }, vwk::kWait));

    ASSERT_TRUE(ChooseLastMenuItem(run.main, run.app.pid(), 'V'));
    HWND writer = e2e::WaitForWindow("", "EFBook (0 rows of 0, 0 characters of 0)", vwk::kWait, run.app.pid());
    ASSERT_NE(writer, nullptr);
    HWND load = e2e::FindChild(writer, "Button", "&Load Current");
    HWND write = e2e::FindChild(writer, "Button", "&Write Book");
    ASSERT_TRUE(load && write);
    ASSERT_TRUE(e2e::Click(load));
    ASSERT_EQ(e2e::CaptionOf(writer), "EFBook (60 rows of 60, 2460 characters of 2460)");

    e2e::ClickAsync(write);
    HWND question = vwk::WaitForMessageBox(run.app.pid());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(question),
              "Please place your cursor in EF at the insertion point in the book you want to write.");
    ASSERT_TRUE(vwk::DismissMessageBox(question));
    ASSERT_TRUE(run.game.WaitForChars(1, vwk::kWait));
    e2e::PumpFor(2000);

    const Closed c = CloseWhileTyping(run);
    std::cout << "[ figures ] book closed after " << c.atClose << " of " << book.size() << " characters; "
              << (c.ended ? "ended in " : "still running after ") << c.ms << " ms; " << c.atEnd
              << " characters at the end, " << c.later << " a second later\n";
    ExpectEndedAtOnce(c, run.app);
    EXPECT_GT(c.atClose, 0u);
    EXPECT_LT(c.atEnd, book.size() / 2);
    const std::string typed = run.game.Typed();
    EXPECT_EQ(typed, book.substr(0, typed.size())) << "what arrived is the book's start, in order";
    // The close stored what a close stores, the writer's place among it.
    EXPECT_TRUE(e2e::ReadSetting("EFBook", "X Position").has_value());
    EXPECT_TRUE(e2e::ReadSetting("EFBook", "Y Position").has_value());
    EXPECT_TRUE(e2e::ReadSetting("Options", "X Position").has_value());

    e2e::DeleteSettings();
    DeleteFileA(script.c_str());
    RemoveDirectoryA(dir.c_str());
}

// One long line sent by a tool window, closed in the middle.
constexpr std::size_t kLineLength = 50000;

struct LineCase {
    const char* name;
    void (*prepare)(const std::string& line);  // settings before the start
    // Starts the line; false when the tool's window or control does not come.
    bool (*send)(vwk::Running& run, const std::string& line);
    std::string (*typed)(const std::string& line);  // what the whole line types
};

const LineCase kLineCases[] = {
    {"ButtonBar",
     [](const std::string& line) {
         e2e::WriteSetting("Button Bar", "Visible", "-1");
         e2e::WriteSetting("Button Bar", "Button 0", line);
     },
     [](vwk::Running& run, const std::string& line) {
         HWND bar = e2e::WaitForWindow("", "Vowlark Button Bar (right click any button to configure)", vwk::kWait,
                                       run.app.pid());
         HWND button = bar ? e2e::FindChild(bar, "Button", line) : nullptr;
         if (!button) return false;
         e2e::ClickAsync(button);
         return true;
     },
     // Autotermination is on by default: a leading Enter; the caption and a blank.
     [](const std::string& line) { return "\r" + line + " \r"; }},
    {"EditBox",
     [](const std::string&) {
         e2e::WriteSetting("Edit Box", "Enabled", "1");  // Ctrl+F6
         e2e::WriteSetting("Edit Box", "Control", "1");
         e2e::WriteSetting("Edit Box", "Key", "117");
     },
     [](vwk::Running& run, const std::string& line) {
         e2e::PressKeys({VK_CONTROL}, VK_F6);
         HWND box = e2e::WaitForWindow("", "Vowlark Edit Box (use up/down to browse, Esc to clear and quit)",
                                       vwk::kWait, run.app.pid());
         HWND edit = box ? e2e::FindChild(box, "Edit") : nullptr;
         if (!edit || !e2e::SetText(edit, line)) return false;
         PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
         PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
         return true;
     },
     [](const std::string& line) { return "\r" + line + "\r"; }},
};

// The case's name in gtest's messages.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CloseMidLineEndToEnd : public ::testing::TestWithParam<LineCase> {};

TEST_P(CloseMidLineEndToEnd, EndsAtOnceWithTheLineCut) {
    const LineCase& t = GetParam();
    const std::string dir = vwk::MakeTempDir("closeline");
    vwk::FreshSettings(vwk::CopyFixture("three.txt", dir, "Three.txt"));
    const std::string line = vwk::Letters(kLineLength);
    t.prepare(line);

    vwk::Running run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    ASSERT_TRUE(t.send(run, line));
    ASSERT_TRUE(run.game.WaitForChars(2000, vwk::kWait));

    const Closed c = CloseWhileTyping(run);
    const std::string whole = t.typed(line);
    std::cout << "[ figures ] " << t.name << " closed after " << c.atClose << " of " << whole.size()
              << " characters; " << (c.ended ? "ended in " : "still running after ") << c.ms << " ms; " << c.atEnd
              << " characters at the end\n";
    ExpectEndedAtOnce(c, run.app);
    EXPECT_LT(c.atEnd, whole.size());
    const std::string typed = run.game.Typed();
    EXPECT_EQ(typed, whole.substr(0, typed.size())) << "what arrived is the line's start, in order";

    e2e::DeleteSettings();
    DeleteFileA((dir + "\\Three.txt").c_str());
    RemoveDirectoryA(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Tools, CloseMidLineEndToEnd, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

}  // namespace
