// The button bar and the gesture bar on the real forms: their texts and
// files, the layout switch, the right-click rules, the settings they keep and
// what a click types.
#include <windows.h>

#include <fstream>

#include "common/standin.h"
#include "model/modSpeech.h"
#include "platform/fs.h"
#include "tools/frmButtonBar.h"
#include "tools/frmGestures.h"
#include "tools_hotkeys/tools_harness.h"

namespace {

// Client size in twips, to the nearest pixel.
SIZE ClientTwips(HWND w) {
    RECT r;
    GetClientRect(w, &r);
    return {static_cast<LONG>((r.right - r.left) * forms::TwipsPerPixelX()),
            static_cast<LONG>((r.bottom - r.top) * forms::TwipsPerPixelY())};
}

class Bars : public tooltest::ToolsTest {
protected:
    static frmButtonBar& bar() { return forms::Instance<frmButtonBar>(); }
    static frmGestures& gestures() { return forms::Instance<frmGestures>(); }
    void SetUp() override {
        ToolsTest::SetUp();
        fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    }
    void TearDown() override {
        if (bar().Loaded()) bar().Unload();
        if (gestures().Loaded()) gestures().Unload();
        ToolsTest::TearDown();
    }
    frmButtonBar& OpenBar() {
        Open({"One"});
        main().MViewButtonBar.onClick();
        formtest::Pump();
        return bar();
    }
    frmGestures& OpenGestures() {
        Open({"One"});
        main().MViewGestureBar.onClick();
        formtest::Pump();
        return gestures();
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> v;
        for (int k = 0; k < bars::kButtons; ++k) v.push_back(bar().MacroButton[k].Caption());
        return v;
    }
    void WriteBtn(const std::string& name, const std::string& bytes) {
        std::ofstream(app + "\\" + name, std::ios::binary) << bytes;
    }
    static void Press(int k, int button = forms::vbLeftButton, int shift = 0) {
        bar().MacroButton[k].onMouseDown(button, shift, 0, 0);
    }
};

TEST_F(Bars, FirstStartShowsTheDefaultsInAColumnAndTheSwitchTurnsIt) {
    frmButtonBar& b = OpenBar();
    ASSERT_TRUE(b.Visible());
    EXPECT_EQ(b.Caption(), "Vowlark Button Bar (right click any button to configure)");
    EXPECT_EQ(Captions(), (std::vector<std::string>{": smiles", ": grins", ": cough", ": clears throat",
                                                    ": looks around", ": claps", ": applauds", ": smiles broadly",
                                                    ": Ahemm", "Congratulations!"}));
    EXPECT_EQ(b.MacroButton[3].ToolTipText(), ": clears throat");
    EXPECT_EQ(b.MacroButton[10].Caption(), "&Horizontal");
    EXPECT_EQ(fx.settings.Get("Button Bar", "Visible"), "-1");

    const int px = static_cast<int>(forms::TwipsPerPixelX()) + 1;
    auto fits = [px](SIZE s, LONG w, LONG h) { return std::abs(s.cx - w) <= px && std::abs(s.cy - h) <= px; };
    // A window with a title bar is never narrower than the system's minimum.
    const LONG minWidth = static_cast<LONG>(GetSystemMetrics(SM_CXMINTRACK) * forms::TwipsPerPixelX());
    auto column = [&](SIZE s) { return std::abs(s.cy - 4140) <= px && s.cx >= 990 - px && s.cx <= std::max(990L, minWidth) + px; };
    EXPECT_TRUE(column(ClientTwips(b.Hwnd())));
    EXPECT_EQ(b.MacroButton[10].Top(), 3750);
    formtest::Click(b.MacroButton[10]);
    EXPECT_EQ(gButtonBarLayout, 0);
    EXPECT_EQ(b.MacroButton[10].Caption(), "&Vertical");
    EXPECT_TRUE(fits(ClientTwips(b.Hwnd()), 10740, 390));
    EXPECT_EQ(b.MacroButton[10].Left(), 9750);
    formtest::Click(b.MacroButton[10]);
    EXPECT_TRUE(column(ClientTwips(b.Hwnd())));

    // The layout, the place and "Visible" as the user's close leaves them.
    formtest::Click(b.MacroButton[10]);
    b.Unload(forms::vbFormControlMenu);
    EXPECT_EQ(fx.settings.Get("Button Bar", "Layout"), "0");
    EXPECT_EQ(fx.settings.Get("Button Bar", "Visible"), "0");
    EXPECT_FALSE(fx.settings.Get("Button Bar", "X Position").empty());
    main().MViewButtonBar.onClick();
    EXPECT_EQ(b.MacroButton[10].Caption(), "&Vertical");
    EXPECT_EQ(fx.settings.Get("Button Bar", "Visible"), "-1");
    b.Unload();  // the program's own unload keeps it for the next start
    EXPECT_EQ(fx.settings.Get("Button Bar", "Visible"), "-1");
}

TEST_F(Bars, StoredTextsAndPlaceComeBack) {
    fx.settings.Set("Button Bar", "Button 4", "");
    fx.settings.Set("Button Bar", "Button 9", "Well done & wed!");
    fx.settings.Set("Button Bar", "X Position", "0");
    fx.settings.Set("Button Bar", "Y Position", "600");
    fx.settings.Set("Button Bar", "Layout", "junk");
    frmButtonBar& b = OpenBar();
    EXPECT_EQ(b.MacroButton[4].Caption(), "");  // a stored empty text, not the default
    EXPECT_EQ(b.MacroButton[9].Caption(), "Well done & wed!");
    EXPECT_EQ(b.Left(), 0);
    EXPECT_EQ(b.Top(), 600);
    EXPECT_EQ(gButtonBarLayout, 0);  // not a number: the row
}

TEST_F(Bars, APlaceOffEveryMonitorGivesTheWindowSystemsPlace) {
    fx.settings.Set("Button Bar", "X Position", "99999999");
    fx.settings.Set("Button Bar", "Y Position", "1e300");
    fx.settings.Set("Gesture Bar", "X Position", "5e9");
    fx.settings.Set("Gesture Bar", "Visible", "-1");
    OpenBar();
    main().MViewGestureBar.onClick();
    formtest::Pump();
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    for (forms::Form* f : std::initializer_list<forms::Form*>{&bar(), &gestures()}) {
        SCOPED_TRACE(f->Name());
        ASSERT_TRUE(f->Visible());
        RECT r;
        GetWindowRect(f->Hwnd(), &r);
        EXPECT_TRUE(r.left >= work.left && r.top >= work.top && r.left < work.right - 7 && r.top < work.bottom - 7);
    }
    // and that place is what they keep
    bar().Unload();
    gestures().Unload();
    for (const char* section : {"Button Bar", "Gesture Bar"}) {
        SCOPED_TRACE(section);
        EXPECT_LT(std::stod(fx.settings.Get(section, "X Position")), forms::Screen::Width());
        EXPECT_LT(std::stod(fx.settings.Get(section, "Y Position")), forms::Screen::Height());
    }
}

TEST_F(Bars, AClickTypesTheTextAndABlank) {
    struct Case {
        std::string caption;
        bool autoTerminate;
        std::string typed;
        std::vector<unsigned> sleeps;
    };
    const std::vector<Case> cases = {
        {": smiles", false, ": smiles \r", {}},
        {": smiles", true, "\r: smiles \r", {100}},
        {"/wave", false, "\r/wave \r", {100}},
        {" /wave", false, " /wave \r", {}},
    };
    frmButtonBar& b = OpenBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        main().MOptionsAuto.Checked(c.autoTerminate);
        fx.settings.Set("Button Bar", "Button 0", c.caption);
        b.Unload();
        main().MViewButtonBar.onClick();
        ClearTyped();
        fx.clock.sleeps.clear();
        formtest::Click(b.MacroButton[0]);
        EXPECT_EQ(Typed(), c.typed);
        EXPECT_EQ(fx.clock.sleeps, c.sleeps);
    }
    // No game: nothing typed, nothing said.
    fx.game.windows.clear();
    ClearTyped();
    formtest::Click(b.MacroButton[1]);
    EXPECT_EQ(Typed(), "");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Bars, WhileAnotherSenderTypesAClickBeeps) {
    frmButtonBar& b = OpenBar();
    frmGestures& g = OpenGestures();
    fx.game.windows["Emberfell Duskmere"] = kGame;
    {
        modSpeech::TypingGuard other;
        formtest::Click(b.MacroButton[0]);
        formtest::Click(g.MacroButton[0]);
    }
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(fx.prompts.beeps, 2);
}

