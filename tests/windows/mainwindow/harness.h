// Shared set-up of the main-window tests: the real forms, the settings and
// prompts doubles, a script written into a fresh program folder, and the
// pop-up message window answered from a timer.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/e2e.h"
#include "common/formtest.h"
#include "doubles/doubles.h"
#include "mainwindow/frmIndex.h"
#include "mainwindow/frmPopup.h"
#include "mainwindow/frmVowlark.h"
#include "mainwindow/globals.h"
#include "mainwindow/integration.h"
#include "model/modMain.h"
#include "model/script.h"
#include "platform/forms/forms.h"
#include "platform/fs.h"
#include "platform/win32/services_win32.h"

namespace mwtest {

using formtest::Pump;

// Every pop-up message opened while one of these lives is closed at once
// (after 20 ms) and its text recorded.
class PopupCloser {
public:
    PopupCloser() {
        texts().clear();
        id_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~PopupCloser() { KillTimer(nullptr, id_); }
    static std::vector<std::string>& texts() {
        static std::vector<std::string> t;
        return t;
    }
    // Runs while the pop-up is open (before it closes).
    static std::function<void()>& whileOpen() {
        static std::function<void()> f;
        return f;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        frmPopup& p = forms::Instance<frmPopup>();
        if (!p.Loaded() || !p.Visible()) return;
        texts().push_back(p.lblMsg.Caption());
        if (whileOpen()) whileOpen()();
        p.Unload();
    }
    UINT_PTR id_ = 0;
};

// The main window over doubles for every service.
class MainWindowTest : public ::testing::Test {
protected:
    doubles::FakeServices fx;
    std::string app;  // the program's folder for this test
    static constexpr platform::WindowHandle kGame = 0x4242;

    void SetUp() override {
        mainwindow::gHooks = {};
        app = e2e::TempPath("app");
        CreateDirectoryA(app.c_str(), nullptr);
        modMain::gAppPath = app;
        fx.settings.Set("Options", "Last Installed Version", modMain::VersionText());
        fx.game.windows["Emberfell"] = kGame;
        gScript = DuzavuzScript{};
        gDynamicVars = std::make_shared<CustVars>();
    }

    void TearDown() override {
        gScript.Dirty = false;
        if (main().Loaded()) main().Unload();
        if (index().Loaded()) index().Unload();
        Pump();
        mainwindow::gHooks = {};
    }

    static frmVowlark& main() { return MainForm(); }
    static frmIndex& index() { return forms::Instance<frmIndex>(); }

    // Writes a script file into the program folder.
    std::string WriteScript(const std::vector<std::string>& lines, const std::string& name = "Test.txt") {
        const std::string path = app + "\\" + name;
        EXPECT_TRUE(fsx::WriteLinesAtomic(path, lines));
        return path;
    }
    void WriteFile(const std::string& name, const std::vector<std::string>& lines) {
        EXPECT_TRUE(fsx::WriteLinesAtomic(app + "\\" + name, lines));
    }

    // Opens the main window on a script (none when lines is empty and no name).
    frmVowlark& Open(const std::vector<std::string>& lines) {
        fx.settings.Set("Options", "Last Script", WriteScript(lines));
        return Open();
    }
    frmVowlark& Open() {
        main().Show();
        Pump();
        return main();
    }

    // The list's marks and the current line.
    std::vector<int> Marked() {
        std::vector<int> v;
        for (int i = 0; i < main().lstDuzavuz.ListCount(); ++i)
            if (main().lstDuzavuz.Selected(i)) v.push_back(i);
        return v;
    }

    // What the fake game window received, as text (Enter shows as '\r').
    std::string Typed() const { return fx.game.Typed(); }
    void ClearTyped() {
        fx.game.posted.clear();
        fx.game.keys.clear();
    }

    std::vector<std::string> Messages() const { return fx.prompts.Messages(); }

    static bool Topmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
};

// The Win32 game input and clock for the lifetime of the object, so typing
// reaches a real stand-in window; the other services stay doubles.
class RealInput {
public:
    RealInput() {
        const platform::Services doubles = platform::Current();
        platform::win32::InstallWin32Services(&forms::DoEvents);
        const platform::Services win32 = platform::Current();
        previous_ = platform::Install({win32.game, win32.clock, doubles.settings, doubles.prompts, doubles.shell});
    }
    ~RealInput() { platform::Install(previous_); }
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

private:
    platform::Services previous_;
};

}  // namespace mwtest
