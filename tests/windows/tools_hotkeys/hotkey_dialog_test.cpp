// The hotkey options dialog: what it shows, its checks, what OK stores and
// registers, and what Cancel leaves alone.
#include "tools/frmEdit.h"
#include "tools/frmHotkey.h"
#include "tools_harness.h"

namespace {

using tools::HotkeyKind;

class HotkeyDialog : public tooltest::ToolsTest {
protected:
    frmHotkey& dlg() { return forms::Instance<frmHotkey>(); }
    void TearDown() override {
        if (dlg().Loaded()) dlg().Unload();
        ToolsTest::TearDown();
    }
    // The dialog loaded (not shown modally, so the test can drive it).
    frmHotkey& Load() {
        dlg().Load();
        return dlg();
    }
    std::size_t Writes() const { return fx.settings.writes.size(); }
};

TEST_F(HotkeyDialog, ShowsTheSettingsAndEnablesByTheBoxes) {
    StoreHotkey("Hotkey", "Enabled", true, false, true, 116);
    fx.settings.Set("Screenshot", "Include Label", "0");
    fx.settings.Set("Screenshot", "Include Vevezizav", "1");
    fx.settings.Set("Screenshot", "Label Position", "9");
    Open({"One"});
    frmHotkey& d = Load();
    EXPECT_EQ(d.Caption(), "Vowlark Hotkeys");
    ASSERT_EQ(d.cmbKey.ListCount(), 12);
    EXPECT_EQ(d.cmbKey.List(0), "F1");
    EXPECT_EQ(d.cmbKey.List(11), "F12");
    EXPECT_EQ(d.cmbKey.ListIndex(), 4);
    EXPECT_EQ(d.chkShift.Value(), forms::vbChecked);
    EXPECT_EQ(d.cmbSKey.ListIndex(), 11);
    EXPECT_EQ(d.cmbPosition.ListIndex(), -1);  // a corner out of range shows none
    EXPECT_EQ(d.lblFile2.Caption(), app + "\\Screenshots");
    EXPECT_TRUE(d.frmSpeech.Visible());
    EXPECT_FALSE(d.frmScreenShot.Visible());

    EXPECT_TRUE(d.chkControl.Enabled());
    EXPECT_FALSE(d.chkSControl.Enabled());
    EXPECT_FALSE(d.cmbEKey.Enabled());
    EXPECT_TRUE(d.chkSticky.Enabled());
    // The label's boxes follow "Add DescriptionLabel"; the comment box needs both.
    EXPECT_FALSE(d.chkNames.Enabled());
    EXPECT_FALSE(d.cmbPosition.Enabled());
    EXPECT_FALSE(d.txtVevezizav.Visible());
    d.chkLabel.Value(forms::vbChecked);
    EXPECT_TRUE(d.chkNames.Enabled() && d.chkDate.Enabled() && d.chkVevezizav.Enabled() && d.cmbPosition.Enabled());
    EXPECT_TRUE(d.txtVevezizav.Visible());
    d.chkVevezizav.Value(forms::vbUnchecked);
    EXPECT_FALSE(d.txtVevezizav.Visible());
    d.chkEnable.Value(forms::vbUnchecked);
    EXPECT_FALSE(d.chkControl.Enabled() || d.chkAlt.Enabled() || d.chkShift.Enabled() || d.cmbKey.Enabled());

    d.tabHotkey.SelectedIndex(2);
    EXPECT_FALSE(d.frmSpeech.Visible());
    EXPECT_TRUE(d.frmBox.Visible());
}

TEST_F(HotkeyDialog, AConflictKeepsTheDialogOpenAndStoresNothing) {
    Open({"One"});
    frmHotkey& d = Load();
    d.chkEnable.Value(forms::vbChecked);
    d.chkSEnable.Value(forms::vbChecked);  // both on F12 without modifiers
    const std::size_t before = Writes();
    d.cmdOk.Value(true);
    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(Writes(), before);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "You have configured the same hotkey for both the speech command and the screenshot command. Please "
              "change your selection as they must be different.");
    EXPECT_EQ(fx.prompts.asked[0].style, unsigned(platform::vbCritical));
    EXPECT_FALSE(tools::gSpeechHotkey.on);

    // Control on one of them settles it.
    d.chkControl.Value(forms::vbChecked);
    d.cmdOk.Value(true);
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ((tools::Hotkey{.on = true, .ctrl = true, .key = 123}), tools::gSpeechHotkey);
}