TEST_F(Bars, RightClickRules) {
    frmButtonBar& b = OpenBar();
    Press(3);
    EXPECT_EQ(b.mSelectedButton, 3);
    EXPECT_TRUE(b.MConfigureConfigure.Enabled());
    Press(10);  // the layout button: nothing of its own to change or load
    EXPECT_EQ(b.mSelectedButton, 10);
    EXPECT_FALSE(b.MConfigureConfigure.Enabled());
    EXPECT_FALSE(b.MConfigureLoadSingle.Enabled());
    EXPECT_TRUE(b.MConfigureLoadAll.Enabled());
    EXPECT_TRUE(b.MConfigureSave.Enabled());
    Press(5, forms::vbRightButton, forms::vbShiftMask);  // with Shift: nothing at all
    EXPECT_EQ(b.mSelectedButton, 10);
    EXPECT_FALSE(b.MConfigureConfigure.Enabled());

    // A plain right click pops the menu up (closed again from a timer).
    static bool menuOpen;
    menuOpen = false;
    const UINT_PTR t = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        menuOpen = FindWindowA("#32768", nullptr) != nullptr;
        EndMenu();
    });
    Press(5, forms::vbRightButton);
    KillTimer(nullptr, t);
    EXPECT_TRUE(menuOpen);
    EXPECT_EQ(b.mSelectedButton, 5);

    // Change: a new text is stored; empty or cancelled changes nothing.
    fx.prompts.inputAnswers = {std::string(": bows"), std::string(""), std::nullopt};
    b.MConfigureConfigure.onClick();
    EXPECT_EQ(b.MacroButton[5].Caption(), ": bows");
    EXPECT_EQ(b.MacroButton[5].ToolTipText(), ": bows");
    EXPECT_EQ(fx.settings.Get("Button Bar", "Button 5"), ": bows");
    b.MConfigureConfigure.onClick();
    b.MConfigureConfigure.onClick();
    EXPECT_EQ(b.MacroButton[5].Caption(), ": bows");
    ASSERT_EQ(fx.prompts.asked.size(), 3u);
    EXPECT_EQ(fx.prompts.asked[0].text, "Please enter the new text for the selected button");
}

