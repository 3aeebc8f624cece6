// The road of one spoken line through the real main window: the next
// sentence, speaking, the walk with its command rows, and the faults around
// re-entry, the foreground window and the name boxes.
#include "harness.h"
#include "model/modSpeech.h"

namespace {

using mwtest::MainWindowTest;
using mwtest::PopupCloser;
using mwtest::Pump;

// ---------------------------------------------------------------------------
// The next sentence.

TEST_F(MainWindowTest, NextSentenceFollowsPrefixYellAndRowKind) {
    Open({"Hello", ": smiles", "; whispers", "! loud", "/party hi", "~thinks", "x", "@ comment",
          "/#GroomID# hello"});
    gDynamicVars->Add("GROOMID", "Bob", "GROOMID");
    struct Case {
        const char* prefix;
        int yell;
        int line;
        const char* sentence;
    } cases[] = {
        {"", 1, 0, "! Hello"},       {"", 0, 0, "Hello"},           {"", 1, 1, ": smiles"},
        {"", 1, 2, "; whispers"},    {"", 1, 3, "! loud"},          {"", 1, 4, "/party hi"},
        {"", 1, 5, "~thinks"},       {"Bob", 1, 0, "Bob Hello"},    {"Bob", 1, 1, "Bob : smiles"},
        {"!", 0, 1, "! smiles"},     {"Bob", 1, 4, "/party hi"},    {"", 1, 6, "! "},
        {"", 0, 6, ""},              {"", 1, 7, ""},                {"", 1, 8, "/Bob hello"},
    };
    auto& f = main();
    for (const auto& c : cases) {
        f.txtPrefix.Text(c.prefix);
        f.chkYell.Value(c.yell);
        f.lstDuzavuz.ListIndex(c.line);
        EXPECT_EQ(f.txtNext.Text(), c.sentence) << "prefix '" << c.prefix << "' yell " << c.yell << " line " << c.line;
    }
    // Every keystroke in the prefix box and every tick of the yell box re-prepares at once.
    f.txtPrefix.Text("");
    f.lstDuzavuz.ListIndex(0);
    f.chkYell.Value(0);
    EXPECT_EQ(f.txtNext.Text(), "Hello");
    f.txtPrefix.Text("B");
    EXPECT_EQ(f.txtNext.Text(), "B Hello");
}

TEST_F(MainWindowTest, UnmarkedAndCommentRowsGiveNoSentenceButTheirDelay) {
    auto& f = Open({"$4200$,Hello", "$2600$,@ note", "World"});
    EXPECT_EQ(f.txtNext.Text(), "! Hello");
    EXPECT_EQ(gRowDelay, 4200);
    EXPECT_EQ(Marked(), (std::vector<int>{0, 2}));
    f.lstDuzavuz.Selected(0, false);
    EXPECT_EQ(f.lstDuzavuz.ListIndex(), 0);
    EXPECT_EQ(f.txtNext.Text(), "");
    f.lstDuzavuz.ListIndex(1);
    EXPECT_EQ(f.txtNext.Text(), "");
    EXPECT_EQ(gRowDelay, 2600);
}

TEST_F(MainWindowTest, RefreshKeepsTheLineAndShowsTheNewText) {
    std::vector<std::string> rows;
    for (int i = 1; i <= 15; ++i) rows.push_back("Line " + std::to_string(i) + " for #groom#");
    auto& f = Open(rows);
    f.lstDuzavuz.ListIndex(11);
    gCustomVars->Item("groom")->VarValue = "Bob";
    f.RefreshScript();
    EXPECT_EQ(f.lstDuzavuz.ListIndex(), 11);
    EXPECT_EQ(gScript.CurrentRow, 12);
    EXPECT_EQ(f.txtNext.Text(), "! Line 12 for Bob");
    EXPECT_EQ(f.lstDuzavuz.List(0), "Line 1 for Bob");
}

TEST_F(MainWindowTest, ScriptWithoutRowsLeavesNothingToSpeak) {
    auto& f = Open({});
    EXPECT_EQ(f.lstDuzavuz.ListCount(), 0);
    EXPECT_FALSE(f.cmdSpeak.Enabled());
    EXPECT_FALSE(index().cmdGoto.Enabled());
    EXPECT_EQ(f.txtNext.Text(), "");
    EXPECT_EQ(f.txtFile.Text(), "Test");
}

// ---------------------------------------------------------------------------
// Speaking and advancing.

TEST_F(MainWindowTest, SpeakTypesTheLineAndMovesOnUntilTheScriptWraps) {
    auto& f = Open({"Hello", "@ note", "World"});
    f.cmdSpeak.Value(true);
    EXPECT_EQ(Typed(), "\r! Hello\r");
    for (auto& p : fx.game.posted) {
        EXPECT_EQ(p.w, kGame);
        EXPECT_EQ(p.lParam, 1);
    }
    EXPECT_EQ(gScript.CurrentRow, 3);
    EXPECT_EQ(f.txtNext.Text(), "! World");
    EXPECT_TRUE(Messages().empty());

    ClearTyped();
    f.cmdSpeak.Value(true);
    EXPECT_EQ(Typed(), "\r! World\r");
    EXPECT_EQ(gScript.CurrentRow, 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"End of script, clicking on Speak again will start over."}));

    ClearTyped();
    f.cmdSpeak.Value(true);
    EXPECT_EQ(Typed(), "\r! Hello\r");
}

