#include "tools/frmHotkey.h"

#include <string>

#include "model/modMain.h"
#include "base/text.h"
#include "platform/seam.h"
#include "tools/hotkeys_win32.h"

using tools::HotkeyKind;

frmHotkey::frmHotkey()
    : Form({.name = "frmHotkey",
            .caption = "Vowlark Hotkeys",
            .width = 5535,
            .height = 6735,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .helpContextID = 9}) {
    for (forms::CheckBox* c : {&chkEnable, &chkSEnable, &chkEEnable, &chkLabel, &chkVevezizav})
        c->onClick = [this] { UpdateControls(); };
    tabHotkey.onClick = [this] { tabHotkey_Click(); };
    picColor.onClick = [this] { picColor_Click(); };
    cmdOk.onClick = [this] { cmdOk_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
}

frmHotkey::HotkeyBoxes frmHotkey::Boxes(HotkeyKind k) {
    switch (k) {
        case HotkeyKind::Speech:
            return {chkEnable, chkControl, chkAlt, chkShift, cmbKey};
        case HotkeyKind::Screenshot:
            return {chkSEnable, chkSControl, chkSAlt, chkSShift, cmbSKey};
        case HotkeyKind::EditBox:
            break;
    }
    return {chkEEnable, chkEControl, chkEAlt, chkEShift, cmbEKey};
}

namespace {
int Check(bool on) { return on ? forms::vbChecked : forms::vbUnchecked; }
bool IsChecked(const forms::CheckBox& c) { return c.Value() == forms::vbChecked; }
// OK counts a grayed box as on.
bool IsOn(const forms::CheckBox& c) { return c.Value() != forms::vbUnchecked; }
}  // namespace

void frmHotkey::ShowHotkey(HotkeyKind k) {
    const tools::Hotkey& h = tools::HotkeyOf(k);
    HotkeyBoxes b = Boxes(k);
    b.key.ListIndex(-1);
    for (int i = 0; i < 12; ++i)
        if (mKeyCodes[i] == h.key) b.key.ListIndex(i);
    b.on.Value(Check(h.on));
    b.ctrl.Value(Check(h.ctrl));
    b.alt.Value(Check(h.alt));
    b.shift.Value(Check(h.shift));
}

tools::KeyChoice frmHotkey::Choice(HotkeyKind k) {
    HotkeyBoxes b = Boxes(k);
    return {.on = IsOn(b.on), .ctrl = IsOn(b.ctrl), .alt = IsOn(b.alt), .shift = IsOn(b.shift),
            .position = b.key.ListIndex()};
}

tools::Hotkey frmHotkey::Chosen(HotkeyKind k) {
    const tools::KeyChoice c = Choice(k);
    // No key selected: the hotkey keeps the key it had.
    const std::int32_t key = c.position >= 0 && c.position < 12 ? mKeyCodes[c.position] : tools::HotkeyOf(k).key;
    return {.on = c.on, .ctrl = c.ctrl, .alt = c.alt, .shift = c.shift, .key = key};
}

void frmHotkey::Form_Load() {
    lblFile2.Caption(modMain::gAppPath + "\\Screenshots");
    for (int i = 0; i < 12; ++i) {
        mKeyCodes[i] = tools::kKeyF1 + i;
        for (forms::ComboBox* c : {&cmbKey, &cmbSKey, &cmbEKey}) c->AddItem(std::string("F") + std::to_string(i + 1));
    }
    for (HotkeyKind k : tools::kHotkeyKinds) ShowHotkey(k);
    chkPreview.Value(Check(tools::gShotPreview));
    chkClient.Value(Check(tools::gShotNoBorder));
    chkLabel.Value(Check(tools::gShotLabel));
    chkNames.Value(Check(tools::gShotNames));
    chkDate.Value(Check(tools::gShotDate));
    chkVevezizav.Value(Check(tools::gShotComment));
    chkSticky.Value(Check(tools::gEditSticky));
    txtVevezizav.Text(tools::gShotCommentText);
    for (const char* corner : {"Top Left", "Top Right", "Bottom Left", "Bottom Right"}) cmbPosition.AddItem(corner);
    cmbPosition.ListIndex(tools::gShotLabelPos >= 0 && tools::gShotLabelPos <= 3 ? tools::gShotLabelPos : -1);
    txtFileName.Text(tools::gShotBaseName);
    picColor.BackColor(tools::gShotTextColor);
    UpdateControls();
}

void frmHotkey::UpdateControls() {
    for (HotkeyKind k : tools::kHotkeyKinds) {
        HotkeyBoxes b = Boxes(k);
        const bool on = IsChecked(b.on);
        b.ctrl.Enabled(on);
        b.alt.Enabled(on);
        b.shift.Enabled(on);
        b.key.Enabled(on);
    }
    const bool label = IsChecked(chkLabel);
    chkNames.Enabled(label);
    chkDate.Enabled(label);
    chkVevezizav.Enabled(label);
    cmbPosition.Enabled(label);
    txtVevezizav.Visible(label && IsChecked(chkVevezizav));
}

void frmHotkey::tabHotkey_Click() {
    const std::string tab = tabHotkey.SelectedCaption();
    frmSpeech.Visible(tab == "Speech");
    frmScreenShot.Visible(tab == "Screenshot");
    frmBox.Visible(tab == "Edit Box");
}

void frmHotkey::picColor_Click() {
    if (const auto colour = platform::Prompts().ChooseColour(picColor.BackColor())) picColor.BackColor(*colour);
}

void frmHotkey::cmdOk_Click() {
    if (const auto conflict =
            tools::ConflictMessage(Choice(HotkeyKind::Speech), Choice(HotkeyKind::Screenshot),
                                   Choice(HotkeyKind::EditBox))) {
        platform::Prompts().MsgBox(*conflict, platform::vbCritical, modMain::gAppTitle);
        return;
    }
    const tools::Hotkey before[3] = {tools::gSpeechHotkey, tools::gShotHotkey, tools::gEditHotkey};
    for (HotkeyKind k : tools::kHotkeyKinds) tools::HotkeyOf(k) = Chosen(k);
    if (tools::gMainHotkeys) {
        // A combination another program holds: say which, keep the dialog
        // open and the old hotkeys working.
        const std::vector<HotkeyKind> refused = tools::gMainHotkeys->Reregister();
        if (!refused.empty()) {
            const std::string message = tools::RefusedMessage(refused);
            for (HotkeyKind k : tools::kHotkeyKinds) tools::HotkeyOf(k) = before[static_cast<int>(k)];
            tools::gMainHotkeys->Reregister();
            platform::Prompts().MsgBox(message, platform::vbCritical, modMain::gAppTitle);
            return;
        }
    }
    tools::gShotLabel = IsOn(chkLabel);
    tools::gShotNames = IsOn(chkNames);
    tools::gShotDate = IsOn(chkDate);
    tools::gShotComment = IsOn(chkVevezizav);
    tools::gShotCommentText = text::Trim(txtVevezizav.Text());
    tools::gShotBaseName = text::Trim(txtFileName.Text());
    tools::gShotLabelPos = static_cast<std::int16_t>(cmbPosition.ListIndex());
    tools::gShotTextColor = picColor.BackColor();
    tools::gShotPreview = IsOn(chkPreview);
    tools::gShotNoBorder = IsOn(chkClient);
    tools::gEditSticky = IsOn(chkSticky);
    tools::WriteHotkeyAndScreenshotSettings();
    Unload();
}

void frmHotkey::cmdCancel_Click() { Unload(); }

void frmHotkey::cdmHelp_Click() {
    forms::ShowHelp(*this);
}

void ShowHotkeyOptions() { forms::Instance<frmHotkey>().Show(forms::vbModal); }
