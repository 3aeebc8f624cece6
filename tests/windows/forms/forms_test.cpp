// The forms toolkit under Wine: geometry, life cycle, list boxes, check boxes,
// menus, keys, timers, modal forms, label edits.
#include <cstring>
#include <windows.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/formtest.h"
#include "common/gdi_count.h"
#include "platform/forms/forms.h"

namespace {

using namespace forms;

using formtest::Key;
using formtest::PumpUntil;
using formtest::PumpFor;

// A dialog with a few of everything, recording its events.
class TestForm : public Form {
public:
    TestForm()
        : Form({.name = "frmTest",
                .caption = "Toolkit test",
                .left = 600,
                .top = 450,
                .clientWidth = 6000,
                .clientHeight = 4200,
                .borderStyle = BorderStyle::FixedSingle,
                .maxButton = false,
                .startUpPosition = StartUpPosition::Manual}) {
        cmdOK.onClick = [this] { log.push_back("cmdOK_Click"); };
        cmdCancel.onClick = [this] { log.push_back("cmdCancel_Click"); };
        lstItems.onClick = [this] { ++listClicks; };
        chkYell.onClick = [this] { ++checkClicks; };
        optA.onClick = [this] { log.push_back("optA_Click"); };
        optB.onClick = [this] { log.push_back("optB_Click"); };
        txtName.onKeyDown = [this](int& key, int) {
            log.push_back("txtName_KeyDown " + std::to_string(key));
            if (key == VK_DOWN) key = 0;  // swallowed
        };
        MFileOpen.onClick = [this] { log.push_back("MFileOpen_Click"); };
        MFileQuit.onClick = [this] { log.push_back("MFileQuit_Click"); };
        for (auto& b : cmdNav) b.onClick = [this, k = b.Index()] { log.push_back("cmdNav_Click " + std::to_string(k)); };
        txtBride.onGotFocus = [this] { log.push_back("txtBride_GotFocus"); };
        txtBride.onLostFocus = [this] { log.push_back("txtBride_LostFocus"); };
        MResizeOriginal.onClick = [this] { log.push_back("MResizeOriginal_Click"); };
    }

    Label lblName{this, {.name = "lblName", .left = 120, .top = 120, .width = 1500, .height = 255,
                         .caption = "&Name"}};
    TextBox txtName{this, {.name = "txtName", .left = 120, .top = 360, .width = 2775, .height = 285,
                           .toolTip = "Type a name"}};
    Label lblBride{this, {.name = "lblBride", .left = 120, .top = 720, .width = 1500, .height = 255,
                          .caption = "&Bride Name"}};
    TextBox txtBride{this, {.name = "txtBride", .left = 120, .top = 960, .width = 2775, .height = 285}};
    ListBox lstItems{this, {.name = "lstItems", .left = 3000, .top = 360, .width = 2880, .height = 1800,
                            .multiSelect = 1}};
    CheckBox chkYell{this, {.name = "chkYell", .left = 120, .top = 1440, .width = 2000, .height = 255,
                            .caption = "&Yell ('!' Prefix)", .value = vbChecked}};
    Frame fraStyle{this, {.name = "fraStyle", .left = 120, .top = 1800, .width = 2775, .height = 1000,
                          .caption = "Style"}};
    OptionButton optA{&fraStyle, {.name = "optA", .left = 120, .top = 240, .width = 2000, .height = 255,
                                  .caption = "&Standard", .value = true}};
    OptionButton optB{&fraStyle, {.name = "optB", .left = 120, .top = 560, .width = 2000, .height = 255,
                                  .caption = "&Formal"}};
    // Reaches over the frame's bottom border.
    Label lblStyleNote{&fraStyle, {.name = "lblStyleNote", .left = 1200, .top = 700, .width = 1400, .height = 330,
                                   .caption = "Note"}};
    Label lblLiteral{this, {.name = "lblLiteral", .left = 3000, .top = 2280, .width = 2880, .height = 255,
                            .caption = "Tom & Jerry", .useMnemonic = false}};
    CommandButton cmdOK{this, {.name = "cmdOK", .left = 3000, .top = 3480, .width = 1215, .height = 375,
                               .caption = "OK", .isDefault = true}};
    CommandButton cmdCancel{this, {.name = "cmdCancel", .left = 4560, .top = 3480, .width = 1215,
                                   .height = 375, .caption = "Cancel", .cancel = true}};
    Timer tmrTick{this, {.name = "tmrTick", .interval = 0}};
    ControlArray<CommandButton> cmdNav{this, 3, [](int k) {
        return CommandButton::Args{.name = "cmdNav", .left = 120.0 + 960 * k, .top = 3000, .width = 900,
                                   .height = 375, .caption = "Nav " + std::to_string(k)};
    }};
    ComboBox cmbKey{this, {.name = "cmbKey", .left = 3000, .top = 2640, .width = 1200, .height = 315, .style = 2}};

    MenuItem MFile{this, {.name = "MFile", .caption = "&File"}};
    MenuItem MFileOpen{&MFile, {.name = "MFileOpen", .caption = "&Open..."}};
    MenuItem MFileSep{&MFile, {.name = "MFileSep", .caption = "-"}};
    MenuItem MFileHidden{&MFile, {.name = "MFileHidden", .caption = "&Address Book...", .visible = false}};
    MenuItem MFileQuit{&MFile, {.name = "MFileQuit", .caption = "E&xit", .checked = true,
                                .shortcut = {'X', vbCtrlMask}}};
    MenuItem MResize{this, {.name = "MResize", .caption = "&Resize", .visible = false}};
    MenuItem MResizeOriginal{&MResize, {.name = "MResizeOriginal", .caption = "&Restore Original Size"}};