TEST_F(HotkeyDialog, OkStoresEverySettingAndRegistersTheNewCombination) {
    Open({"One"});
    frmHotkey& d = Load();
    d.chkEEnable.Value(forms::vbChecked);
    d.chkEAlt.Value(forms::vbChecked);
    d.cmbEKey.ListIndex(6);  // F7
    d.txtFileName.Text("  Wedding ");
    d.txtVevezizav.Text(" Guests ");
    d.cmbPosition.ListIndex(3);
    d.chkSticky.Value(forms::vbUnchecked);
    fx.prompts.colourAnswers.push_back(0x0000FF);
    d.picColor.onClick();
    fx.settings.writes.clear();
    d.cmdOk.Value(true);
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(Writes(), 26u);  // every key of the three sections but the edit box's position
    EXPECT_EQ(fx.settings.Get("Edit Box", "Enabled"), "1");
    EXPECT_EQ(fx.settings.Get("Edit Box", "Alt"), "1");
    EXPECT_EQ(fx.settings.Get("Edit Box", "Key"), "118");
    EXPECT_EQ(fx.settings.Get("Edit Box", "Sticky"), "0");
    EXPECT_EQ(fx.settings.Get("Screenshot", "Base FileName"), "Wedding");
    EXPECT_EQ(fx.settings.Get("Screenshot", "Vevezizav Name"), "Guests");
    EXPECT_EQ(fx.settings.Get("Screenshot", "Label Position"), "3");
    EXPECT_EQ(fx.settings.Get("Screenshot", "Text Color"), "255");
    EXPECT_FALSE(tools::gEditSticky);

    // Registered at once: Alt+F7 is taken, and answers.
    EXPECT_FALSE(RegisterHotKey(nullptr, 0x7003, MOD_ALT, VK_F7));
    SendHotkey(Id(HotkeyKind::EditBox), MOD_ALT, VK_F7);
    EXPECT_TRUE(forms::Instance<frmEdit>().Loaded());
    forms::Instance<frmEdit>().Unload();
}

TEST_F(HotkeyDialog, ACombinationAnotherProgramHoldsIsNamedAndNothingChanges) {
    StoreHotkey("Hotkey", "Enabled", false, false, false, 121);  // F10
    Open({"One"});
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7004, MOD_SHIFT, VK_F3));
    frmHotkey& d = Load();
    d.chkShift.Value(forms::vbChecked);
    d.cmbKey.ListIndex(2);
    fx.settings.writes.clear();
    d.cmdOk.Value(true);
    UnregisterHotKey(nullptr, 0x7004);
    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(Writes(), 0u);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("The speech hotkey (Shift+F3) could not be registered"), std::string::npos);
    // The old hotkey is back in place and still speaks.
    EXPECT_EQ((tools::Hotkey{.on = true, .key = 121}), tools::gSpeechHotkey);
    EXPECT_FALSE(RegisterHotKey(nullptr, 0x7005, 0, VK_F10));
    SendHotkey(Id(HotkeyKind::Speech), 0, VK_F10);
    EXPECT_NE(Typed().find("One\r"), std::string::npos);

    d.cmdCancel.Value(true);
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(Writes(), 0u);
}

TEST_F(HotkeyDialog, CancelForgetsEverything) {
    Open({"One"});
    frmHotkey& d = Load();
    fx.settings.writes.clear();
    d.chkEnable.Value(forms::vbChecked);
    fx.prompts.colourAnswers.push_back(0x00FF00);
    d.picColor.onClick();
    d.cmdCancel.Value(true);
    EXPECT_FALSE(d.Loaded());
    EXPECT_TRUE(fx.settings.writes.empty());
    EXPECT_FALSE(tools::gSpeechHotkey.on);
    EXPECT_EQ(tools::gShotTextColor, 65535u);
}

}  // namespace

namespace {

// While the dialog is open the hook keeps answering with the old settings;
// the edit box does not open beside a modal dialog.
TEST_F(HotkeyDialog, HotkeysWhileTheDialogIsOpen) {
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    StoreHotkey("Hotkey", "Enabled", false, false, false, 121);
    StoreHotkey("Edit Box", "Enabled", true, false, false, 121);  // Ctrl+F10
    auto& f = Open({"One", "Two"});
    f.chkYell.Value(0);
    formtest::ModalDriver<frmHotkey> drive({
        [&](frmHotkey& d) {
            d.chkEnable.Value(forms::vbUnchecked);  // not yet confirmed
            SendHotkey(Id(HotkeyKind::Speech), 0, VK_F10);
            SendHotkey(Id(HotkeyKind::EditBox), MOD_CONTROL, VK_F10);
        },
        [](frmHotkey& d) { d.cmdCancel.Value(true); },
    });
    f.MOptionsHotkey.onClick();
    EXPECT_FALSE(drive.LeftOpen());
    EXPECT_EQ(Typed(), "One\r");
    EXPECT_FALSE(forms::Instance<frmEdit>().Loaded());
    // Afterwards the edit box opens again.
    SendHotkey(Id(HotkeyKind::EditBox), MOD_CONTROL, VK_F10);
    EXPECT_TRUE(forms::Instance<frmEdit>().Loaded());
    forms::Instance<frmEdit>().Unload();
}

}  // namespace