TEST_F(Bars, DefinitionFilesLoadAndSave) {
    frmButtonBar& b = OpenBar();
    const std::vector<std::string> defaults = Captions();
    WriteBtn("three.btn", "one\r\ntwo\rthree\r\n");
    WriteBtn("binary.btn", std::string("he\0llo\r\n", 8) + std::string(100000, 'x') + "\r\n");

    // Load This Button takes the line of its own position.
    Press(5);
    fx.prompts.fileAnswers = {app + "\\three.btn"};
    b.MConfigureLoadSingle.onClick();
    EXPECT_EQ(Captions(), defaults);
    ASSERT_FALSE(fx.prompts.asked.empty());
    EXPECT_EQ(fx.prompts.asked.back().title, "Please select the button definition file you want to load");
    Press(1);
    fx.prompts.fileAnswers = {app + "\\three.btn"};
    b.MConfigureLoadSingle.onClick();
    EXPECT_EQ(b.MacroButton[1].Caption(), "two");
    EXPECT_EQ(b.MacroButton[0].Caption(), ": smiles");

    // Load All: a short file changes the buttons it has lines for.
    fx.prompts.fileAnswers = {app + "\\three.btn"};
    b.MConfigureLoadAll.onClick();
    std::vector<std::string> expected = defaults;
    expected[0] = "one", expected[1] = "two", expected[2] = "three";
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(fx.settings.Get("Button Bar", "Button 2"), "three");

    // Not text: NULs dropped, a long line taken whole, nothing breaks.
    fx.prompts.fileAnswers = {app + "\\binary.btn"};
    b.MConfigureLoadAll.onClick();
    EXPECT_EQ(b.MacroButton[0].Caption(), "hello");
    EXPECT_EQ(b.MacroButton[1].Caption().size(), 100000u);

    // Save, change, load: the ten texts come back exactly.
    b.MacroButton[1].Caption("& ampersand");
    const std::vector<std::string> saved = Captions();
    fx.prompts.fileAnswers = {app + "\\all.btn"};
    b.MConfigureSave.onClick();
    EXPECT_EQ(fx.prompts.asked.back().title, "Please select the button definition file you want to save");
    for (int k = 0; k < bars::kButtons; ++k) b.MacroButton[k].Caption("x");
    fx.prompts.fileAnswers = {app + "\\all.btn"};
    b.MConfigureLoadAll.onClick();
    EXPECT_EQ(Captions(), saved);

    // Failures: nothing changes, the bar's own message, the old file whole.
    const std::size_t before = Messages().size();
    fx.prompts.fileAnswers = {app + "\\missing.btn"};
    b.MConfigureLoadAll.onClick();
    CreateDirectoryA((app + "\\folder.btn").c_str(), nullptr);
    fx.prompts.fileAnswers = {app + "\\folder.btn"};
    b.MConfigureSave.onClick();
    const std::string tooLong = app + "\\" + std::string(fsx::kMaxPathLength - app.size() - 4, 'b') + ".btn";
    fx.prompts.fileAnswers = {tooLong};
    b.MConfigureSave.onClick();
    EXPECT_FALSE(fsx::PathTaken(tooLong));
    EXPECT_EQ(Captions(), saved);
    ASSERT_EQ(Messages().size(), before + 3);
    EXPECT_EQ(Messages().back(), "Error, can't open button definition file");
    b.MConfigureLoadAll.onClick();  // cancelled dialog: nothing
    EXPECT_EQ(Messages().size(), before + 3);
}