    // Survives Unload, as a form's own fields do.
    int loads = 0;
    int cancelQuery = 0;
    int listClicks = 0;
    int checkClicks = 0;
    std::vector<std::string> log;

protected:
    void Form_Load() override {
        ++loads;
        log.push_back("Form_Load");
    }
    void Form_Activate() override { log.push_back("Form_Activate"); }
    void Form_QueryUnload(int& cancel, int mode) override {
        log.push_back(std::string("Form_QueryUnload ") + std::to_string(mode));
        cancel = cancelQuery;
    }
    void Form_Unload(int&) override { log.push_back("Form_Unload"); }
};

class Forms : public ::testing::Test {
protected:
    void SetUp() override { form.Show(); }
    void TearDown() override {
        form.cancelQuery = 0;
        form.Unload();
    }
    TestForm form;
};

std::vector<std::string> MenuTexts(HMENU m) {
    std::vector<std::string> out;
    int n = GetMenuItemCount(m);
    for (int i = 0; i < n; ++i) {
        char buf[128] = {0};
        MENUITEMINFOA mi{};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_FTYPE | MIIM_STRING;
        mi.dwTypeData = buf;
        mi.cch = sizeof buf;
        GetMenuItemInfoA(m, static_cast<UINT>(i), TRUE, &mi);
        out.push_back((mi.fType & MFT_SEPARATOR) ? "-" : buf);
    }
    return out;
}

// --- Geometry -------------------------------------------------------------------------------

TEST_F(Forms, TwipsMapToPixelsByTheScreenDpi) {
    HDC dc = GetDC(nullptr);
    const double tpp = 1440.0 / GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    EXPECT_DOUBLE_EQ(TwipsPerPixelX(), tpp);
    EXPECT_DOUBLE_EQ(Screen::Width(), GetSystemMetrics(SM_CXSCREEN) * tpp);

    RECT r;
    GetWindowRect(form.txtName.Hwnd(), &r);
    MapWindowPoints(nullptr, form.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, static_cast<LONG>(std::lround(120 / tpp)));
    EXPECT_EQ(r.top, static_cast<LONG>(std::lround(360 / tpp)));
    EXPECT_EQ(r.right - r.left, static_cast<LONG>(std::lround(2775 / tpp)));
    EXPECT_EQ(r.bottom - r.top, static_cast<LONG>(std::lround(285 / tpp)));

    // A child of a frame is placed in the frame's client area.
    GetWindowRect(form.optB.Hwnd(), &r);
    MapWindowPoints(nullptr, form.fraStyle.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.top, static_cast<LONG>(std::lround(560 / tpp)));

    // The design client size, the outer size read back in twips, the screen position.
    GetClientRect(form.Hwnd(), &r);
    EXPECT_EQ(r.right, static_cast<LONG>(std::lround(6000 / tpp)));
    EXPECT_EQ(r.bottom, static_cast<LONG>(std::lround(4200 / tpp)));
    EXPECT_NEAR(form.ScaleWidth(), 6000, tpp);
    RECT w;
    GetWindowRect(form.Hwnd(), &w);
    EXPECT_DOUBLE_EQ(form.Width(), (w.right - w.left) * tpp);
    EXPECT_DOUBLE_EQ(form.Left(), 600);
    EXPECT_DOUBLE_EQ(form.Top(), 450);

    form.Move(1500, 900, 7500, 5000);
    GetWindowRect(form.Hwnd(), &w);
    EXPECT_EQ(w.left, static_cast<LONG>(std::lround(1500 / tpp)));
    EXPECT_EQ(w.bottom - w.top, static_cast<LONG>(std::lround(5000 / tpp)));

    // Controls keep the twips they were given, not the rounded pixels.
    form.lstItems.Top(361.5);
    EXPECT_DOUBLE_EQ(form.lstItems.Top(), 361.5);
}

// --- Life cycle -----------------------------------------------------------------------------

TEST(FormsLifeCycle, LoadActivateQueryUnloadUnloadAndWhatSurvives) {
    TestForm f;
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.lblName.Caption(), "&Name");
    f.Show();
    ASSERT_TRUE(f.Loaded());
    PumpUntil([&] { return f.log.size() >= 2; });
    ASSERT_GE(f.log.size(), 2u);
    EXPECT_EQ(f.log[0], "Form_Load");
    EXPECT_EQ(f.log[1], "Form_Activate");

    f.lblName.Caption("Changed");
    f.lstItems.AddItem("one");
    f.chkYell.Value(vbUnchecked);
    f.MFileQuit.Checked(false);
    f.Caption("Other caption");

    // The close box asks; a cancel keeps everything.
    f.log.clear();
    f.cancelQuery = 1;
    SendMessageA(f.Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.log, (std::vector<std::string>{"Form_QueryUnload 0"}));
    EXPECT_EQ(f.lblName.Caption(), "Changed");

    f.log.clear();
    f.cancelQuery = 0;
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.log, (std::vector<std::string>{"Form_QueryUnload 1", "Form_Unload"}));

    // Fields stay; controls and menus are back at their design values.
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.lblName.Caption(), "&Name");
    EXPECT_EQ(f.chkYell.Value(), vbChecked);
    EXPECT_EQ(f.Caption(), "Toolkit test");
    f.Load();
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(f.lstItems.ListCount(), 0);
    EXPECT_EQ(f.lblName.Caption(), "&Name");
    char buf[64];
    GetWindowTextA(f.lblName.Hwnd(), buf, sizeof buf);
    EXPECT_STREQ(buf, "&Name");
    EXPECT_TRUE(GetMenuState(f.MenuHandle(), f.MFileQuit.Id(), MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(f.Visible());
    f.Unload();
}

TEST(FormsLifeCycle, SettingAPropertyOfAnUnloadedFormLoadsIt) {
    TestForm f;
    f.txtName.Text("Bob");
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.txtName.Text(), "Bob");
    EXPECT_FALSE(f.Visible());
    f.Unload();
    EXPECT_EQ(f.txtName.Text(), "");
}

class Owned : public Form {
public:
    Owned() : Form({.name = "frmOwned", .caption = "Owned", .borderStyle = BorderStyle::FixedToolWindow}) {}
    int refuse = 0;
    std::vector<int> modes;

protected:
    void Form_QueryUnload(int& cancel, int mode) override {
        modes.push_back(mode);
        cancel = refuse;
    }
};

TEST(FormsLifeCycle, UnloadingTheOwnerUnloadsOwnedFormsFirstAndARefusalKeepsBoth) {
    TestForm owner;
    Owned tool;
    owner.Show();
    tool.Show(vbModeless, &owner);
    EXPECT_EQ(GetWindow(tool.Hwnd(), GW_OWNER), owner.Hwnd());

    tool.refuse = 1;
    EXPECT_FALSE(owner.Unload());
    EXPECT_TRUE(owner.Loaded());
    EXPECT_TRUE(tool.Loaded());

    tool.refuse = 0;
    EXPECT_TRUE(owner.Unload());
    EXPECT_FALSE(tool.Loaded());
    EXPECT_EQ(tool.modes, (std::vector<int>{vbFormOwner, vbFormOwner}));
}

// --- List box ----------------------------------------------------------------------------------

