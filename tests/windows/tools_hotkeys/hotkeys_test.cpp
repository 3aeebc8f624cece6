// The global hotkeys on the real main window: registration from the stored
// settings, WM_HOTKEY reaching speech, the screenshot hook and the edit box,
// and the release at shut-down.
#include "tools_harness.h"
#include "tools/frmEdit.h"

#include <stdexcept>

namespace {

using tooltest::ToolsTest;
using tools::HotkeyKind;

TEST_F(ToolsTest, SpeechHotkeySpeaksAndStopsUnattendedSpeechOnlyForItsOwnId) {
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    StoreHotkey("Hotkey", "Enabled", true, false, true, 116);  // Ctrl+Shift+F5
    auto& f = Open({"One", "Two", "Three"});
    f.chkYell.Value(0);
    ASSERT_TRUE(tools::gMainHotkeys);
    EXPECT_TRUE(tools::gMainHotkeys->Refused().empty());

    SendHotkey(Id(HotkeyKind::Speech), 6, 116);
    EXPECT_EQ(Typed(), "One\r");
    // Another id, other modifiers, another key: nothing.
    SendHotkey(0x1234, 6, 116);
    SendHotkey(Id(HotkeyKind::Speech), 2, 116);
    SendHotkey(Id(HotkeyKind::Speech), 6, 117);
    // The edit box's id is not registered (its hotkey is off).
    SendHotkey(Id(HotkeyKind::EditBox), 6, 116);
    EXPECT_EQ(Typed(), "One\r");

    // While unattended speech runs the hotkey stops it and speaks nothing.
    f.StartUnattended(5000);
    ClearTyped();
    SendHotkey(Id(HotkeyKind::Speech), 6, 116);
    EXPECT_FALSE(f.AutoSpeechOn());
    EXPECT_EQ(Typed(), "");
    SendHotkey(Id(HotkeyKind::Speech), 6, 116);
    EXPECT_EQ(Typed(), "Two\r");
}

TEST_F(ToolsTest, OneCombinationForTwoHotkeysRunsBothInOrder) {
    StoreHotkey("Screenshot", "Hotkey Enabled", false, true, false, 120);
    StoreHotkey("Edit Box", "Enabled", false, true, false, 120);
    std::vector<std::string> ran;
    mainwindow::gHooks.takeScreenshot = [&] {
        ran.push_back(forms::Instance<frmEdit>().Loaded() ? "shot after box" : "shot");
    };
    Open({"One"});
    // The second registration of one combination is refused, and said once.
    ASSERT_EQ(tools::gMainHotkeys->Refused(), std::vector<HotkeyKind>{HotkeyKind::EditBox});
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "The edit box hotkey (Alt+F9) could not be registered: another program (or another of the hotkeys) "
              "already uses that key combination. Please choose another one under Options > Hotkeys And "
              "Screenshots.");

    SendHotkey(Id(HotkeyKind::Screenshot), 1, 120);
    EXPECT_EQ(ran, std::vector<std::string>{"shot"});
    frmEdit& box = forms::Instance<frmEdit>();
    ASSERT_TRUE(box.Loaded());
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(GetWindow(box.Hwnd(), GW_OWNER), main().Hwnd());
    EXPECT_EQ(Typed(), "");
}

TEST_F(ToolsTest, AnActionThatFailsIsReportedByNameAndTheOthersStillRun) {
    StoreHotkey("Screenshot", "Hotkey Enabled", false, false, true, 119);  // Shift+F8
    StoreHotkey("Edit Box", "Enabled", false, false, true, 119);
    mainwindow::gHooks.takeScreenshot = [] { throw std::runtime_error("no picture"); };
    Open({"One"});
    std::vector<std::string> reported;
    const forms::ErrorReporter before =
        forms::SetErrorReporter([&](const std::string& handler, const std::string& what) {
            reported.push_back(handler + ": " + what);
        });
    SendHotkey(Id(HotkeyKind::Screenshot), MOD_SHIFT, VK_F8);
    forms::SetErrorReporter(before);
    EXPECT_EQ(reported, std::vector<std::string>{"frmVowlark.MainWindowProc_Hotkey: no picture"});
    EXPECT_TRUE(forms::Instance<frmEdit>().Loaded());
    EXPECT_TRUE(main().Loaded());
}

TEST_F(ToolsTest, ARefusedRegistrationAtStartUpIsReportedOnce) {
    // Another program holds Ctrl+F7.
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7001, MOD_CONTROL, VK_F7));
    StoreHotkey("Hotkey", "Enabled", true, false, false, 118);
    StoreHotkey("Screenshot", "Hotkey Enabled", false, false, false, 112);
    Open({"One"});
    UnregisterHotKey(nullptr, 0x7001);
    EXPECT_EQ(tools::gMainHotkeys->Refused(), std::vector<HotkeyKind>{HotkeyKind::Speech});
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("The speech hotkey (Ctrl+F7) could not be registered"), std::string::npos);
    EXPECT_EQ(fx.prompts.asked[0].style, unsigned(platform::vbExclamation));
    // The refused hotkey stays on in the settings, and does not answer.
    EXPECT_TRUE(tools::gSpeechHotkey.on);
    SendHotkey(Id(HotkeyKind::Speech), 2, 118);
    EXPECT_EQ(Typed(), "");
}

TEST_F(ToolsTest, ShutDownRemovesTheHookTheHotkeysAndTheAtoms) {
    // Global atoms outlive a process that ended without deleting them (a
    // crashed earlier run under the same server): start from none.
    for (const char* name : {"VowlarkHotkey", "VowlarkScreenshot", "VowlarkEditBox"})
        while (const ATOM a = GlobalFindAtomA(name)) GlobalDeleteAtom(a);
    StoreHotkey("Hotkey", "Enabled", false, false, false, 121);
    Open({"One"});
    const HWND w = main().Hwnd();
    const std::size_t filters = forms::MessageFilterCount();
    EXPECT_GE(filters, 1u);
    EXPECT_NE(GlobalFindAtomA("VowlarkHotkey"), 0);
    EXPECT_NE(GlobalFindAtomA("VowlarkScreenshot"), 0);
    EXPECT_NE(GlobalFindAtomA("VowlarkEditBox"), 0);
    // F10 is ours while the window lives: a second registration fails.
    EXPECT_FALSE(RegisterHotKey(nullptr, 0x7002, 0, VK_F10));

    tools::gMainHotkeys.reset();  // what the unload's release does
    EXPECT_EQ(forms::MessageFilterCount(), filters - 1);
    EXPECT_EQ(GlobalFindAtomA("VowlarkHotkey"), 0);
    EXPECT_EQ(GlobalFindAtomA("VowlarkScreenshot"), 0);
    EXPECT_EQ(GlobalFindAtomA("VowlarkEditBox"), 0);
    EXPECT_TRUE(RegisterHotKey(nullptr, 0x7002, 0, VK_F10));
    UnregisterHotKey(nullptr, 0x7002);
    // The window still works without the hook.
    SendMessageA(w, WM_HOTKEY, 0, MAKELPARAM(0, VK_F10));
    EXPECT_EQ(Typed(), "");

    // The main window's unload releases them through its hook.
    tools::InstallHooks();
    mainwindow::gHooks.registerHotkeysAndHook(reinterpret_cast<platform::WindowHandle>(w));
    EXPECT_NE(GlobalFindAtomA("VowlarkHotkey"), 0);
    main().Unload();
    EXPECT_FALSE(tools::gMainHotkeys);
    EXPECT_EQ(GlobalFindAtomA("VowlarkHotkey"), 0);
}

}  // namespace
