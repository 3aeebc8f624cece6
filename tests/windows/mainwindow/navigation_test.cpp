// Keyboard navigation and the name boxes of the main window, and typing into
// an in-process game-client stand-in through the real Win32 input.
#include <optional>

#include "common/standin.h"
#include "harness.h"

namespace {

using mwtest::MainWindowTest;
using mwtest::Pump;

// ---------------------------------------------------------------------------
// Navigation keys in the next-sentence box.

class Navigation : public MainWindowTest {
protected:
    int Press(int key, int shift = 0) {
        main().txtNext.onKeyDown(key, shift);
        return main().lstDuzavuz.ListIndex();
    }
};

TEST_F(Navigation, ArrowsStepToTheNextLineToSpeakAndWrap) {
    auto& f = Open({"a", "@ c1", "@ c2", "@ c3", "b", "c", "d"});
    f.lstDuzavuz.Selected(5, false);
    f.lstDuzavuz.ListIndex(0);
    EXPECT_EQ(Press(VK_DOWN), 4);  // past three comments
    EXPECT_EQ(Press(VK_DOWN), 6);  // past the deselected line
    EXPECT_EQ(Press(VK_DOWN), 0);  // wraps to the first line
    EXPECT_EQ(Press(VK_UP), 6);    // and back
    EXPECT_EQ(Press(VK_UP), 4);
    EXPECT_EQ(Press(VK_END, forms::vbCtrlMask), 6);
    EXPECT_EQ(Press(VK_HOME, forms::vbCtrlMask), 0);
    f.lstDuzavuz.ListIndex(4);
    EXPECT_EQ(Press(VK_DOWN, forms::vbShiftMask), 4);
    EXPECT_EQ(Press(VK_DOWN, forms::vbCtrlMask), 4);
    EXPECT_EQ(Press(VK_DOWN, forms::vbAltMask), 4);
    EXPECT_EQ(Press(VK_END, forms::vbCtrlMask | forms::vbShiftMask), 4);
    EXPECT_EQ(Press(VK_LEFT), 4);
    EXPECT_EQ(Press(VK_RIGHT), 4);
    EXPECT_EQ(Press(VK_HOME), 4);
}

TEST_F(Navigation, NothingToSpeakGivesUpAfterAHundredLines) {
    auto& f = Open({"@ a", "@ b", "@ c"});
    f.lstDuzavuz.ListIndex(0);
    EXPECT_EQ(Press(VK_DOWN), 100 % 3);
    EXPECT_EQ(f.txtNext.Text(), "");
    f.lstDuzavuz.ListIndex(-1);
    EXPECT_EQ(Press(VK_UP), (3 - 1 - 99 % 3 + 3) % 3);  // from no line Up starts at the last
}

TEST_F(Navigation, EmptyListIgnoresTheKeys) {
    auto& f = Open({});
    EXPECT_EQ(Press(VK_DOWN), -1);
    EXPECT_EQ(Press(VK_END, forms::vbCtrlMask), -1);
    EXPECT_EQ(f.lstDuzavuz.ListCount(), 0);
}

// ---------------------------------------------------------------------------
// Name boxes.

TEST_F(MainWindowTest, NameBoxRefreshesOnceWhenLeftAfterTyping) {
    auto& f = Open({"#groom# weds #bride#", "Hello"});
    f.lstDuzavuz.ListIndex(1);
    int refreshes = 0;
    // Every refresh rebuilds the list and marks every sentence again.
    auto deselect = [&] { f.lstDuzavuz.Selected(1, false); };
    auto refreshed = [&] { return f.lstDuzavuz.Selected(1); };

    deselect();
    f.txtGroom.SetFocus();
    Pump();
    f.txtBride.SetFocus();  // tabbing through without typing
    Pump();
    EXPECT_FALSE(refreshed());

    f.txtGroom.SetFocus();
    Pump();
    f.txtGroom.Text(" Bob  ");
    f.txtBride.SetFocus();
    Pump();
    if (refreshed()) ++refreshes;
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(gCustomVars->Item("groom")->VarValue, "Bob");
    EXPECT_EQ(f.lstDuzavuz.List(0), "Bob weds ");
    EXPECT_EQ(f.lstDuzavuz.ListIndex(), 1);

    // Typing a character and deleting it again still refreshes.
    deselect();
    f.txtBride.Text("x");
    f.txtBride.Text("");
    f.txtGroom.SetFocus();
    Pump();
    EXPECT_TRUE(refreshed());
}

// ---------------------------------------------------------------------------
// Typing into a game-client stand-in with the real Win32 input and clock.

class RealTyping : public MainWindowTest {
protected:
    std::optional<mwtest::RealInput> real;
    void SetUp() override {
        MainWindowTest::SetUp();
        real.emplace();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        real.reset();
    }
};

TEST_F(RealTyping, CharacterMessagesCarryTheAnsiCodes) {
    standin::GameWindow game;
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    auto& f = Open({"Caf\xe9 \xff!", "Next"});
    f.chkYell.Value(0);
    f.cmdSpeak.Value(true);
    standin::GameWindow::Pump(50);
    std::vector<std::pair<unsigned, LPARAM>> expected;
    for (unsigned char c : std::string("Caf\xe9 \xff!\r")) expected.emplace_back(c, 1);
    EXPECT_EQ(game.CharMessages(), expected);
}

TEST_F(RealTyping, TheLastRowOfTheLargestScriptIsSpoken) {
    standin::GameWindow game;
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    std::vector<std::string> rows;
    for (int i = 1; i <= 32767; ++i) rows.push_back("Line " + std::to_string(i));
    auto& f = Open(rows);
    f.chkYell.Value(0);
    f.lstDuzavuz.ListIndex(32766);
    EXPECT_EQ(f.txtNext.Text(), "Line 32767");
    f.cmdSpeak.Value(true);
    standin::GameWindow::Pump(50);
    EXPECT_EQ(game.Chars(), "Line 32767\r");
}

TEST_F(RealTyping, LeadingEnterWaitsWhileProcessingMessages) {
    standin::GameWindow game;
    auto& f = Open({"Hello", "Next"});
    // Halfway through the wait the Enter has arrived; the line has not.
    std::string halfway;
    static std::string* out;
    static standin::GameWindow* g;
    out = &halfway;
    g = &game;
    UINT_PTR t = SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
        if (out->empty()) *out = g->Chars() + "|";
        KillTimer(nullptr, id);
    });
    e2e::Stopwatch sw;
    f.cmdSpeak.Value(true);
    const DWORD ms = sw.ms();
    KillTimer(nullptr, t);
    standin::GameWindow::Pump(50);
    EXPECT_GE(ms, 300u);
    EXPECT_EQ(halfway, "\r|");
    EXPECT_EQ(game.Chars(), "\r! Hello\r");
}

TEST_F(RealTyping, KeystrokePathPressesTheKeysInTheGameWindow) {
    standin::GameWindow game;
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    auto& f = Open({"ab", "Next"});
    f.chkYell.Value(0);
    f.MOptionsTranslate.onClick();
    f.cmdSpeak.Value(true);
    standin::GameWindow::Pump(100);
    EXPECT_EQ(game.KeyDowns(), (std::vector<unsigned>{'A', 'B', VK_RETURN}));
    EXPECT_EQ(GetForegroundWindow(), game.hwnd());
}

}  // namespace