TEST_F(MainWindowTest, LeadingEnterOnlyWithAutoterminateOrASlash) {
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    auto& f = Open({"Hello", "/party hi"});
    f.chkYell.Value(0);
    f.cmdSpeak.Value(true);
    EXPECT_EQ(Typed(), "Hello\r");
    ClearTyped();
    const std::size_t sleepsBefore = fx.clock.sleeps.size();
    f.cmdSpeak.Value(true);
    EXPECT_EQ(Typed(), "\r/party hi\r");
    unsigned waited = 0;
    for (std::size_t i = sleepsBefore; i < fx.clock.sleeps.size(); ++i) waited += fx.clock.sleeps[i];
    EXPECT_GE(waited, 300u);
    EXPECT_GT(fx.clock.doEvents, 0);
}

TEST_F(MainWindowTest, EmptySentenceOnlyAdvances) {
    auto& f = Open({"@ first", "x", "Hello"});
    f.chkYell.Value(0);
    EXPECT_EQ(f.txtNext.Text(), "");
    f.cmdSpeak.Value(true);  // the comment on line 0: nothing typed
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(gScript.CurrentRow, 2);
    f.cmdSpeak.Value(true);  // one character without lead-in: passed over too
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(gScript.CurrentRow, 3);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowTest, AddToPartyTypesItsTextAndLeavesTheList) {
    auto& f = Open({"Hello", "World"});
    f.lstDuzavuz.ListIndex(1);  // the last row: a walk would wrap
    f.MOptionsAddParty.onClick();
    EXPECT_EQ(Typed(), "\r/add\r");
    EXPECT_EQ(gScript.CurrentRow, 2);
    EXPECT_EQ(f.txtNext.Text(), "! World");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowTest, NoGameWindowStopsUnattendedSpeechAndStillAdvances) {
    fx.game.windows.clear();
    auto& f = Open({"Hello", "World", "Third"});
    f.StartUnattended(5000);
    ASSERT_TRUE(f.tmrSpeak.Enabled());
    f.DoSpeechRow("");
    EXPECT_FALSE(f.tmrSpeak.Enabled());
    EXPECT_EQ(f.cmdSpeak.Caption(), "&Speak");
    ASSERT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(fx.prompts.asked[0].text, "! Hello");
    EXPECT_EQ(fx.prompts.asked[0].title, "Can't speak, EF is not running :)");
    EXPECT_EQ(fx.prompts.asked[0].style, platform::vbInformation);
    EXPECT_EQ(gScript.CurrentRow, 2);

    f.MOptionsPopup.onClick();  // pop-up messages off: nothing shown
    f.cmdSpeak.Value(true);
    EXPECT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(gScript.CurrentRow, 3);
}

