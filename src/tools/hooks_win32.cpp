#include "tools/hooks.h"

#include <windows.h>

#include "mainwindow/frmVowlark.h"
#include "mainwindow/integration.h"
#include "model/modMain.h"
#include "tools/frmButtonBar.h"
#include "tools/frmEFBook.h"
#include "tools/frmEdit.h"
#include "tools/frmGestures.h"
#include "tools/frmHotkey.h"
#include "tools/hotkey_settings.h"
#include "tools/hotkeys_win32.h"
#include "tools/modEdit.h"
#include "tools/screenshot.h"

namespace tools {

namespace {

void RegisterHotkeysAndHook(platform::WindowHandle main) {
    gMainHotkeys.reset();  // one hook at a time on the window
    gMainHotkeys = std::make_unique<MainWindowHotkeys>(reinterpret_cast<HWND>(main));
    // Said once, at start-up; the hotkey simply does not fire until changed.
    if (!gMainHotkeys->Refused().empty())
        platform::Prompts().MsgBox(RefusedMessage(gMainHotkeys->Refused()), platform::vbExclamation,
                                   modMain::gAppTitle);
}

}  // namespace

void InstallHooks() {
    auto& hooks = mainwindow::gHooks;
    hooks.resetEditBoxHistory = modEdit::ResetHistory;
    hooks.readEditBoxSticky = ReadEditBoxSticky;
    hooks.readHotkeyAndScreenshotSettings = ReadHotkeyAndScreenshotSettings;
    hooks.registerHotkeysAndHook = RegisterHotkeysAndHook;
    hooks.releaseHotkeysAndHook = [] { gMainHotkeys.reset(); };
    hooks.showHotkeyOptions = ShowHotkeyOptions;
    hooks.showEditBox = ShowEditBox;
    hooks.unloadEditBox = UnloadEditBox;
    hooks.showBookWriter = ShowBookWriter;
    hooks.showButtonBar = ShowButtonBar;
    hooks.showGestureBar = ShowGestureBar;
    hooks.unloadButtonBar = UnloadButtonBar;
    hooks.unloadGestureBar = UnloadGestureBar;
    hooks.takeScreenshot = TakeScreenshot;
    hooks.resetScreenshotRun = ResetScreenshotRun;

    gHotkeyActions.speech = [] { MainForm().SpeechHotkey(); };
    gHotkeyActions.screenshot = [] { mainwindow::CallHook(mainwindow::gHooks.takeScreenshot); };
    // While a modal dialog is open the press is ignored: the edit box would
    // open beside a window that waits for an answer.
    gHotkeyActions.editBox = [] {
        for (const forms::Form* f : forms::AllForms())
            if (f->IsModal()) return;
        ShowEditBox(reinterpret_cast<platform::WindowHandle>(MainForm().Hwnd()));
    };
}

}  // namespace tools