TEST_F(Bars, GesturesComeFromTheirFileAndGoToThe3DClientOnly) {
    std::string ini;
    for (int k = 1; k <= 30; ++k) ini += (k == 2 ? "   bow deeply  " : k == 3 ? "" : "g" + std::to_string(k)) + "\r\n";
    WriteBtn("Gestures.ini", ini);
    frmGestures& g = OpenGestures();
    EXPECT_EQ(g.Caption(), "Vowlark Gesture Bar (English EF3D only)");
    EXPECT_EQ(g.MacroButton[0].Caption(), "g1");
    EXPECT_EQ(g.MacroButton[1].Caption(), "bow deeply");
    EXPECT_EQ(g.MacroButton[1].ToolTipText(), "bow deeply");
    EXPECT_EQ(g.MacroButton[2].Caption(), "");
    EXPECT_EQ(g.MacroButton[27].Caption(), "g28");
    EXPECT_EQ(g.MacroButton[20].Left(), 1080);
    EXPECT_EQ(g.MacroButton[27].Top(), 720);
    EXPECT_EQ(fx.settings.Get("Gesture Bar", "Visible"), "-1");

    formtest::Click(g.MacroButton[1]);  // only the 2D client runs
    EXPECT_EQ(Typed(), "");
    fx.game.windows["Emberfell Duskmere"] = kGame;
    formtest::Click(g.MacroButton[1]);
    formtest::Click(g.MacroButton[2]);
    EXPECT_EQ(Typed(), "`bow deeply\r`\r");
    EXPECT_TRUE(fx.clock.sleeps.empty());
    ClearTyped();
    main().MOptionsAuto.Checked(true);
    formtest::Click(g.MacroButton[0]);
    EXPECT_EQ(Typed(), "\r`g1\r");
    EXPECT_EQ(fx.clock.sleeps, std::vector<unsigned>{100});

    g.Unload(forms::vbFormControlMenu);
    EXPECT_EQ(fx.settings.Get("Gesture Bar", "Visible"), "0");

    // A short file: the rest keep their design captions.
    WriteBtn("Gestures.ini", "only\r\n");
    main().MViewGestureBar.onClick();
    EXPECT_EQ(g.MacroButton[0].Caption(), "only");
    EXPECT_EQ(g.MacroButton[1].Caption(), "M2");
    EXPECT_EQ(g.MacroButton[11].Caption(), "M1");
}

TEST_F(Bars, BothBarsTypeIntoTheStandIn) {
    tooltest::RealInput real;
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    WriteBtn("Gestures.ini", "wave\r\n");
    frmButtonBar& b = OpenBar();
    frmGestures& g = OpenGestures();
    standin::GameWindow game2d;
    formtest::Click(b.MacroButton[9]);
    EXPECT_TRUE(e2e::WaitUntil([&] { standin::GameWindow::Pump(); return game2d.Chars() == "Congratulations! \r"; }, 2000))
        << game2d.Chars();
    standin::GameWindow game3d("Emberfell Duskmere");
    formtest::Click(g.MacroButton[0]);
    EXPECT_TRUE(e2e::WaitUntil([&] { standin::GameWindow::Pump(); return game3d.Chars() == "`wave\r"; }, 2000))
        << game3d.Chars();
    EXPECT_EQ(game2d.Chars(), "Congratulations! \r");
}

}  // namespace
