// How the main window opens other windows: dialogs with the main window
// stepped back from topmost, tool windows owned by it and given its order,
// the index window at its recorded place, the ship toy and the help contents.
#include <map>
#include <optional>
#include <stdexcept>

#include "common/window_order.h"
#include "harness.h"

namespace {

using mainwindow::Hooks;
using mwtest::MainWindowTest;
using windoworder::OwnedWindowsLent;

bool IsTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Stand-ins for the windows the hooks would show; destroyed with the test.
// Each records the topmost and not-topmost calls made on it (-1, -2): the
// system's own moves of owned windows along with their owner come without
// WM_WINDOWPOSCHANGING and are not recorded.
class StandIns {
public:
    ~StandIns() {
        for (HWND w : made_) DestroyWindow(w);
        Orders().clear();
    }
    HWND Make(HWND owner) {
        static const ATOM cls = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "VowlarkTestStandIn";
            return RegisterClassA(&wc);
        }();
        HWND w = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, MAKEINTATOM(cls), "stand-in",
                                 WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, owner, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
        made_.push_back(w);
        return w;
    }
    static std::vector<int> OrdersOf(HWND w) { return Orders()[w]; }

private:
    static std::map<HWND, std::vector<int>>& Orders() {
        static std::map<HWND, std::vector<int>> m;
        return m;
    }
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_WINDOWPOSCHANGING) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
            const auto after = static_cast<int>(reinterpret_cast<INT_PTR>(pos->hwndInsertAfter));
            if (!(pos->flags & SWP_NOZORDER) && (after == -1 || after == -2)) Orders()[w].push_back(after);
        }
        return DefWindowProcA(w, msg, wp, lp);
    }
    std::vector<HWND> made_;
};

platform::WindowHandle Handle(HWND w) { return reinterpret_cast<platform::WindowHandle>(w); }

class WindowRules : public MainWindowTest {
protected:
    // The main window over a script, with no index window open, "Always On
    // Top" as asked.
    frmVowlark& OpenOnTop(bool onTop) {
        fx.settings.Set("Options", "Index Visible", "0");
        fx.settings.Set("Options", "On Top", onTop ? "1" : "0");
        return Open({"Hello #groom#", "World"});
    }
    // Gives the main window its order again after its owned windows were lent.
    static void ReapplyOrder(frmVowlark& f) {
        f.MOptionsTop.onClick();
        f.MOptionsTop.onClick();
    }
};

// ---------------------------------------------------------------------------
// The modal rule.

TEST_F(WindowRules, DialogsOpenWhileTheMainWindowIsNotTopmostAndItGetsItsOrderBack) {
    const struct {
        const char* name;
        std::function<void()> Hooks::*hook;
        std::function<void(frmVowlark&)> open;
    } dialogs[] = {
        {"script browser", &Hooks::showScriptBrowser, [](frmVowlark& f) { f.MFileScript.onClick(); }},
        {"wizard", &Hooks::showWizard, [](frmVowlark& f) { f.MFileWizard.onClick(); }},
        {"about box", &Hooks::showAbout, [](frmVowlark& f) { f.MFileAbout.onClick(); }},
        {"credits", &Hooks::showCredits, [](frmVowlark& f) { f.MHelpCredits.onClick(); }},
        {"hotkey options", &Hooks::showHotkeyOptions, [](frmVowlark& f) { f.MOptionsHotkey.onClick(); }},
        {"variables editor", &Hooks::showVariablesEditor, [](frmVowlark& f) { f.MOptionsDefine.onClick(); }},
        {"dynamic variables", &Hooks::showDynamicVariables, [](frmVowlark& f) { f.MViewDynamic.onClick(); }},
        {"unattended speech", &Hooks::showUnattendedDialog, [](frmVowlark& f) { f.MOptionsUnattanded.onClick(); }},
    };
    for (bool onTop : {true, false}) {
        auto& f = OpenOnTop(onTop);
        {
            OwnedWindowsLent lent(f.Hwnd());
            ReapplyOrder(f);
            ASSERT_EQ(IsTopmost(f.Hwnd()), onTop);
            for (const auto& d : dialogs) {
                SCOPED_TRACE(std::string(d.name) + (onTop ? ", on top" : ", not on top"));
                std::optional<bool> topmostWhileOpen;
                mainwindow::gHooks.*d.hook = [&] { topmostWhileOpen = IsTopmost(main().Hwnd()); };
                d.open(f);
                mainwindow::gHooks.*d.hook = nullptr;
                ASSERT_TRUE(topmostWhileOpen.has_value());
                EXPECT_FALSE(*topmostWhileOpen);
                EXPECT_EQ(IsTopmost(f.Hwnd()), onTop);
            }
        }
        f.Unload();
    }
}