TEST_F(MainWindowTest, KeystrokePathSendsEnterSyntax) {
    auto& f = Open({"Hello", "World"});
    f.MOptionsTranslate.onClick();
    f.cmdSpeak.Value(true);
    EXPECT_EQ(fx.game.keys, (std::vector<std::string>{"{ENTER}", "! Hello{ENTER}"}));
    EXPECT_TRUE(fx.game.posted.empty());
}

TEST_F(MainWindowTest, CharacterTableAppliesWhileUnicodeIsOff) {
    WriteFile("Unicode.ini", {"\xe9=e", "!=/"});
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    auto& f = Open({"Caf\xe9", "Hi"});
    f.chkYell.Value(0);
    f.MOptionsUnicode.onClick();
    EXPECT_TRUE(f.lblUnicode.Visible());
    f.cmdSpeak.Value(true);
    EXPECT_EQ(Typed(), "Cafe\r");
    ClearTyped();
    // The yell prefix becomes "/": the translated line gets the leading Enter.
    f.chkYell.Value(1);
    f.cmdSpeak.Value(true);
    EXPECT_EQ(Typed(), "\r/ Hi\r");
}

TEST_F(MainWindowTest, LearningStoresRoundedPauses) {
    auto& f = Open({"One", "Two", "Three"});
    f.MOptionsLearning.onClick();
    ASSERT_TRUE(f.MOptionsLearning.Checked());
    fx.clock.now += 4270;
    f.cmdSpeak.Value(true);
    EXPECT_EQ(gScript.Rows.Item(1).Delay, 4200);
    EXPECT_TRUE(gScript.Dirty);
    fx.clock.now += 2950;
    f.cmdSpeak.Value(true);
    EXPECT_EQ(gScript.Rows.Item(2).Delay, 3000);
    fx.clock.now += 99;
    f.cmdSpeak.Value(true);
    EXPECT_EQ(gScript.Rows.Item(3).Delay, 0);
    gScript.Dirty = false;
}

// ---------------------------------------------------------------------------
// The walk and its command rows.

TEST_F(MainWindowTest, CommandRowsRunAsTheWalkPassesThem) {
    PopupCloser closer;
    auto& f = Open({"Start", "@{T1}", "@{def GroomID, Bob}", "Hi #groomid#", "@ {t0} ", "&Please target the groom",
                    "@{def x}", "@{undef   }", "@{UNDEF}", "@{undef groomid}", "Bye #groomid#"});
    f.cmdSpeak.Value(true);
    EXPECT_TRUE(f.MOptionsTranslate.Checked());
    EXPECT_TRUE(f.lblTranslation.Visible());
    EXPECT_EQ(f.txtNext.Text(), "! Hi Bob");
    EXPECT_TRUE(PopupCloser::texts().empty());

    f.cmdSpeak.Value(true);
    EXPECT_EQ(fx.game.keys, (std::vector<std::string>{"{ENTER}", "! Hi Bob{ENTER}"}));
    EXPECT_FALSE(f.MOptionsTranslate.Checked());
    EXPECT_FALSE(f.lblTranslation.Visible());
    EXPECT_EQ(PopupCloser::texts(),
              (std::vector<std::string>{"Please target the groom", "Syntax error in !def command: {def x}",
                                        "Invalid variable name in !undef command: {undef   }"}));
    EXPECT_EQ(gDynamicVars->Count(), 0);
    EXPECT_EQ(f.txtNext.Text(), "! Bye #groomid#");
}

