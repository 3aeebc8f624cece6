// Start-up and shut-down of the main window, its layout and menus, the
// options and their labels, and the index and pop-up windows.
#include <algorithm>
#include <cmath>

#include "harness.h"

namespace {

using mwtest::MainWindowTest;
using mwtest::PopupCloser;
using mwtest::Pump;

std::vector<std::string> VisibleMenuTexts(HMENU menu) {
    std::vector<std::string> v;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char buf[128] = {};
        MENUITEMINFOA mi{};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_STRING | MIIM_FTYPE;
        mi.dwTypeData = buf;
        mi.cch = sizeof buf;
        GetMenuItemInfoA(menu, i, TRUE, &mi);
        v.push_back((mi.fType & MFT_SEPARATOR) ? "-" : buf);
    }
    return v;
}

struct Geometry {
    double left, top, width, height;
    bool operator==(const Geometry&) const = default;
};
Geometry Of(const forms::Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// ---------------------------------------------------------------------------
// Start-up.

TEST_F(MainWindowTest, StartsWithDefaultsWhenNothingIsStored) {
    fx.settings.values.clear();
    std::vector<std::string> calls;
    auto& h = mainwindow::gHooks;
    bool mainVisibleDuringWelcome = true;
    h.resetEditBoxHistory = [&] { calls.push_back("history"); };
    h.showWelcomeModal = [&] {
        calls.push_back("welcome");
        mainVisibleDuringWelcome = IsWindowVisible(main().Hwnd()) != FALSE;
    };
    h.readEditBoxSticky = [&] { calls.push_back("sticky"); };
    h.readHotkeyAndScreenshotSettings = [&] { calls.push_back("hotkey settings"); };
    h.registerHotkeysAndHook = [&](platform::WindowHandle w) {
        calls.push_back(w == reinterpret_cast<platform::WindowHandle>(main().Hwnd()) ? "register main" : "register ?");
    };
    h.resetScreenshotRun = [&] { calls.push_back("shots"); };
    h.showButtonBar = [&](platform::WindowHandle) {
        calls.push_back("button bar");
        return platform::WindowHandle{0};
    };
    auto& f = Open();
    EXPECT_EQ(calls, (std::vector<std::string>{"history", "welcome", "sticky", "hotkey settings", "register main",
                                               "shots"}));
    EXPECT_FALSE(mainVisibleDuringWelcome);
    EXPECT_EQ(f.Caption(), "Vowlark");
    EXPECT_EQ(f.Left(), 0);
    EXPECT_EQ(f.Top(), 0);
    EXPECT_TRUE(f.MOptionsTop.Checked());
    EXPECT_EQ(gWindowZOrder, -1);
    EXPECT_TRUE(f.MOptionsPopup.Checked());
    EXPECT_TRUE(f.MOptionsAuto.Checked());
    EXPECT_FALSE(f.MOptionsVertical.Checked());
    EXPECT_FALSE(f.MOptionsEmote.Checked());
    EXPECT_FALSE(f.MOptionsVevezizav.Checked());
    EXPECT_FALSE(f.MOptionsTranslate.Checked());
    EXPECT_TRUE(f.MOptionsUnicode.Checked());
    EXPECT_FALSE(f.MOptionsLearning.Checked());
    EXPECT_FALSE(f.lblTranslation.Visible());
    EXPECT_FALSE(f.lblUnicode.Visible());
    EXPECT_FALSE(f.lblDebug.Visible());
    EXPECT_EQ(gSpeechInterval, 5000);
    EXPECT_EQ(f.txtFile.Text(), "");
    EXPECT_EQ(f.lstDuzavuz.ListCount(), 0);
    EXPECT_FALSE(f.cmdSpeak.Enabled());
    EXPECT_EQ(gScript.sFileName, "");
    EXPECT_TRUE(gIndexVisible);
    EXPECT_TRUE(index().Visible());
    EXPECT_EQ(index().Left(), 0);
    EXPECT_EQ(index().Top(), 0);
    EXPECT_EQ(modMain::gHelpFile, app + "\\Vowlark.hlp");
    // The load writes nothing but the version check's own key.
    for (auto& w : fx.settings.writes) EXPECT_EQ(std::get<2>(w), "Last Used Version");
}

// The end asked for by an unreadable script is the last thing the load does:
// no variables read (their warning would show), no hotkeys, no screenshot run.
TEST_F(MainWindowTest, AScriptThatCannotBeReadIsTheLastStepOfTheLoad) {
    WriteFile("Vars.txt", {"groom=Bob"});
    fx.settings.Set("Options", "Last Script", WriteScript({"Hello"}, "Vows.scr"));
    std::vector<std::string> calls;
    auto& h = mainwindow::gHooks;
    h.readHotkeyAndScreenshotSettings = [&] { calls.push_back("hotkey settings"); };
    h.registerHotkeysAndHook = [&](platform::WindowHandle) { calls.push_back("register"); };
    h.resetScreenshotRun = [&] { calls.push_back("shots"); };
    h.releaseHotkeysAndHook = [&] { calls.push_back("release"); };
    h.endProgram = [&](int code) { calls.push_back("end " + std::to_string(code)); };
    main().Load();
    EXPECT_EQ(calls, (std::vector<std::string>{"release", "end 1"}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error while reading Script file. Aborting execution."});
    EXPECT_EQ(fx.settings.Get("Options", "Last Script", "<unset>"), "");
    EXPECT_EQ(main().lstDuzavuz.ListCount(), 0);
    h.releaseHotkeysAndHook = nullptr;
}

TEST_F(MainWindowTest, MenuTreeShowsEveryItemButTheHiddenOnes) {
    auto& f = Open();
    HMENU bar = f.MenuHandle();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(VisibleMenuTexts(bar), (std::vector<std::string>{"&File", "&View", "&Options", "&Screen", "&Help"}));
    EXPECT_EQ(VisibleMenuTexts(GetSubMenu(bar, 0)),
              (std::vector<std::string>{"Save Script As...", "&Script Browser", "&Duzavuz Script Wizard", "-", "E&xit"}));
    EXPECT_EQ(VisibleMenuTexts(GetSubMenu(bar, 1)),
              (std::vector<std::string>{"&Vertical Layout", "&Tiny Window", "&Index Window", "&Button Bar",
                                        "&Gesture Bar", "&Edit Window", "&Dynamic Variables...", "&EFBook"}));
    EXPECT_EQ(VisibleMenuTexts(GetSubMenu(bar, 2)),
              (std::vector<std::string>{"&Always On Top", "&Popup Messages", "Autoter&minate Pending Speech",
                                        "&Learning Mode", "Ena&ble Special Character Translation",
                                        "Enable &Unicode Characters", "-", "Skip &Emote", "A&dd To Party...",
                                        "S&kip Party Messages", "-", "&Hotkeys And Screenshots...",
                                        "&Define User Variables...", "&Restore Default Selection",
                                        "U&nattended Speech..."}));
    EXPECT_EQ(VisibleMenuTexts(GetSubMenu(bar, 3)), (std::vector<std::string>{"&Take Screenshot"}));
    EXPECT_EQ(VisibleMenuTexts(GetSubMenu(bar, 4)),
              (std::vector<std::string>{"&Contents...", "-", "&About Vowlark...", "C&redits..."}));
    EXPECT_EQ(f.cmdSpeak.ToolTipText(), "Sends the selected text to the Emberfell window");
    EXPECT_EQ(f.txtNext.ToolTipText(), "Next sentence to be spoken");
    EXPECT_TRUE(f.cmdSpeak.Default());
    EXPECT_EQ(f.chkYell.Value(), forms::vbChecked);
    EXPECT_EQ(f.chkYell.Top(), f.cmdSpeak.Top());
}

TEST_F(MainWindowTest, StoredOptionsAreReadAndDamagedOnesNeverStopTheLoad) {
    fx.settings.Set("Options", "X Position", "99999999999");
    fx.settings.Set("Options", "Y Position", "-50");
    fx.settings.Set("Options", "On Top", "0");
    fx.settings.Set("Options", "Vertical Layout", "1");
    fx.settings.Set("Options", "Popup Messages", "0");
    fx.settings.Set("Options", "Autoterminate Pending Speech", "junk");
    fx.settings.Set("Options", "Skip Emote", "-1");
    fx.settings.Set("Options", "Skip Party Commands", "0.3");
    fx.settings.Set("Options", "Speech Interval", "500");
    fx.settings.Set("Options", "Index X Position", "1e30");
    fx.settings.Set("Options", "Index Y Position", "12.5");
    fx.settings.Set("Options", "Index Visible", "0");
    int welcome = 0;
    mainwindow::gHooks.showWelcomeModal = [&] { ++welcome; };
    auto& f = Open();
    EXPECT_EQ(welcome, 0);  // the stored version is the running one
    EXPECT_NEAR(f.Left() + f.Width(), forms::Screen::Width(), forms::Screen::TwipsPerPixelX());
    EXPECT_EQ(f.Top(), 0);
    EXPECT_FALSE(f.MOptionsTop.Checked());
    EXPECT_EQ(gWindowZOrder, -2);
    EXPECT_FALSE(Topmost(f.Hwnd()));
    EXPECT_TRUE(f.MOptionsVertical.Checked());
    EXPECT_FALSE(f.MOptionsPopup.Checked());
    EXPECT_FALSE(f.MOptionsAuto.Checked());
    EXPECT_TRUE(f.MOptionsEmote.Checked());
    EXPECT_TRUE(f.MOptionsVevezizav.Checked());
    EXPECT_EQ(gSpeechInterval, 1000);
    EXPECT_TRUE(index().Loaded());
    EXPECT_FALSE(index().Visible());
    EXPECT_FALSE(gIndexVisible);
    EXPECT_EQ(gIndexTop, 12);
    EXPECT_NEAR(gIndexLeft, forms::Screen::Width() - index().Width(), 1);
    // View > Index Window shows it where it was placed.
    f.MViewIndex.onClick();
    EXPECT_TRUE(index().Visible());
    EXPECT_TRUE(gIndexVisible);
    EXPECT_EQ(index().Left(), gIndexLeft);
}

TEST_F(MainWindowTest, SpeechIntervalLimits) {
    struct Case {
        const char* stored;
        int ms;
    } cases[] = {{"500", 1000}, {"2500", 2500}, {"30001", 30000}, {"1e40", 30000}};
    for (auto& c : cases) {
        fx.settings.Set("Options", "Speech Interval", c.stored);
        Open();
        EXPECT_EQ(gSpeechInterval, c.ms) << c.stored;
        main().Unload();
    }
}

TEST_F(MainWindowTest, FirstActivationReopensTheBarsThatWereOpen) {
    fx.settings.Set("Button Bar", "Visible", "-1");
    fx.settings.Set("Gesture Bar", "Visible", "0");
    std::vector<std::string> shown;
    mainwindow::gHooks.showButtonBar = [&](platform::WindowHandle owner) {
        shown.push_back("button bar owner " + std::to_string(owner));
        return platform::WindowHandle{0};
    };
    mainwindow::gHooks.showGestureBar = [&](platform::WindowHandle) {
        shown.push_back("gesture bar");
        return platform::WindowHandle{0};
    };
    auto& f = Open();
    SetForegroundWindow(f.Hwnd());
    Pump();
    EXPECT_EQ(shown, (std::vector<std::string>{"button bar owner 0"}));
    // Later activations do nothing.
    SetForegroundWindow(index().Hwnd());
    Pump();
    SetForegroundWindow(f.Hwnd());
    Pump();
    EXPECT_EQ(shown.size(), 1u);
}

// ---------------------------------------------------------------------------
// Shut-down.

TEST_F(MainWindowTest, ShutDownWritesTheOptionsInOrderAndReleasesTheTools) {
    std::vector<std::string> calls;
    auto& h = mainwindow::gHooks;
    h.unloadButtonBar = [&] { calls.push_back("button bar"); };
    h.unloadGestureBar = [&] { calls.push_back("gesture bar"); };
    h.releaseHotkeysAndHook = [&] { calls.push_back("hotkeys " + std::to_string(fx.settings.writes.size())); };
    h.unloadEditBox = [&] { calls.push_back("edit box"); };
    h.mainWindowClosed = [&] { calls.push_back("closed"); };
    auto& f = Open({"Hello"});
    f.Move(1500, 750);
    f.MOptionsPopup.onClick();
    f.MOptionsEmote.onClick();
    f.MOptionsTranslate.onClick();  // not stored
    gIndexLeft = 300;
    gIndexTop = 45;
    gIndexVisible = false;
    fx.settings.writes.clear();
    // A store that refuses some writes stops none of the others.
    fx.settings.refused = {"On Top", "Last Script"};
    ASSERT_TRUE(f.Unload());
    std::vector<std::pair<std::string, std::string>> writes;
    for (auto& w : fx.settings.writes) {
        EXPECT_EQ(std::get<1>(w), "Options");
        writes.emplace_back(std::get<2>(w), std::get<3>(w));
    }
    std::vector<std::pair<std::string, std::string>> expected = {
        {"X Position", "1500"},       {"Y Position", "750"},
        {"On Top", "1"},              {"Vertical Layout", "0"},
        {"Popup Messages", "0"},      {"Autoterminate Pending Speech", "1"},
        {"Skip Emote", "1"},          {"Skip Party Commands", "0"},
        {"Last Script", app + "\\Test.txt"},
        {"Index X Position", "300"},  {"Index Y Position", "45"},
        {"Index Visible", "0"},
    };
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(calls, (std::vector<std::string>{"button bar", "gesture bar", "hotkeys 12", "edit box", "closed"}));
    EXPECT_FALSE(index().Loaded());
}

TEST_F(MainWindowTest, PatchDownloadReplacesTheProgramSoonAfterStart) {
    CreateDirectoryA((app + "\\AutoPatch").c_str(), nullptr);
    WriteFile("AutoPatch\\VwkAutoPatch.exe", {"new"});
    WriteFile("VwkAutoPatch.exe", {"old"});
    Open();
    e2e::PumpFor(2500);
    EXPECT_EQ(doubles::TempDir::Read(app + "\\VwkAutoPatch.exe"), "old\r\n");  // not yet: the swap waits for the fifteenth tick
    e2e::WaitUntil([&] { return GetFileAttributesA((app + "\\AutoPatch\\VwkAutoPatch.exe").c_str()) ==
                                INVALID_FILE_ATTRIBUTES; },
                   3000);
    EXPECT_EQ(doubles::TempDir::Read(app + "\\VwkAutoPatch.exe"), "new\r\n");
    EXPECT_EQ(GetFileAttributesA((app + "\\AutoPatch\\VwkAutoPatch.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

// ---------------------------------------------------------------------------
// Layout and window order.

TEST_F(MainWindowTest, VerticalLayoutSwitchesAndComesBackExactly) {
    auto& f = Open({"Hello"});
    const Geometry list = Of(f.lstDuzavuz), label = Of(f.lblDuzavuz);
    const double w = f.Width(), h = f.Height();
    EXPECT_EQ(list, (Geometry{2995, 375, 5295, 2760}));
    f.MOptionsVertical.onClick();
    EXPECT_EQ(Of(f.lstDuzavuz), (Geometry{120, 3163.5 + 255, 2775, 4170}));
    EXPECT_EQ(Of(f.lblDuzavuz).top, 3163.5);
    EXPECT_LT(f.Width(), w);
    EXPECT_GT(f.Height(), h);
    f.MOptionsVertical.onClick();
    EXPECT_EQ(Of(f.lstDuzavuz), list);
    EXPECT_EQ(Of(f.lblDuzavuz), label);
    EXPECT_EQ(f.Width(), w);
    EXPECT_EQ(f.Height(), h);
}

TEST_F(MainWindowTest, LayoutSwitchKeepsTheWindowOnTheScreen) {
    fx.settings.Set("Options", "Vertical Layout", "1");
    fx.settings.Set("Options", "X Position", "99999");
    fx.settings.Set("Options", "Y Position", "99999");
    auto& f = Open({"Hello"});
    f.MOptionsVertical.onClick();  // wider now
    EXPECT_NEAR(f.Left() + f.Width(), forms::Screen::Width(), forms::Screen::TwipsPerPixelX());
}

// Wine does not mark a window that owns other windows (its tool tips, the
// index window) topmost, so only the way back is checked on the window.
TEST_F(MainWindowTest, AlwaysOnTopChangesOnlyTheMainWindow) {
    auto& f = Open();
    ASSERT_EQ(gWindowZOrder, -1);
    f.MOptionsTop.onClick();
    EXPECT_FALSE(f.MOptionsTop.Checked());
    EXPECT_EQ(gWindowZOrder, -2);
    EXPECT_FALSE(Topmost(f.Hwnd()));
    f.MOptionsTop.onClick();
    EXPECT_TRUE(f.MOptionsTop.Checked());
    EXPECT_EQ(gWindowZOrder, -1);
}

// ---------------------------------------------------------------------------
// Options and their labels.

TEST_F(MainWindowTest, IndicatorLabelsFollowTheirOptions) {
    auto& f = Open();
    f.MOptionsTranslate.onClick();
    EXPECT_TRUE(f.MOptionsTranslate.Checked());
    EXPECT_TRUE(f.lblTranslation.Visible());
    f.MOptionsTranslate.onClick();
    EXPECT_FALSE(f.lblTranslation.Visible());
    f.MOptionsUnicode.onClick();
    EXPECT_FALSE(f.MOptionsUnicode.Checked());
    EXPECT_TRUE(f.lblUnicode.Visible());
    f.MOptionsUnicode.onClick();
    EXPECT_FALSE(f.lblUnicode.Visible());
    for (forms::MenuItem* m : {&f.MOptionsPopup, &f.MOptionsAuto, &f.MOptionsEmote, &f.MOptionsVevezizav}) {
        const bool before = m->Checked();
        m->onClick();
        EXPECT_NE(m->Checked(), before) << m->Name();
    }
}

TEST_F(MainWindowTest, RestoreDefaultSelection) {
    auto& f = Open({"aa", "@ c", "bb"});
    f.lstDuzavuz.Selected(0, false);
    f.lstDuzavuz.Selected(1, true);
    f.lstDuzavuz.ListIndex(2);
    gDynamicVars->Add("X", "1", "X");  // the No answer still prepares the line again
    fx.prompts.msgAnswers = {platform::vbNo};
    f.MOptionsRestore.onClick();
    EXPECT_EQ(Marked(), (std::vector<int>{1, 2}));
    EXPECT_EQ(f.lstDuzavuz.ListIndex(), 2);
    fx.prompts.msgAnswers = {platform::vbYes};
    f.MOptionsRestore.onClick();
    EXPECT_EQ(Marked(), (std::vector<int>{0, 2}));
    EXPECT_EQ(f.lstDuzavuz.ListIndex(), 2);
    EXPECT_EQ(f.txtNext.Text(), "! bb");
    ASSERT_EQ(fx.prompts.asked.size(), 2u);
    EXPECT_EQ(fx.prompts.asked[0].text, "Do you really want to restore selected rows to the default configuration?");
    EXPECT_EQ(fx.prompts.asked[0].style, platform::vbYesNo);
    EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark");
}

TEST_F(MainWindowTest, HiddenPhraseOpensTheShipInsteadOfTheAbout) {
    int about = 0, ship = 0;
    mainwindow::gHooks.showAbout = [&] { ++about; };
    mainwindow::gHooks.showShip = [&] {
        ++ship;
        return platform::WindowHandle{0};
    };
    auto& f = Open({"plumb teaks!", "Hello"});
    f.chkYell.Value(0);
    f.MFileAbout.onClick();
    f.chkYell.Value(1);
    f.MFileAbout.onClick();
    f.txtPrefix.Text("Bob");
    f.MFileAbout.onClick();
    EXPECT_EQ(ship, 2);
    EXPECT_EQ(about, 1);
}

// ---------------------------------------------------------------------------
// The pop-up message window.

TEST_F(MainWindowTest, PopupOpensAtItsClampedPlaceAndRemembersIt) {
    PopupCloser closer;
    fx.settings.Set("Options", "Popup X Position", "99999");
    fx.settings.Set("Options", "Popup Y Position", "-5");
    double left = -1, top = -1;
    PopupCloser::whileOpen() = [&] {
        frmPopup& p = forms::Instance<frmPopup>();
        left = p.Left();
        top = p.Top();
        p.Move(1500, 900);
    };
    auto& f = Open({"a", "&Hello", "b"});
    f.cmdSpeak.Value(true);
    PopupCloser::whileOpen() = nullptr;
    EXPECT_EQ(PopupCloser::texts(), (std::vector<std::string>{"Hello"}));
    EXPECT_NEAR(left + forms::Instance<frmPopup>().Width(), forms::Screen::Width(), forms::Screen::TwipsPerPixelX());
    EXPECT_EQ(top, 0);
    EXPECT_EQ(fx.settings.Get("Options", "Popup X Position"), "1500");
    EXPECT_EQ(fx.settings.Get("Options", "Popup Y Position"), "900");
}

// ---------------------------------------------------------------------------
// The paragraph index window.

TEST_F(MainWindowTest, IndexJumpsToTheParagraphAndFollowsTheList) {
    auto& f = Open({"@!Welcome", "Hello", "@!Vows", "I do", "You do"});
    auto& ix = index();
    ASSERT_EQ(ix.lstIndex.ListCount(), 2);
    EXPECT_EQ(ix.lstIndex.List(1), "Vows");
    EXPECT_TRUE(ix.cmdGoto.Enabled());
    EXPECT_EQ(gIndexEntries.Item(2).ScriptPointer, 3);
    // The list's line selects its paragraph.
    f.lstDuzavuz.ListIndex(4);
    EXPECT_EQ(ix.lstIndex.ListIndex(), 1);
    ix.lstIndex.ListIndex(0);
    EXPECT_EQ(f.lstDuzavuz.ListIndex(), 4);  // a single click only selects
    ix.cmdGoto.Value(true);
    EXPECT_EQ(f.lstDuzavuz.ListIndex(), 0);
    EXPECT_EQ(f.txtNext.Text(), "");  // the index row is a comment
    ix.lstIndex.ListIndex(-1);
    ix.cmdGoto.Value(true);  // nothing selected: nothing happens
    EXPECT_EQ(f.lstDuzavuz.ListIndex(), 0);
}

TEST_F(MainWindowTest, ClosingTheIndexOnlyHidesItAndItsPlaceIsFollowed) {
    Open({"@!Welcome", "Hello"});
    auto& ix = index();
    ASSERT_TRUE(ix.Visible());
    ix.Move(600, 450);
    e2e::PumpFor(700);
    EXPECT_EQ(gIndexLeft, 600);
    EXPECT_EQ(gIndexTop, 450);
    EXPECT_FALSE(ix.Unload(forms::vbFormControlMenu));
    EXPECT_TRUE(ix.Loaded());
    EXPECT_FALSE(ix.Visible());
    EXPECT_FALSE(gIndexVisible);
    EXPECT_EQ(ix.lstIndex.ListCount(), 1);
    // Hidden, it no longer follows.
    ix.Move(900, 900);
    e2e::PumpFor(700);
    EXPECT_EQ(gIndexLeft, 600);
    main().MViewIndex.onClick();
    EXPECT_TRUE(ix.Visible());
    EXPECT_EQ(ix.Left(), 600);
    EXPECT_EQ(ix.Top(), 450);
}

TEST_F(MainWindowTest, LoadMarksEverySpokenRowAndNoComment) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {0, 1, 2}},
        {{"@ x", "a", "b"}, {1, 2}},
        {{"a", "b", "@ x"}, {0, 1}},
        {{"a", "@ x", "@ y", "b", "@ z", "c"}, {0, 3, 5}},
        {{"@ x", "@ y"}, {}},
        {{"a"}, {0}},
    };
    for (const Case& c : cases) {
        Open(c.rows);
        EXPECT_EQ(Marked(), c.marked) << c.rows.size() << " rows starting " << c.rows[0];
        main().Unload();
    }
}

// ---------------------------------------------------------------------------
// Large scripts.

TEST_F(MainWindowTest, LargestScriptFillsQuicklyAndLongerOnesAreRefused) {
    std::vector<std::string> rows;
    rows.reserve(32800);
    for (int i = 0; i < 32767; ++i) rows.push_back(i % 10 == 0 ? "@ comment " + std::to_string(i) : "Line " + std::to_string(i));
    WriteScript(rows, "Big.txt");
    fx.settings.Set("Options", "Last Script", app + "\\Big.txt");
    e2e::Stopwatch sw;
    auto& f = Open();
    const DWORD ms = sw.ms();
    EXPECT_EQ(f.lstDuzavuz.ListCount(), 32767);
    EXPECT_LT(ms, 8000u);
    EXPECT_TRUE(f.lstDuzavuz.Selected(32766));
    EXPECT_FALSE(f.lstDuzavuz.Selected(32760));
    EXPECT_EQ(f.txtNext.Text(), "");
    EXPECT_TRUE(gListReady);
    f.Unload();

    for (int i = 32767; i < 40000; ++i) rows.push_back("More " + std::to_string(i));
    WriteScript(rows, "Big.txt");
    Open();
    EXPECT_EQ(Messages(), std::vector<std::string>{"The script file " + app + "\\Big.txt has more than 32,767 rows, "
                                                   "the most a script may have. It was not loaded."});
    EXPECT_EQ(gScript.sFileName, "");
    EXPECT_EQ(gScript.Rows.Count(), 0);
    EXPECT_EQ(f.lstDuzavuz.ListCount(), 0);
    EXPECT_EQ(f.txtFile.Text(), "");
    EXPECT_FALSE(f.cmdSpeak.Enabled());
    EXPECT_EQ(index().lstIndex.ListCount(), 0);
    f.Unload();
    EXPECT_EQ(fx.settings.Get("Options", "Last Script", "<unset>"), "");  // not tried again at the next start
}

}  // namespace

namespace {

using mwtest::MainWindowTest;

TEST_F(MainWindowTest, ClosingADirtyScriptAsksAndCancelKeepsTheWindow) {
    auto& f = Open({"Hello"});
    gScript.Dirty = true;
    fx.prompts.msgAnswers = {platform::vbCancel};
    EXPECT_FALSE(f.Unload(forms::vbFormControlMenu));
    EXPECT_TRUE(f.Loaded());
    ASSERT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(fx.prompts.asked[0].style, platform::vbYesNoCancel);
    fx.prompts.msgAnswers = {platform::vbNo};
    EXPECT_TRUE(f.Unload(forms::vbFormControlMenu));
}

TEST_F(MainWindowTest, TinyWindowAndBack) {
    auto& f = Open({"Hello", "World"});
    f.MOptionsLearning.onClick();  // the counter label comes back with the normal layout
    const double w = f.Width(), h = f.Height();
    f.MOptionsTiny.onClick();
    EXPECT_TRUE(gTitleBarHidden);
    EXPECT_EQ(f.Caption(), "");
    EXPECT_FALSE(f.lstDuzavuz.Visible());
    EXPECT_TRUE(f.cmdSpeak.Visible());
    EXPECT_EQ(f.cmdSpeak.Top(), f.lblGroom.Top());
    EXPECT_LT(f.Width(), w);
    f.cmdSpeak.Value(true);  // speaking goes on in the tiny layout
    EXPECT_EQ(Typed(), "\r! Hello\r");
    // A sentence longer than its box, the caret at its end: the box scrolls.
    f.txtNext.Text("! " + std::string(80, 'w'));
    f.txtNext.SetFocus();
    f.txtNext.SelStart(82);
    ASSERT_GT(SendMessageA(f.txtNext.Hwnd(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    f.MResizeOriginal.onClick();
    EXPECT_FALSE(gTitleBarHidden);
    EXPECT_EQ(f.Caption(), "Vowlark");
    EXPECT_TRUE(f.lstDuzavuz.Visible());
    EXPECT_TRUE(f.lblDebug.Visible());
    EXPECT_FALSE(f.lblTranslation.Visible());
    EXPECT_FALSE(f.MViewAddressBook.Visible());
    EXPECT_FALSE(f.MOptionsAutoPatch.Visible());
    EXPECT_FALSE(f.MResize.Visible());
    EXPECT_EQ(f.cmdSpeak.Top(), 2520);
    EXPECT_EQ(f.txtNext.Top(), 2160);
    EXPECT_NEAR(f.Width(), w, 15);
    EXPECT_NEAR(f.Height(), h, 15);
    // The next sentence shows from its first character again.
    EXPECT_EQ(SendMessageA(f.txtNext.Hwnd(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    gScript.Dirty = false;
}

}  // namespace