TEST_F(WindowRules, VariablesEditorClosingRefreshesTheScript) {
    auto& f = OpenOnTop(true);
    mainwindow::gHooks.showVariablesEditor = [] { gCustomVars->Item("groom")->VarValue = "Bob"; };
    f.chkYell.Value(0);
    f.MOptionsDefine.onClick();
    EXPECT_EQ(f.lstDuzavuz.List(0), "Hello Bob");
    EXPECT_EQ(f.txtNext.Text(), "Hello Bob");
}

// ---------------------------------------------------------------------------
// The modeless rule.

TEST_F(WindowRules, ToolWindowsAreOwnedByTheMainWindowAndKeepTheOrderTheyWereGiven) {
    StandIns standIns;
    auto& f = OpenOnTop(false);
    const struct {
        const char* name;
        std::function<platform::WindowHandle(platform::WindowHandle)> Hooks::*hook;
        forms::MenuItem* item;
    } tools[] = {
        {"button bar", &Hooks::showButtonBar, &f.MViewButtonBar},
        {"gesture bar", &Hooks::showGestureBar, &f.MViewGestureBar},
        {"book writer", &Hooks::showBookWriter, &f.MViewEFBook},
    };
    std::vector<HWND> shown(std::size(tools));
    std::vector<platform::WindowHandle> owners;
    for (std::size_t i = 0; i < std::size(tools); ++i)
        // Shown again, the same window comes back.
        mainwindow::gHooks.*tools[i].hook = [&, i](platform::WindowHandle owner) {
            owners.push_back(owner);
            if (!shown[i]) shown[i] = standIns.Make(reinterpret_cast<HWND>(owner));
            return Handle(shown[i]);
        };
    auto expectOrders = [&](const std::vector<int>& orders, const char* when) {
        for (std::size_t i = 0; i < std::size(tools); ++i)
            EXPECT_EQ(StandIns::OrdersOf(shown[i]), orders) << tools[i].name << ' ' << when;
    };

    for (const auto& t : tools) t.item->onClick();
    ASSERT_EQ(owners.size(), std::size(tools));
    for (platform::WindowHandle o : owners) EXPECT_EQ(o, Handle(f.Hwnd()));
    expectOrders({-2}, "opened while not on top");
    for (HWND w : shown) EXPECT_FALSE(IsTopmost(w));
    f.MOptionsTop.onClick();  // on top now: nothing is given to the open tools
    expectOrders({-2}, "after the main window went on top");
    for (const auto& t : tools) t.item->onClick();
    expectOrders({-2, -1}, "shown again while on top");
    for (HWND w : shown) EXPECT_TRUE(IsTopmost(w));

    platform::WindowHandle editOwner = 0;
    mainwindow::gHooks.showEditBox = [&](platform::WindowHandle owner) { editOwner = owner; };
    f.MViewEdit.onClick();
    EXPECT_EQ(editOwner, Handle(f.Hwnd()));
}

// ---------------------------------------------------------------------------
// The ship toy: topmost itself, the main window's order untouched.