TEST_F(MainWindowTest, MessageRowsSilentWithoutPopupsButErrorsStillShow) {
    PopupCloser closer;
    fx.settings.Set("Options", "Popup Messages", "0");
    auto& f = Open({"Start", "&Hello there", "@{def bad}", "Next"});
    f.cmdSpeak.Value(true);
    EXPECT_EQ(PopupCloser::texts(), (std::vector<std::string>{"Syntax error in !def command: {def bad}"}));
    EXPECT_EQ(gScript.CurrentRow, 4);
}

TEST_F(MainWindowTest, FirstRowCommandNeverRuns) {
    auto& f = Open({"@{T1}", "a"});
    EXPECT_FALSE(f.MOptionsTranslate.Checked());
    f.cmdSpeak.Value(true);  // line 0 is a comment: only advances
    EXPECT_EQ(gScript.CurrentRow, 2);
    f.cmdSpeak.Value(true);  // speaks a, wraps to line 0
    EXPECT_EQ(gScript.CurrentRow, 1);
    EXPECT_FALSE(f.MOptionsTranslate.Checked());
}

TEST_F(MainWindowTest, SkipOptionsAndMarksDecideTheNextRow) {
    fx.settings.Set("Options", "Skip Party Commands", "1");
    fx.settings.Set("Options", "Skip Emote", "1");
    auto& f = Open({"a", "/party", "/", ":e", "b", "c", "@ x", "d"});
    f.lstDuzavuz.Selected(5, false);  // c deselected
    f.lstDuzavuz.Selected(6, true);   // a marked comment is still never taken
    f.lstDuzavuz.ListIndex(0);
    std::vector<int> rows;
    for (int i = 0; i < 4; ++i) {
        f.cmdSpeak.Value(true);
        rows.push_back(gScript.CurrentRow);
    }
    EXPECT_EQ(rows, (std::vector<int>{3, 5, 8, 1}));
}

TEST_F(MainWindowTest, PopupPausesUnattendedSpeechAndLowersTheMainWindow) {
    PopupCloser closer;
    bool timerWhileOpen = true, mainTopmostWhileOpen = true, popupTopmost = false;
    PopupCloser::whileOpen() = [&] {
        timerWhileOpen = main().tmrSpeak.Enabled();
        mainTopmostWhileOpen = Topmost(main().Hwnd());
        popupTopmost = Topmost(forms::Instance<frmPopup>().Hwnd());
    };
    auto& f = Open({"Start", "&Wait here", "Next"});
    f.StartUnattended(5000);
    gSpeakElapsed = 0;
    f.DoSpeechRow("");
    PopupCloser::whileOpen() = nullptr;
    EXPECT_FALSE(timerWhileOpen);
    EXPECT_FALSE(mainTopmostWhileOpen);
    EXPECT_TRUE(popupTopmost);
    EXPECT_TRUE(f.tmrSpeak.Enabled());
    f.StopAutoSpeech();
}

// ---------------------------------------------------------------------------
// Faults mended on the road of one line.

TEST_F(MainWindowTest, ASecondSpeakInsideTheWaitDoesNotSpeakAgain) {
    auto& f = Open({"Hello", "World", "Third"});
    int nested = 0;
    fx.clock.onDoEvents = [&] {
        if (nested++ == 0) {
            main().cmdSpeak.Value(true);
            main().SpeechHotkey();
            main().DoSpeechRow("");
        }
    };
    f.cmdSpeak.Value(true);
    fx.clock.onDoEvents = nullptr;
    EXPECT_EQ(Typed(), "\r! Hello\r");
    EXPECT_EQ(gScript.CurrentRow, 2);
    EXPECT_FALSE(f.Speaking());
}

