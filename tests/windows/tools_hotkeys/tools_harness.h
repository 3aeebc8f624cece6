// The main window with the in-game tools' hooks installed, over the doubles.
#pragma once

#include "mainwindow/harness.h"
#include "tools/hooks.h"
#include "tools/hotkey_settings.h"
#include "tools/hotkeys_win32.h"
#include "tools/modEdit.h"

namespace tooltest {

class ToolsTest : public mwtest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        tools::InstallHooks();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        tools::gMainHotkeys.reset();
        tools::gSpeechHotkey = tools::gShotHotkey = tools::gEditHotkey = tools::Hotkey{};
        modEdit::ResetHistory();
    }
    // A hotkey's five keys in the settings store.
    void StoreHotkey(const char* section, const char* enabledKey, bool ctrl, bool alt, bool shift, int key) {
        fx.settings.Set(section, enabledKey, "1");
        fx.settings.Set(section, "Control", ctrl ? "1" : "0");
        fx.settings.Set(section, "Alt", alt ? "1" : "0");
        fx.settings.Set(section, "Shift", shift ? "1" : "0");
        fx.settings.Set(section, "Key", std::to_string(key));
    }
    // WM_HOTKEY as the system sends it: the id, modifiers low, key high.
    static void SendHotkey(int id, unsigned modifiers, unsigned key) {
        SendMessageA(main().Hwnd(), WM_HOTKEY, static_cast<WPARAM>(id), MAKELPARAM(modifiers, key));
        formtest::Pump();
    }
    static int Id(tools::HotkeyKind k) { return tools::gMainHotkeys->Id(k); }
};

using mwtest::RealInput;

}  // namespace tooltest