TEST_F(Forms, ListBoxSetFromCodeRunsClick) {
    auto& l = form.lstItems;
    for (const char* s : {"alpha", "beta", "gamma"}) l.AddItem(s);
    EXPECT_EQ(l.ListIndex(), -1);
    form.listClicks = 0;

    l.ListIndex(1);
    EXPECT_EQ(form.listClicks, 1);
    EXPECT_EQ(l.ListIndex(), 1);
    EXPECT_EQ(l.Text(), "beta");
    l.ListIndex(1);  // the same line again still runs it
    EXPECT_EQ(form.listClicks, 2);

    l.Selected(2, true);
    EXPECT_EQ(form.listClicks, 3);
    EXPECT_TRUE(l.Selected(2));
    EXPECT_GT(SendMessageA(l.Hwnd(), LB_GETSEL, 2, 0), 0);
    EXPECT_FALSE(l.Selected(0));
    EXPECT_EQ(l.ListIndex(), 2);  // marking a line makes it current
    l.Selected(2, false);
    EXPECT_EQ(form.listClicks, 4);
    EXPECT_FALSE(l.Selected(2));
    EXPECT_EQ(l.ListIndex(), 2);

    l.ListIndex(-1);
    EXPECT_EQ(l.ListIndex(), -1);
    l.Clear();
    EXPECT_EQ(l.ListCount(), 0);

    // A user's click runs it too.
    l.AddItem("one");
    l.AddItem("two");
    form.listClicks = 0;
    RECT r;
    SendMessageA(l.Hwnd(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    SendMessageA(l.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 2, r.top + 2));
    SendMessageA(l.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(r.left + 2, r.top + 2));
    EXPECT_EQ(form.listClicks, 1);
    EXPECT_TRUE(l.Selected(1));
    EXPECT_EQ(l.ListIndex(), 1);
}

class SortedForm : public Form {
public:
    SortedForm() : Form({.name = "frmSorted", .caption = "Sorted"}) { lst.onClick = [this] { ++clicks; }; }
    ListBox lst{this, {.name = "lst", .left = 120, .top = 120, .width = 3000, .height = 2000, .sorted = true}};
    int clicks = 0;
};

TEST(FormsListBox, SortedSingleSelection) {
    SortedForm f;
    f.Load();
    for (const char* s : {"MARY=2", "BOB=1", "ZED=3", "ALICE=0"}) f.lst.AddItem(s);
    EXPECT_EQ(f.lst.NewIndex(), 0);
    std::vector<std::string> got;
    for (int i = 0; i < f.lst.ListCount(); ++i) got.push_back(f.lst.List(i));
    EXPECT_EQ(got, (std::vector<std::string>{"ALICE=0", "BOB=1", "MARY=2", "ZED=3"}));
    f.lst.Selected(2, true);
    EXPECT_EQ(f.lst.ListIndex(), 2);
    EXPECT_EQ(f.clicks, 1);
    f.lst.Selected(3, true);  // single selection: the other line goes
    EXPECT_FALSE(f.lst.Selected(2));
    f.Unload();
}

TEST_F(Forms, FillingAFullScriptListUnderTheGuardIsFast) {
    auto& l = form.lstItems;
    int clicks = 0;
    l.onClick = [&] { ++clicks; };
    auto start = std::chrono::steady_clock::now();
    {
        auto guard = l.BeginFill(32767);
        for (int i = 0; i < 32767; ++i) {
            l.AddItem("Line number " + std::to_string(i) + " of the wedding script");
            if (i % 7) l.Selected(i, true);
        }
    }
    l.ListIndex(0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(l.ListCount(), 32767);
    EXPECT_EQ(l.List(32766), "Line number 32766 of the wedding script");
    EXPECT_FALSE(l.Selected(7));
    EXPECT_TRUE(l.Selected(8));
    EXPECT_EQ(clicks, 32767 - 4681 + 1);
    // Drawing is back on.
    EXPECT_TRUE(IsWindowVisible(l.Hwnd()));
}

TEST_F(Forms, LinesAndMarksThroughTheFillGuardRunNoClick) {
    auto& l = form.lstItems;
    int clicks = 0;
    l.onClick = [&] { ++clicks; };
    // Ranges to mark, then to unmark, and the marks that stay.
    const struct {
        const char* what;
        std::vector<std::tuple<int, int, bool>> marks;
        std::vector<int> marked;
    } cases[] = {
        {"a stretch", {{1, 3, true}}, {1, 2, 3}},
        {"single lines", {{0, 0, true}, {4, 4, true}}, {0, 4}},
        {"a stretch unmarked", {{0, 4, true}, {1, 3, false}}, {0, 4}},
        {"a single line unmarked", {{0, 4, true}, {2, 2, false}}, {0, 1, 3, 4}},
        {"an empty range", {{3, 2, true}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        l.Clear();
        {
            auto fill = l.BeginFill(5);
            for (const char* t : {"a", "b", "c", "d", "e"}) ASSERT_TRUE(fill.Add(t));
            for (const auto& [first, last, on] : c.marks) EXPECT_TRUE(fill.Mark(first, last, on));
        }
        std::vector<int> marked;
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.Selected(i)) marked.push_back(i);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(l.List(4), "e");
        EXPECT_EQ(l.NewIndex(), 4);
    }
    EXPECT_EQ(clicks, 0);
}

// --- Check box, option buttons ---------------------------------------------------------------------

TEST_F(Forms, CheckBoxValueFromCodeRunsClickOnAChange) {
    form.checkClicks = 0;
    form.chkYell.Value(vbUnchecked);
    EXPECT_EQ(form.checkClicks, 1);
    EXPECT_EQ(SendMessageA(form.chkYell.Hwnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    form.chkYell.Value(vbUnchecked);
    EXPECT_EQ(form.checkClicks, 1);
    // A click by the user (the button's own click) toggles and runs it.
    SendMessageA(form.chkYell.Hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(form.chkYell.Value(), vbChecked);
    EXPECT_EQ(form.checkClicks, 2);
}

TEST_F(Forms, OptionButtonsOfAContainerExcludeEachOther) {
    form.log.clear();
    form.optB.Value(true);
    EXPECT_TRUE(form.optB.Value());
    EXPECT_FALSE(form.optA.Value());
    EXPECT_EQ(SendMessageA(form.optA.Hwnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(form.log, (std::vector<std::string>{"optB_Click"}));
    form.optB.Value(true);  // no change, no click
    EXPECT_EQ(form.log.size(), 1u);
    SendMessageA(form.optA.Hwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(form.optA.Value());
    EXPECT_FALSE(form.optB.Value());
}

// --- Labels ---------------------------------------------------------------------------------------

// Dark pixels of a label drawn into a bitmap.
int Ink(HWND label) {
    RECT r;
    GetClientRect(label, &r);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, r.right, r.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    SendMessageA(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    int ink = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++ink;
        }
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return ink;
}

TEST_F(Forms, LabelWithoutMnemonicShowsTheAmpersand) {
    EXPECT_TRUE(GetWindowLongPtrA(form.lblLiteral.Hwnd(), GWL_STYLE) & SS_NOPREFIX);
    EXPECT_FALSE(GetWindowLongPtrA(form.lblName.Hwnd(), GWL_STYLE) & SS_NOPREFIX);
    // "&&&&" shows four ampersands without prefix processing, two with it.
    form.lblLiteral.Caption("&&&&");
    form.lblName.Caption("&&&&");
    int literal = Ink(form.lblLiteral.Hwnd()), mnemonic = Ink(form.lblName.Hwnd());
    EXPECT_GT(mnemonic, 0);
    EXPECT_GT(literal, mnemonic * 3 / 2);
}

class WelcomeLike : public Form {
public:
    WelcomeLike()
        : Form({.name = "frmIntro", .clientWidth = 6495, .clientHeight = 2000,
                .borderStyle = BorderStyle::FixedDialog}) {}
    Label lblDescription{this, {.name = "lblDescription", .width = 6255, .height = 1500, .useMnemonic = false}};
};

TEST(FormsLabel, AWrappedLabelShowsEveryCharacter) {
    WelcomeLike f;
    f.Show();
    Label& l = f.lblDescription;
    // The same characters on one line of a label wide enough: what the
    // wrapped text must show too (glyphs do not overlap across a blank).
    auto inkOnOneLine = [&](std::string text) {
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
        l.Width(60000);
        l.Caption(text);
        const int ink = Ink(l.Hwnd());
        l.Width(6255);
        return ink;
    };
    for (const std::string& text : {
             // The welcome window's: "with" at the end of a line lost its "th".
             std::string("Welcome to Vowlark 3.1.0\r\nThis is the first official public release of Vowlark, after "
                         "two years of faithful service with the volunteer staff of Emberfell at many an in-game "
                         "wedding. The parts that were made only for the staff have been removed."),
             std::string("One\r\n\r\nwwww wwww wwww wwww wwww wwww wwww wwww wwww wwww wwww wwww wwww wwww"),
             std::string("Averyveryverylongwordthatiswiderthanthelabelwhateveritsfontandmustbreaksomewhereinsideit"),
         }) {
        SCOPED_TRACE(text);
        const int whole = inkOnOneLine(text);
        l.Caption(text);
        // A glyph reaching left of a line's start loses that pixel column at
        // the label's edge; a lost character costs far more.
        EXPECT_NEAR(Ink(l.Hwnd()), whole, 4);
    }
    f.Unload();
}

// A pixel of the screen, at (x, y) of the window's own rectangle.
COLORREF ScreenPixel(HWND h, int x, int y) {
    RECT r;
    GetWindowRect(h, &r);
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, r.left + x, r.top + y);
    ReleaseDC(nullptr, screen);
    return c;
}

TEST_F(Forms, LabelsLieBeneathTheBoxesAndFrameBordersTheyTouch) {
    SetWindowPos(form.Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RedrawWindow(form.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(50);
    RECT frame;
    GetWindowRect(form.fraStyle.Hwnd(), &frame);
    const int labelRight = ToPixelsX(form.lblName.Width()), noteLeft = ToPixelsX(form.lblStyleNote.Left());
    struct Case {
        const char* what;
        HWND window;
        int y, under, beside;  // the border's row; a column under the label, one beside it
    } cases[] = {
        {"the text box's top border under lblName", form.txtName.Hwnd(), 0, labelRight / 2, labelRight + 20},
        {"the frame's bottom border under lblStyleNote", form.fraStyle.Hwnd(), frame.bottom - frame.top - 1,
         noteLeft + 10, noteLeft - 20},
        {"its inner line", form.fraStyle.Hwnd(), frame.bottom - frame.top - 2, noteLeft + 10, noteLeft - 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenPixel(c.window, c.under, c.y), ScreenPixel(c.window, c.beside, c.y));
    }
}

// --- Menus ----------------------------------------------------------------------------------------

TEST_F(Forms, HiddenMenuItemsAreAbsentAndComeBackInPlace) {
    HMENU bar = form.MenuHandle();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenu(form.Hwnd()), bar);
    // The hidden "&Resize" menu is not on the bar.
    EXPECT_EQ(MenuTexts(bar), (std::vector<std::string>{"&File"}));
    HMENU file = GetSubMenu(bar, 0);
    EXPECT_EQ(MenuTexts(file), (std::vector<std::string>{"&Open...", "-", "E&xit\tCtrl+X"}));
    EXPECT_TRUE(GetMenuState(bar, form.MFileQuit.Id(), MF_BYCOMMAND) & MF_CHECKED);

    form.MFileHidden.Visible(true);
    bar = form.MenuHandle();
    EXPECT_EQ(MenuTexts(GetSubMenu(bar, 0)), (std::vector<std::string>{"&Open...", "-", "&Address Book...", "E&xit\tCtrl+X"}));
    // Check marks and captions reach the real menu.
    EXPECT_TRUE(GetMenuState(bar, form.MFileQuit.Id(), MF_BYCOMMAND) & MF_CHECKED);
    form.MFileQuit.Checked(false);
    EXPECT_FALSE(GetMenuState(bar, form.MFileQuit.Id(), MF_BYCOMMAND) & MF_CHECKED);
    form.MFileOpen.Enabled(false);
    EXPECT_TRUE(GetMenuState(bar, form.MFileOpen.Id(), MF_BYCOMMAND) & MF_GRAYED);
    form.MFileOpen.Caption("&Load...");
    EXPECT_EQ(MenuTexts(GetSubMenu(bar, 0))[0], "&Load...");

    form.MFileHidden.Visible(false);
    EXPECT_EQ(MenuTexts(GetSubMenu(form.MenuHandle(), 0)), (std::vector<std::string>{"&Load...", "-", "E&xit\tCtrl+X"}));

    // A chosen item runs its handler.
    form.log.clear();
    form.MFileOpen.Enabled(true);
    SendMessageA(form.Hwnd(), WM_COMMAND, form.MFileOpen.Id(), 0);
    EXPECT_EQ(form.log, (std::vector<std::string>{"MFileOpen_Click"}));

    // Every top menu hidden: no menu bar at all; shown again: it is back.
    form.MFile.Visible(false);
    EXPECT_EQ(GetMenu(form.Hwnd()), nullptr);
    EXPECT_EQ(form.MenuHandle(), nullptr);
    form.MFile.Visible(true);
    ASSERT_NE(GetMenu(form.Hwnd()), nullptr);
    EXPECT_EQ(MenuTexts(GetMenu(form.Hwnd())), (std::vector<std::string>{"&File"}));
}

TEST_F(Forms, HiddenTopMenuPopsUpAtTheMouse) {
    SetForegroundWindow(form.Hwnd());
    form.log.clear();
    // The pop-up's own loop takes these keys: first item, choose it.
    PostMessageA(form.Hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(form.Hwnd(), WM_KEYDOWN, VK_RETURN, 0);
    form.PopupMenu(form.MResize, vbPopupMenuRightButton);
    EXPECT_EQ(form.log, (std::vector<std::string>{"MResizeOriginal_Click"}));
    EXPECT_FALSE(form.MResize.Visible());
    EXPECT_EQ(MenuTexts(form.MenuHandle()), (std::vector<std::string>{"&File"}));

    form.log.clear();
    PostMessageA(form.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    form.PopupMenu(form.MResize, vbPopupMenuRightButton);
    EXPECT_TRUE(form.log.empty());
}

TEST_F(Forms, ControlsAndMenusCanBeEnumeratedAndHidden) {
    int timers = 0;
    for (Control* c : form.Controls()) {
        if (!c->HasVisible()) {
            ++timers;
            continue;
        }
        c->Visible(false);
    }
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(form.FindControl("cmdNav", 2), &form.cmdNav[2]);
    EXPECT_FALSE(IsWindowVisible(form.cmdOK.Hwnd()));
    EXPECT_FALSE(IsWindowVisible(form.optA.Hwnd()));
    EXPECT_EQ(form.FindControl("lstItems"), &form.lstItems);
    for (MenuItem* m : form.Menus()) m->Visible(false);
    EXPECT_EQ(GetMenu(form.Hwnd()), nullptr);
    EXPECT_EQ(form.FindMenu("MFileQuit"), &form.MFileQuit);
}

// --- Keys ------------------------------------------------------------------------------------------

TEST_F(Forms, EnterAndEscapePressTheDefaultAndCancelButtons) {
    form.txtName.SetFocus();
    ASSERT_EQ(GetFocus(), form.txtName.Hwnd());
    form.log.clear();
    Key(form.txtName.Hwnd(), WM_KEYDOWN, VK_RETURN);
    Key(form.txtName.Hwnd(), WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(form.log, (std::vector<std::string>{"cmdOK_Click", "cmdCancel_Click"}));

    // A disabled default button does nothing.
    form.cmdOK.Enabled(false);
    form.log.clear();
    Key(form.txtName.Hwnd(), WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(form.log.empty());
}

TEST_F(Forms, ControlArraysPassTheirIndexAndShortcutsRunTheirItem) {
    form.log.clear();
    SendMessageA(form.cmdNav[2].Hwnd(), BM_CLICK, 0, 0);
    form.cmdNav[0].Value(true);
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    Key(form.txtName.Hwnd(), WM_KEYDOWN, 'X');
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    Key(form.txtName.Hwnd(), WM_KEYDOWN, 'X');  // without Ctrl it is only a key
    EXPECT_EQ(form.log, (std::vector<std::string>{"cmdNav_Click 2", "cmdNav_Click 0", "MFileQuit_Click",
                                                  "txtName_KeyDown 88"}));
}

TEST_F(Forms, FocusMovesWithinTheFormRaiseLostAndGotFocus) {
    form.txtName.SetFocus();
    form.log.clear();
    form.txtBride.SetFocus();
    form.txtName.SetFocus();
    EXPECT_EQ(form.log, (std::vector<std::string>{"txtBride_GotFocus", "txtBride_LostFocus"}));
    // Another window taking the focus and giving it back is no change.
    form.txtBride.SetFocus();
    form.log.clear();
    TestForm other;
    other.Show();
    other.txtName.SetFocus();
    SetActiveWindow(form.Hwnd());
    DoEvents();
    EXPECT_EQ(GetFocus(), form.txtBride.Hwnd());
    // (only the form's own activation)
    EXPECT_EQ(form.log, (std::vector<std::string>{"Form_Activate"}));
    other.Unload();
}

TEST_F(Forms, DropDownListAndToolTips) {
    for (int k = 1; k <= 12; ++k) form.cmbKey.AddItem(std::string("F") + std::to_string(k));
    int clicks = 0;
    form.cmbKey.onClick = [&] { ++clicks; };
    EXPECT_EQ(form.cmbKey.ListIndex(), -1);
    form.cmbKey.ListIndex(11);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.cmbKey.Text(), "F12");
    EXPECT_EQ(form.cmbKey.ListCount(), 12);
    // One tool per control with a tooltip; changing the text keeps one.
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM p) -> BOOL {
        char cls[64];
        GetClassNameA(w, cls, sizeof cls);
        if (!lstrcmpiA(cls, TOOLTIPS_CLASSA)) *reinterpret_cast<HWND*>(p) = w;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    form.txtName.ToolTipText("Another text");
    form.cmdOK.ToolTipText("Closes");
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    char buf[80] = {0};
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = form.Hwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(form.txtName.Hwnd());
    ti.uFlags = TTF_IDISHWND;
    ti.lpszText = buf;
    SendMessageA(tip, TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(buf, "Another text");
}

TEST_F(Forms, TabAndAccessKeysMoveTheFocus) {
    form.txtName.SetFocus();
    Key(form.txtName.Hwnd(), WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(GetFocus(), form.txtBride.Hwnd());
    // The access key of a label goes to the control after it.
    Key(form.txtBride.Hwnd(), WM_SYSCHAR, 'n', 0x20000000);
    EXPECT_EQ(GetFocus(), form.txtName.Hwnd());
    // Tab enters a frame at its chosen option; an arrow chooses the next one.
    form.chkYell.SetFocus();
    Key(form.chkYell.Hwnd(), WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(GetFocus(), form.optA.Hwnd());
    Key(form.optA.Hwnd(), WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(GetFocus(), form.optB.Hwnd());
    EXPECT_TRUE(form.optB.Value());
    EXPECT_FALSE(form.optA.Value());
}

TEST_F(Forms, TheFocusMovesOnWhenItsControlIsDisabledOrHidden) {
    struct Case {
        const char* what;
        Control& focused;
        Control& lost;  // disabled, or hidden
        bool hide;
        Control& next;
    } cases[] = {
        {"a disabled button", form.cmdOK, form.cmdOK, false, form.cmdCancel},
        {"a hidden button", form.cmdCancel, form.cmdCancel, true, form.cmdNav[0]},
        {"an option in a disabled frame", form.optA, form.fraStyle, false, form.cmdOK},
        {"the last control, round to the first", form.cmbKey, form.cmbKey, false, form.txtName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.focused.SetFocus();
        ASSERT_EQ(GetFocus(), c.focused.Hwnd());
        if (c.hide) c.lost.Visible(false);
        else c.lost.Enabled(false);
        EXPECT_EQ(GetFocus(), c.next.Hwnd());
        // and the keyboard goes on working from there
        Key(GetFocus(), WM_KEYDOWN, VK_TAB);
        EXPECT_NE(GetFocus(), c.next.Hwnd());
        EXPECT_NE(GetFocus(), form.Hwnd());
        c.lost.Visible(true);
        c.lost.Enabled(true);
    }
}

class WizardLike : public Form {
public:
    WizardLike() : Form({.name = "frmWizard", .caption = "Wizard", .helpContextID = 10, .keyPreview = true}) {}
    TextBox txtScriptName{this, {.name = "txtScriptName", .left = 120, .top = 120, .width = 2000, .height = 285}};
    std::vector<int> keys;
    bool swallowF1 = false;

protected:
    void Form_KeyDown(int& key, int) override {
        keys.push_back(key);
        if (swallowF1 && key == VK_F1) key = 0;
    }
};

TEST(FormsKeys, KeyPreviewSeesKeysFirstAndF1ReachesTheHelpHook) {
    WizardLike f;
    f.Show();
    std::vector<int> helped;
    SetHelpHandler([&](Form& form) { helped.push_back(form.HelpContextID()); });
    f.txtScriptName.SetFocus();
    Key(f.txtScriptName.Hwnd(), WM_KEYDOWN, 'A');
    Key(f.txtScriptName.Hwnd(), WM_KEYDOWN, VK_F1);
    EXPECT_EQ(f.keys, (std::vector<int>{'A', VK_F1}));
    EXPECT_EQ(helped, (std::vector<int>{10}));
    f.swallowF1 = true;
    Key(f.txtScriptName.Hwnd(), WM_KEYDOWN, VK_F1);
    EXPECT_EQ(helped.size(), 1u);
    SetHelpHandler(nullptr);
    f.Unload();
}

TEST_F(Forms, TextBoxKeyDownCanSwallowTheKey) {
    form.txtName.Text("ab");
    form.txtName.SetFocus();
    form.txtName.SelStart(1);
    form.log.clear();
    Key(form.txtName.Hwnd(), WM_KEYDOWN, VK_END);
    EXPECT_EQ(form.txtName.SelStart(), 2);
    form.txtName.SelStart(1);
    Key(form.txtName.Hwnd(), WM_KEYDOWN, VK_DOWN);  // swallowed by the handler
    EXPECT_EQ(form.log, (std::vector<std::string>{"txtName_KeyDown 35", "txtName_KeyDown 40"}));
}

TEST_F(Forms, TextChangeRunsOnceAndOnlyOnAChange) {
    int changes = 0;
    form.txtBride.onChange = [&] { ++changes; };
    form.txtBride.Text("Alice");
    EXPECT_EQ(changes, 1);
    form.txtBride.Text("Alice");
    EXPECT_EQ(changes, 1);
    form.txtBride.SelStart(5);
    SendMessageA(form.txtBride.Hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(form.txtBride.Text(), "Alice!");
}

// --- Timers, modal forms ------------------------------------------------------------------------------

TEST_F(Forms, TimerTicksAlsoWhileTheFormIsHidden) {
    int ticks = 0;
    form.tmrTick.onTimer = [&] { ++ticks; };
    form.tmrTick.Interval(30);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }, 2000));
    form.Hide();
    int before = ticks;
    EXPECT_TRUE(PumpUntil([&] { return ticks >= before + 2; }, 2000));
    form.tmrTick.Enabled(false);
    PumpFor(100);
    int stopped = ticks;
    PumpFor(150);
    EXPECT_EQ(ticks, stopped);
}

class ModalForm : public Form {
public:
    ModalForm()
        : Form({.name = "frmModal", .caption = "Modal", .width = 4000, .height = 2000,
                .borderStyle = BorderStyle::FixedDialog, .minButton = false, .maxButton = false,
                .showInTaskbar = false, .startUpPosition = StartUpPosition::CenterScreen}) {
        tmrClose.onTimer = [this] {
            tmrClose.Enabled(false);
            if (watched) ownerEnabledDuring = IsWindowEnabled(watched) != FALSE;
            Hide();
        };
    }
    Timer tmrClose{this, {.name = "tmrClose", .interval = 100}};
    HWND watched = nullptr;
    bool ownerEnabledDuring = true;
};

TEST_F(Forms, ModalShowReturnsWhenTheFormIsHidden) {
    ModalForm m;
    m.watched = form.Hwnd();
    auto start = GetTickCount();
    m.Show(vbModal);
    EXPECT_GE(GetTickCount() - start, 90u);
    EXPECT_FALSE(m.ownerEnabledDuring);   // the rest of the program waited
    EXPECT_TRUE(IsWindowEnabled(form.Hwnd()));
    EXPECT_TRUE(m.Loaded());
    EXPECT_FALSE(m.Visible());
    // Centred on the screen.
    RECT r;
    GetWindowRect(m.Hwnd(), &r);
    EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    m.Unload();
}

// --- List view label editing ----------------------------------------------------------------------------

class BrowseForm : public Form {
public:
    BrowseForm() : Form({.name = "frmBrowse", .caption = "Browse"}) {
        lstv.onAfterLabelEdit = [this](int& cancel, std::string& text) {
            edits.push_back(text);
            cancel = refuse;
        };
        lstv.onSelectionChanged = [this] { ++selectionChanges; };
    }
    ListView lstv{this, {.name = "lstvScripts", .left = 120, .top = 120, .width = 3000, .height = 2000}};
    std::vector<std::string> edits;
    int refuse = 0;
    int selectionChanges = 0;
};

// Starts an edit of the selected item, types `text` and presses Enter.
void EditLabel(BrowseForm& f, const char* text) {
    f.lstv.StartLabelEdit();
    HWND edit = reinterpret_cast<HWND>(SendMessageA(f.lstv.Hwnd(), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, text);
    Key(edit, WM_KEYDOWN, VK_RETURN);
    PumpUntil([&] { return SendMessageA(f.lstv.Hwnd(), LVM_GETEDITCONTROL, 0, 0) == 0; }, 1000);
}

TEST(FormsListView, OnlyTheUsersSelectionChangesRaiseTheEvent) {
    BrowseForm f;
    f.Show();
    auto* a = f.lstv.AddItem("C:\\s\\a.txt", "a.txt");
    f.lstv.AddItem("C:\\s\\b.txt", "b.txt");
    f.lstv.SelectedItem(a);
    f.lstv.ClearItems();
    a = f.lstv.AddItem("C:\\s\\a.txt", "a.txt");
    auto* b = f.lstv.AddItem("C:\\s\\b.txt", "b.txt");
    f.lstv.SelectedItem(a);
    f.lstv.RemoveItem(b);
    f.lstv.AddItem("C:\\s\\b.txt", "b.txt");
    EXPECT_EQ(f.selectionChanges, 0);
    Key(f.lstv.Hwnd(), WM_KEYDOWN, VK_DOWN);
    EXPECT_GT(f.selectionChanges, 0);
    EXPECT_EQ(f.lstv.SelectedItem()->text, "b.txt");
    f.Unload();
}

// --- The error boundary, the window order around a modal dialog ----------------------

// Records what the boundary reports instead of failing the test.
class ReportedErrors {
public:
    ReportedErrors()
        : previous_(SetErrorReporter([this](const std::string& handler, const std::string& what) {
              reports.push_back(handler + ": " + what);
          })) {}
    ~ReportedErrors() { SetErrorReporter(previous_); }
    std::vector<std::string> reports;

private:
    ErrorReporter previous_;
};

class ThrowingForm : public Form {
public:
    ThrowingForm() : Form({.name = "frmThrowing", .caption = "Throwing"}) {
        cmdGo.onClick = [this] {
            ++clicks;
            throw std::runtime_error("no disk");
        };
        MGo.onClick = [] { throw 42; };
        lstRows.onClick = [] { throw std::out_of_range("row 7"); };
    }
    CommandButton cmdGo{this, {.name = "cmdGo", .left = 120, .top = 120, .width = 1200, .height = 375, .caption = "Go"}};
    ListBox lstRows{this, {.name = "lstRows", .left = 120, .top = 600, .width = 2000, .height = 1000}};
    MenuItem MFile{this, {.name = "MFile", .caption = "&File"}};
    MenuItem MGo{&MFile, {.name = "MGo", .caption = "&Go"}};
    bool failLoad = false;
    int clicks = 0;

protected:
    void Form_Load() override {
        if (failLoad) throw std::runtime_error("settings damaged");
    }
};

TEST(FormsErrorBoundary, WhatEscapesAHandlerIsReportedByNameAndTheProgramGoesOn) {
    ReportedErrors errors;
    ThrowingForm f;
    f.failLoad = true;
    f.Show();
    EXPECT_TRUE(f.Loaded()) << "a load that throws still leaves the form loaded";
    formtest::Click(f.cmdGo);
    formtest::Click(f.cmdGo);
    SendMessageA(f.Hwnd(), WM_COMMAND, MAKEWPARAM(f.MGo.Id(), 0), 0);
    f.lstRows.AddItem("a row");
    f.lstRows.ListIndex(0);
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(errors.reports, (std::vector<std::string>{
                                  "frmThrowing.Form_Load: settings damaged",
                                  "frmThrowing.cmdGo_Click: no disk",
                                  "frmThrowing.cmdGo_Click: no disk",
                                  "frmThrowing.MGo_Click: an exception of unknown type",
                                  "frmThrowing.lstRows_Click: row 7",
                              }));
    EXPECT_EQ(UnexpectedErrorText("frmThrowing.cmdGo_Click", "no disk"),
              "An unexpected error occurred in frmThrowing.cmdGo_Click: no disk");
    EXPECT_TRUE(f.Loaded());
    f.Unload();
}

TEST(FormsWindowOrder, AModalDialogHasItsOwnerStepBackFromTopmostAndTheOrderComeBackAfter) {
    // No tool tips: Wine never makes a window topmost while it owns others.
    class Plain : public Form {
    public:
        Plain() : Form({.name = "frmPlain", .caption = "Plain"}) {}
    } f;
    f.Show();
    auto topmost = [&] { return (GetWindowLongA(f.Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    for (bool after : {true, false}) {
        SCOPED_TRACE(after ? "topmost after" : "not topmost after");
        f.TopMost(true);
        ASSERT_TRUE(topmost());
        bool during = true;
        f.StepBackAround([&] { during = topmost(); }, [&] { return after; });
        EXPECT_FALSE(during);
        EXPECT_EQ(topmost(), after);
    }
    // A window given an order without activation leaves the active one active.
    class Other : public Form {
    public:
        Other() : Form({.name = "frmOther", .caption = "Other"}) {}
    } other;
    other.Show();
    SetActiveWindow(other.Hwnd());
    forms::TopMost(f.Hwnd(), true, false);
    EXPECT_TRUE(topmost());
    EXPECT_EQ(GetActiveWindow(), other.Hwnd());
    forms::TopMost(f.Hwnd(), false, false);
    EXPECT_FALSE(topmost());
    EXPECT_EQ(GetActiveWindow(), other.Hwnd());
    other.Unload();
    f.Unload();
}

TEST(FormsListView, LabelEditEndsInTheAfterEventWhichCanRefuseIt) {
    BrowseForm f;
    f.Show();
    auto* a = f.lstv.AddItem("C:\\s\\a.txt", "a.txt");
    f.lstv.AddItem("C:\\s\\b.txt", "b.txt");
    f.lstv.SelectedItem(a);
    EXPECT_EQ(f.lstv.SelectedItem(), a);

    EditLabel(f, "renamed.txt");
    EXPECT_EQ(f.edits, (std::vector<std::string>{"renamed.txt"}));
    EXPECT_EQ(a->text, "renamed.txt");

    f.refuse = 1;
    EditLabel(f, "refused.txt");
    EXPECT_EQ(f.edits.size(), 2u);
    EXPECT_EQ(a->text, "renamed.txt");
    char buf[64] = {0};
    LVITEMA lv{};
    lv.pszText = buf;
    lv.cchTextMax = sizeof buf;
    SendMessageA(f.lstv.Hwnd(), LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&lv));
    EXPECT_STREQ(buf, "renamed.txt");
    f.Unload();
}

// --- Drawing surface ------------------------------------------------------------------------------

class CreditsLike : public Form {
public:
    CreditsLike()
        : Form({.name = "frmCredits", .clientWidth = 3000, .clientHeight = 3000,
                .borderStyle = BorderStyle::FixedDialog, .controlBox = false, .minButton = false,
                .maxButton = false, .autoRedraw = true}) {}
};

TEST(FormsCanvas, RetainedDrawingWithAScaleOfItsOwn) {
    CreditsLike f;
    f.Show();
    f.Scale(0, 0, 1, 1);
    f.BackColor(vbBlack);
    f.ForeColor(RGB(255, 255, 0));
    f.Line(0, 0.5, 1, 0.8, RGB(255, 255, 0), LineKind::FilledBox);
    f.CurrentX(0.1);
    f.CurrentY(0.1);
    f.FontName("Times New Roman");
    f.FontSize(15);
    f.FontBold(true);
    f.Print("Vowlark");
    EXPECT_GT(f.CurrentY(), 0.1);
    EXPECT_GT(f.TextWidth("Vowlark"), 0.05);
    EXPECT_LT(f.TextWidth("Vowlark"), 1.0);
    f.Circle(0.5, 0.3, 0.05, vbWhite);

    Picture shot = f.RetainedImage();
    ASSERT_FALSE(shot.Empty());
    int w = shot.WidthPixels(), h = shot.HeightPixels();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, shot.Bitmap());
    EXPECT_EQ(GetPixel(dc, w / 2, h * 65 / 100), RGB(255, 255, 0));  // in the band
    EXPECT_EQ(GetPixel(dc, w / 2, h * 90 / 100), RGB(0, 0, 0));      // below it
    int yellow = 0;
    for (int y = h / 10; y < h / 5; ++y)
        for (int x = w / 10; x < w / 2; ++x) yellow += GetPixel(dc, x, y) == RGB(255, 255, 0);
    EXPECT_GT(yellow, 20);  // the text
    SelectObject(dc, old);
    DeleteDC(dc);

    // What is drawn stays when the window is painted again.
    InvalidateRect(f.Hwnd(), nullptr, TRUE);
    UpdateWindow(f.Hwnd());
    Picture again = f.RetainedImage();
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, again.Bitmap());
    EXPECT_EQ(GetPixel(dc, w / 2, h * 65 / 100), RGB(255, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);

    // The form has no title bar: no caption, no control box.
    EXPECT_FALSE((GetWindowLongPtrA(f.Hwnd(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION);
    f.Unload();
}

class ShipLike : public Form {
public:
    ShipLike()
        : Form({.name = "frmShip", .clientWidth = 3000, .clientHeight = 3000,
                .borderStyle = BorderStyle::FixedDialog, .backColor = vbBlack, .autoRedraw = true,
                .scaleMode = vbPixels}) {}
};

// The pixels of the window on the screen that differ from the retained
// bitmap's, and those that are not black.
std::pair<int, int> ScreenAgainstRetained(Form& f) {
    Picture shot = f.RetainedImage();
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, shot.Bitmap());
    HDC screen = GetDC(f.Hwnd());
    int differ = 0, lit = 0;
    for (int y = 0; y < f.ScaleHeight(); ++y)
        for (int x = 0; x < f.ScaleWidth(); ++x) {
            const COLORREF c = GetPixel(screen, x, y);
            differ += c != GetPixel(mem, x, y);
            lit += c != RGB(0, 0, 0);
        }
    ReleaseDC(f.Hwnd(), screen);
    SelectObject(mem, old);
    DeleteDC(mem);
    return {differ, lit};
}

TEST(FormsCanvas, AnAnimationFrameShowsWhatItDrewAtOnceWithoutARepaint) {
    ShipLike f;
    // The first opening fills the shared caches.
    f.Show();
    f.Unload();
    formtest::Pump();
    const DWORD closed = gdicount::GdiObjects();
    f.Show();
    formtest::Pump();
    auto draw = [&](std::optional<Colour> one) {
        Canvas::AnimationFrame frame(f);
        f.Circle(20, 20, 1, one.value_or(vbWhite));
        f.Line(40, 10, 120, 60, one.value_or(vbRed));
        f.Line(150, 150, 180, 170, one.value_or(vbGreen), LineKind::FilledBox);
    };
    draw({});
    RECT update;
    EXPECT_FALSE(GetUpdateRect(f.Hwnd(), &update, FALSE)) << "no repaint asked for";
    auto [differ, lit] = ScreenAgainstRetained(f);
    EXPECT_EQ(differ, 0) << "the window shows what was drawn";
    EXPECT_GT(lit, 31 * 21);
    // Drawn over in black, every shape is gone without a trace.
    draw(vbBlack);
    std::tie(differ, lit) = ScreenAgainstRetained(f);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(lit, 0);

    // The surface keeps its pens, but not one per colour it ever drew in.
    const DWORD open = gdicount::GdiObjects();
    for (int i = 0; i < 100; ++i) f.Line(0, i, 50, i, RGB(i + 1, 0, 0));
    EXPECT_LE(gdicount::GdiObjects(), open + 20);
    f.Unload();
    formtest::Pump();
    EXPECT_EQ(gdicount::GdiObjects(), closed);
}

class PreviewLike : public Form {
public:
    PreviewLike() : Form({.name = "frmSSPreview", .caption = "Preview", .width = 6000, .height = 5000}) {
        picScreenShot.onClick = [this] { ++clicks; };
    }
    PictureBox picScreenShot{this, {.name = "picScreenShot", .left = 120, .top = 600, .width = 3000,
                                    .height = 2000, .autoSize = true}};
    Image Image1{this, {.name = "Image1", .left = 0, .top = 0, .width = 480, .height = 480}};
    int clicks = 0;
};

TEST(FormsCanvas, PictureBoxTakesThePictureSizeAndImageShowsAnIcon) {
    PreviewLike f;
    f.Show();
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 200, 100);
    ReleaseDC(nullptr, screen);
    f.picScreenShot.SetPicture(Picture::FromBitmap(bmp));
    RECT c;
    GetClientRect(f.picScreenShot.Hwnd(), &c);
    EXPECT_EQ(c.right, 200);
    EXPECT_EQ(c.bottom, 100);
    RECT w;
    GetWindowRect(f.picScreenShot.Hwnd(), &w);
    EXPECT_DOUBLE_EQ(f.picScreenShot.Width(), (w.right - w.left) * TwipsPerPixelX());

    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
    ASSERT_NE(icon, nullptr);
    Picture p = Picture::FromIcon(icon, false);
    EXPECT_EQ(p.WidthPixels(), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(p.HeightPixels(), GetSystemMetrics(SM_CYICON));
    f.Image1.SetPicture(p);
    EXPECT_DOUBLE_EQ(f.Image1.Width(), p.Width());

    SendMessageA(f.picScreenShot.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(f.picScreenShot.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(f.clicks, 1);
    f.Unload();
}

// --- Tree view, tab strip, status bar -----------------------------------------------------------------

class BrowserLike : public Form {
public:
    BrowserLike() : Form({.name = "frmBrowse", .caption = "Browser", .clientWidth = 6000, .clientHeight = 4000}) {
        trvDirs.onNodeClick = [this](TreeView::Node& n) { clicked.push_back(n.key); };
        tabHotkey.onClick = [this] { tabs.push_back(tabHotkey.SelectedCaption()); };
    }
    TreeView trvDirs{this, {.name = "trvDirs", .left = 120, .top = 120, .width = 2775, .height = 2000}};
    TabStrip tabHotkey{this, {.name = "tabHotkey", .left = 3000, .top = 120, .width = 2800, .height = 2000,
                              .tabs = {{"Speech", "", "Configure speech hotkey"}, {"Screenshot", "", ""}}}};
    Frame frmSpeech{this, {.name = "frmSpeech", .left = 3100, .top = 600, .width = 2600, .height = 1400,
                           .caption = "Speech"}};
    StatusBar stsBar{this, {.name = "stsBar", .text = "<none>"}};
    std::vector<std::string> clicked, tabs;
};

TEST(FormsCommonControls, TreeTabsAndStatusBar) {
    BrowserLike f;
    f.Show();
    auto* root = f.trvDirs.AddNode(nullptr, "C:\\w", "Scripts", 5, 6);
    ASSERT_NE(root, nullptr);
    auto* child = f.trvDirs.AddNode(root, "C:\\w\\Formal", "Formal");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(f.trvDirs.AddNode(root, "C:\\w\\Formal", "again"), nullptr);  // keys are unique
    f.trvDirs.EnsureVisible(child);
    f.trvDirs.SelectedItem(root);  // from code: no node click
    EXPECT_EQ(f.trvDirs.SelectedItem(), root);
    EXPECT_TRUE(f.clicked.empty());
    EXPECT_EQ(f.trvDirs.FindNode("C:\\w\\Formal"), child);

    // A click on a node by the user is a node click.
    RECT r;
    std::memcpy(&r, &child->item, sizeof child->item);  // TVM_GETITEMRECT takes the item in the rect
    ASSERT_TRUE(SendMessageA(f.trvDirs.Hwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageA(f.trvDirs.Hwnd(), WM_LBUTTONUP, 0, at);
    SendMessageA(f.trvDirs.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    DoEvents();
    EXPECT_EQ(f.clicked, (std::vector<std::string>{"C:\\w\\Formal"}));
    EXPECT_EQ(f.trvDirs.SelectedItem(), child);

    f.trvDirs.ClearNodes();
    EXPECT_EQ(f.trvDirs.NodeCount(), 0);
    EXPECT_EQ(f.trvDirs.SelectedItem(), nullptr);

    // The tab strip stays behind the frame laid over it.
    HWND above = f.frmSpeech.Hwnd();
    bool frameAbove = false;
    for (HWND w = GetWindow(f.tabHotkey.Hwnd(), GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        frameAbove = frameAbove || w == above;
    EXPECT_TRUE(frameAbove);
    f.tabHotkey.SelectedIndex(1);
    EXPECT_EQ(f.tabs, (std::vector<std::string>{"Screenshot"}));

    EXPECT_EQ(f.stsBar.SimpleText(), "<none>");
    f.stsBar.SimpleText("C:\\w\\a.txt");
    char buf[64] = {0};
    SendMessageA(f.stsBar.Hwnd(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, "C:\\w\\a.txt");
    // At the bottom of the client area.
    GetWindowRect(f.stsBar.Hwnd(), &r);
    MapWindowPoints(nullptr, f.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    RECT c;
    GetClientRect(f.Hwnd(), &c);
    EXPECT_EQ(r.bottom, c.bottom);
    f.Unload();
}

// --- A look at it ---------------------------------------------------------------------------------

// Pixels of a window's client area, read from the screen, in a rectangle of
// it, for which `pick` holds.
int ScreenPixels(HWND w, const RECT& r, const std::function<bool(COLORREF)>& pick) {
    HDC dc = GetDC(w);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += pick(GetPixel(dc, x, y));
    ReleaseDC(w, dc);
    return n;
}

bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; }

// What the filled test form shows on the screen: the selected line
// highlighted and the others not, the typed name and the labels drawn.
// VOWLARK_FORMS_SCREENSHOT keeps it there a while for a screenshot.
TEST_F(Forms, TheFilledTestFormShowsOnTheScreen) {
    form.lstItems.AddItem("Welcome, friends");
    form.lstItems.AddItem("@ a comment");
    form.lstItems.Selected(0, true);
    form.txtName.Text("Bob");
    SetForegroundWindow(form.Hwnd());
    RedrawWindow(form.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(200);

    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const auto isHighlight = [highlight](COLORREF c) { return c == highlight; };
    HWND list = form.lstItems.Hwnd();
    RECT line0{}, line1{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&line0));
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line1));
    const int area = (line0.right - line0.left) * (line0.bottom - line0.top);
    EXPECT_GT(ScreenPixels(list, line0, isHighlight), area / 2);
    EXPECT_EQ(ScreenPixels(list, line1, isHighlight), 0);
    EXPECT_GT(ScreenPixels(list, line1, Dark), 0);  // its text

    RECT r{};
    GetClientRect(form.txtName.Hwnd(), &r);
    EXPECT_GT(ScreenPixels(form.txtName.Hwnd(), r, Dark), 0);
    GetClientRect(form.lblName.Hwnd(), &r);
    EXPECT_GT(ScreenPixels(form.lblName.Hwnd(), r, Dark), 0);
    GetClientRect(form.lblLiteral.Hwnd(), &r);
    EXPECT_GT(ScreenPixels(form.lblLiteral.Hwnd(), r, Dark), 0);

    if (getenv("VOWLARK_FORMS_SCREENSHOT")) PumpFor(4000);
}

}  // namespace