// The book writer types with messages processed between characters: a Speak
// or a due tick in the middle must not interleave a line with its text.
TEST_F(MainWindowTest, WhileAnotherSenderTypesSpeakBeepsAndUnattendedSpeechWaits) {
    auto& f = Open({"Hello", "World", "Third"});
    int chars = 0;
    fx.clock.onDoEvents = [&] {
        if (++chars == 2) main().cmdSpeak.Value(true);
    };
    modSpeech::TypeInGame("book");
    EXPECT_EQ(Typed(), "book\r");
    EXPECT_EQ(fx.prompts.beeps, 1);
    EXPECT_EQ(gScript.CurrentRow, 1) << "nothing spoken, nothing passed over";
    EXPECT_TRUE(Messages().empty());

    ClearTyped();
    f.StartUnattended(2000);
    gSpeakElapsed = 1800;  // the next tick is due
    chars = 0;
    fx.clock.onDoEvents = [&] {
        if (++chars <= 2) main().tmrSpeak.onTimer();
    };
    modSpeech::TypeInGame("ab");
    fx.clock.onDoEvents = nullptr;
    EXPECT_EQ(Typed(), "ab\r");
    EXPECT_EQ(fx.prompts.beeps, 1) << "the tick waits quietly";
    EXPECT_TRUE(f.tmrSpeak.Enabled());
    f.tmrSpeak.onTimer();  // the first tick after the write speaks
    EXPECT_EQ(Typed(), "ab\r\r! Hello\r");
    EXPECT_EQ(gScript.CurrentRow, 2);
    f.StopAutoSpeech();
}

TEST_F(MainWindowTest, AGameThatStopsTakingCharactersStopsTheLineAndSaysHowFar) {
    auto& f = Open({"Hello", "World"});
    f.StartUnattended(5000);
    fx.game.accepts = [&](unsigned) { return fx.game.posted.size() < 4; };
    f.DoSpeechRow("");
    fx.game.accepts = nullptr;
    EXPECT_EQ(Typed(), "\r! H");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"The game stopped taking characters: 3 of 7 characters of the line were typed."});
    EXPECT_FALSE(f.tmrSpeak.Enabled()) << "unattended speech would only stall again";
    EXPECT_EQ(gScript.CurrentRow, 2);
}

TEST_F(MainWindowTest, ASpeakWhileAWalkPopupIsOpenDoesNotSpeak) {
    PopupCloser closer;
    PopupCloser::whileOpen() = [] { main().cmdSpeak.Value(true); };
    auto& f = Open({"Hello", "&Note", "World"});
    f.cmdSpeak.Value(true);
    PopupCloser::whileOpen() = nullptr;
    EXPECT_EQ(Typed(), "\r! Hello\r");
    EXPECT_EQ(gScript.CurrentRow, 3);
}

TEST_F(MainWindowTest, ClosingDuringTheWaitClosesAfterTheLine) {
    int closed = 0;
    mainwindow::gHooks.mainWindowClosed = [&] { ++closed; };
    auto& f = Open({"Hello", "World"});
    bool unloadedInside = true;
    int calls = 0;
    fx.clock.onDoEvents = [&] {
        if (calls++ == 0) unloadedInside = main().Unload();
    };
    f.cmdSpeak.Value(true);
    fx.clock.onDoEvents = nullptr;
    EXPECT_FALSE(unloadedInside);
    EXPECT_EQ(Typed(), "\r! Hello\r");
    EXPECT_EQ(gScript.CurrentRow, 2);
    Pump(10);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(closed, 1);
}

// The game window does not come to the front: the keystroke path types nothing.
class StubbornGame : public doubles::FakeGame {
public:
    bool SetForeground(platform::WindowHandle) override {
        ++foregroundCalls;
        return false;
    }
};

TEST_F(MainWindowTest, KeystrokesOnlyGoToTheGameWindowInFront) {
    StubbornGame game;
    game.windows["Emberfell"] = kGame;
    game.foreground = 0x777;  // another program
    auto previous = platform::Install({&game, &fx.clock, &fx.settings, &fx.prompts, &fx.shell});
    auto& f = Open({"Hello", "World"});
    f.MOptionsTranslate.onClick();
    f.cmdSpeak.Value(true);
    EXPECT_TRUE(game.keys.empty());
    ASSERT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(fx.prompts.asked[0].title, "Can't speak, EF is not running :)");
    EXPECT_EQ(gScript.CurrentRow, 2);
    // Character messages go to the game window itself, in front or not.
    f.MOptionsTranslate.onClick();
    f.cmdSpeak.Value(true);
    EXPECT_EQ(game.Typed(), "\r! World\r");
    platform::Install(previous);
}