TEST_F(WindowRules, HiddenPhraseShipIsTopmostAndLeavesTheMainWindowAlone) {
    StandIns standIns;
    for (bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "on top" : "not on top");
        auto& f = OpenOnTop(onTop);
        {
            OwnedWindowsLent lent(f.Hwnd());
            ReapplyOrder(f);
            HWND ship = nullptr;
            std::optional<bool> mainTopmostWhileOpening;
            mainwindow::gHooks.showShip = [&] {
                mainTopmostWhileOpening = IsTopmost(main().Hwnd());
                ship = standIns.Make(nullptr);
                return Handle(ship);
            };
            f.txtNext.Text("Plumb Teaks!");
            f.MFileAbout.onClick();
            mainwindow::gHooks.showShip = nullptr;
            ASSERT_TRUE(ship);
            EXPECT_TRUE(IsTopmost(ship));
            ASSERT_TRUE(mainTopmostWhileOpening.has_value());
            EXPECT_EQ(*mainTopmostWhileOpening, onTop);
            EXPECT_EQ(IsTopmost(f.Hwnd()), onTop);
        }
        f.Unload();
    }
}

// ---------------------------------------------------------------------------
// View > Index Window.

TEST_F(WindowRules, IndexWindowOpensAtItsRecordedPlaceOwnedByTheMainWindow) {
    auto& f = OpenOnTop(true);
    auto& ix = index();
    ASSERT_FALSE(ix.Visible());
    ASSERT_FALSE(gIndexVisible);
    gIndexLeft = 1230;
    gIndexTop = 615;
    f.MViewIndex.onClick();
    EXPECT_TRUE(ix.Visible());
    EXPECT_TRUE(gIndexVisible);
    EXPECT_EQ(ix.Left(), 1230);
    EXPECT_EQ(ix.Top(), 615);
    EXPECT_EQ(GetWindow(ix.Hwnd(), GW_OWNER), f.Hwnd());
}

// ---------------------------------------------------------------------------
// Help > Contents.

// Records what FakeShell leaves out.
class RecordingShell : public doubles::FakeShell {
public:
    platform::WindowHandle parent = 0;
    std::string folder;
    std::intptr_t ShellExecute(platform::WindowHandle p, const std::string& verb, const std::string& file,
                               const std::string& params, const std::string& dir, int show) override {
        parent = p;
        folder = dir;
        FakeShell::ShellExecute(p, verb, file, params, dir, show);
        return shellResult;
    }
};

TEST_F(WindowRules, HelpContentsOpensTheHelpFileThroughTheShellWhateverItAnswers) {
    doubles::HelpFileIn help{modMain::gAppPath};
    auto& f = OpenOnTop(true);
    RecordingShell shell;
    struct Installed {
        platform::Services previous;
        ~Installed() { platform::Install(previous); }
    } installed{platform::Install({&fx.game, &fx.clock, &fx.settings, &fx.prompts, &shell})};
    // The shell's failures come back as results of 32 or less.
    const struct {
        const char* name;
        std::intptr_t result;
    } cases[] = {{"opened", 42}, {"no viewer", 2}, {"shell out of resources", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell.calls.clear();
        shell.shellResult = c.result;
        f.MHelpContents.onClick();
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0].what, "shell:open");
        EXPECT_EQ(shell.calls[0].a, app + "\\Vowlark.hlp");
        EXPECT_EQ(shell.calls[0].b, "");
        EXPECT_EQ(shell.calls[0].n, static_cast<std::uintptr_t>(SW_SHOWNORMAL));
        EXPECT_EQ(shell.parent, Handle(f.Hwnd()));
        EXPECT_EQ(shell.folder, app);
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(f.Loaded());
}

TEST_F(WindowRules, AHelpRequestWithoutTheHelpFileSaysSoAndStartsNoViewer) {
    auto& f = OpenOnTop(true);
    const struct {
        const char* name;
        std::function<void()> ask;
    } requests[] = {
        {"Help > Contents", [&] { f.MHelpContents.onClick(); }},
        {"F1 or a Help button", [&] { forms::ShowHelp(f); }},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.name);
        fx.shell.calls.clear();
        fx.prompts.asked.clear();
        r.ask();
        EXPECT_TRUE(fx.shell.calls.empty());
        ASSERT_EQ(fx.prompts.asked.size(), 1u);
        EXPECT_NE(fx.prompts.asked[0].text.find(app + "\\Vowlark.hlp"), std::string::npos);
        EXPECT_EQ(fx.prompts.asked[0].style, static_cast<unsigned>(platform::vbOKOnly | platform::vbInformation));
        EXPECT_EQ(fx.prompts.asked[0].title, modMain::gAppTitle);
    }
}

}  // namespace
