// Where the main window calls windows and services that live elsewhere (the
// hotkeys and their hook, the bars, the edit box, screenshots, the authoring
// dialogs, the welcome and about windows). Each owner fills its hooks once at
// start-up; a hook left empty does nothing, so the main window works without it.
#pragma once

#include <functional>
#include <utility>

#include "platform/seam.h"

namespace mainwindow {

using Handle = platform::WindowHandle;

struct Hooks {
    // ---- Start-up, in the order the main window's load calls them.
    std::function<void()> resetEditBoxHistory;     // 30 empty texts, slots -1
    std::function<void()> showWelcomeModal;        // frmIntro, modal, no owner
    std::function<void()> readEditBoxSticky;       // "Edit Box" / "Sticky" into gEditSticky
    std::function<void()> readHotkeyAndScreenshotSettings;  // "Hotkey", "Edit Box", "Screenshot"
    // The three hotkey atoms, RegisterHotkeys, and the message hook on `main`.
    std::function<void(Handle main)> registerHotkeysAndHook;
    std::function<void()> resetScreenshotRun;      // counter 0, run stamp ""

    // ---- Tool windows. `owner` 0: no owner. Each returns the shown window
    // (0 when none), which the main window then gives its window order.
    std::function<Handle(Handle owner)> showButtonBar;
    std::function<Handle(Handle owner)> showGestureBar;
    std::function<Handle(Handle owner)> showBookWriter;   // frmEFBook
    std::function<void(Handle owner)> showEditBox;        // modScript.ShowEditBox

    // ---- Modal dialogs; each returns when the dialog has closed. The main
    // window applies the modal window rule around the call.
    std::function<void()> showScriptBrowser;     // frmBrowse
    std::function<void()> showWizard;            // frmWizard
    std::function<void()> showHotkeyOptions;     // frmHotkey
    std::function<void()> showVariablesEditor;   // frmVars
    std::function<void()> showDynamicVariables;  // frmDynamic
    std::function<void()> showUnattendedDialog;  // frmMacro
    std::function<void()> showAbout;             // frmAbout
    std::function<void()> showCredits;           // frmCredits
    // The ship toy: shown modeless without owner; returns its window.
    std::function<Handle()> showShip;

    // ---- Actions.
    std::function<void()> takeScreenshot;  // modScript.TakeScreenshot

    // ---- Shut-down, in the order the main window's unload calls them.
    std::function<void()> unloadButtonBar;
    std::function<void()> unloadGestureBar;
    // Removes the message hook, unregisters the hotkeys, deletes the atoms.
    std::function<void()> releaseHotkeysAndHook;
    std::function<void()> unloadEditBox;
    // After the unload: the program ends (the app posts its quit message).
    std::function<void()> mainWindowClosed;

    // ---- Ends the program with that exit code through the message loop, no
    // window unloaded and nothing saved (a fatal script load, a second copy).
    // The caller returns normally after asking.
    std::function<void(int exitCode)> endProgram;
};

inline Hooks gHooks;

// Runs a hook when it is set; an empty hook does nothing (and gives R()).
template <class F, class... Args>
auto CallHook(const F& hook, Args&&... args) -> decltype(hook(std::forward<Args>(args)...)) {
    using R = decltype(hook(std::forward<Args>(args)...));
    if (!hook) return R();
    return hook(std::forward<Args>(args)...);
}

}  // namespace mainwindow