TEST_F(MainWindowTest, NameTypedAndEnterAppliesBeforeSpeaking) {
    auto& f = Open({"#groom# and #bride#", "Next"});
    f.chkYell.Value(0);
    f.txtGroom.SetFocus();
    Pump();
    f.txtGroom.Text("  Bob ");
    ASSERT_EQ(GetFocus(), f.txtGroom.Hwnd());
    // Enter presses the default button; the name box keeps the focus.
    PostMessageA(f.txtGroom.Hwnd(), WM_KEYDOWN, VK_RETURN, 0x1C0001);
    Pump();
    EXPECT_EQ(GetFocus(), f.txtGroom.Hwnd());
    EXPECT_EQ(Typed(), "\rBob and\r");
    EXPECT_EQ(gCustomVars->Item("groom")->VarValue, "Bob");
    // Applied once: leaving the box afterwards refreshes nothing more.
    const std::string before = f.lstDuzavuz.List(0);
    f.lstDuzavuz.Selected(1, false);
    f.txtBride.SetFocus();
    Pump();
    EXPECT_FALSE(f.lstDuzavuz.Selected(1));
    EXPECT_EQ(f.lstDuzavuz.List(0), before);
}

}  // namespace

namespace {

// Inside the line's wait the main window answers its messages: whatever would
// load another script or move in this one is refused, so what is learned and
// the advance belong to the row that was spoken.
TEST_F(MainWindowTest, WhileALineIsSpokenCommandsThatLoadOrMoveInTheScriptAreRefused) {
    int browsers = 0, wizards = 0;
    mainwindow::gHooks.showScriptBrowser = [&] { ++browsers; };
    mainwindow::gHooks.showWizard = [&] { ++wizards; };
    auto& f = Open({"Hello", "World", "Third", "Fourth"});
    f.MOptionsLearning.onClick();
    const std::vector<int> marks = Marked();
    const HWND list = f.lstDuzavuz.Hwnd();
    RECT third{};
    SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    int calls = 0;
    fx.clock.onDoEvents = [&] {
        if (calls++ != 0) return;
        f.MFileScript.onClick();
        f.MFileWizard.onClick();
        f.cmdBrowse.Value(true);
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(third.left + 2, third.top + 2));
        SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(third.left + 2, third.top + 2));
        SendMessageA(list, WM_KEYDOWN, VK_END, 0);
        int key = VK_DOWN;
        f.txtNext.onKeyDown(key, 0);
    };
    fx.clock.now += 4270;
    f.cmdSpeak.Value(true);
    fx.clock.onDoEvents = nullptr;
    EXPECT_EQ(browsers + wizards, 0);
    EXPECT_EQ(fx.prompts.beeps, 6);
    EXPECT_EQ(Typed(), "\r! Hello\r");
    EXPECT_EQ(gScript.Rows.Item(1).Delay, 4200) << "the spoken row learned its pause";
    EXPECT_EQ(gScript.Rows.Item(3).Delay, 0);
    EXPECT_EQ(gScript.CurrentRow, 2) << "advanced from the spoken row";
    EXPECT_EQ(Marked(), marks);
    EXPECT_FALSE(f.Speaking());

    // Once the line is done they work again.
    gScript.Dirty = false;
    f.MFileScript.onClick();
    EXPECT_EQ(browsers, 1);
    SendMessageA(list, WM_KEYDOWN, VK_END, 0);
    Pump();
    EXPECT_EQ(gScript.CurrentRow, 4);
}

}  // namespace
