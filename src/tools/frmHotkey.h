// "Vowlark Hotkeys": the three global hotkeys, the screenshot options and
// the edit box's glue. OK checks the combinations, registers them and stores
// every setting; Cancel changes nothing.
#pragma once

#include <cstdint>

#include "platform/forms/forms.h"
#include "tools/hotkey_settings.h"

class frmHotkey : public forms::Form {
public:
    frmHotkey();

    forms::TabStrip tabHotkey{this, {.name = "tabHotkey", .left = 120, .top = 120, .width = 5175, .height = 5535,
                                     .tabs = {{"Speech", "", "Configure speech hotkey"},
                                              {"Screenshot", "", "Configure screenshot hotkey"},
                                              {"Edit Box", "", "Configure Dynamic Edit Box Options"}}}};

    forms::Frame frmSpeech{this, Page("frmSpeech", "Speech", true)};
    forms::CheckBox chkEnable{&frmSpeech, Box("chkEnable", 120, 300, 4455, "&Enable Speech Hotkey")};
    forms::CheckBox chkControl{&frmSpeech, Box("chkControl", 360, 720, 1215, "&Control")};
    forms::CheckBox chkAlt{&frmSpeech, Box("chkAlt", 1680, 720, 1215, "&Alt")};
    forms::CheckBox chkShift{&frmSpeech, Box("chkShift", 3000, 720, 1215, "&Shift")};
    forms::Label lblKey{&frmSpeech, Text("lblKey", 360, 1185, 735, "&Key")};
    forms::ComboBox cmbKey{&frmSpeech, Keys("cmbKey", 1200, 1140)};

    forms::Frame frmScreenShot{this, Page("frmScreenShot", "Screenshot", false)};
    forms::CheckBox chkSEnable{&frmScreenShot, Box("chkSEnable", 120, 300, 4455, "E&nable Screenshot Hotkey")};
    forms::CheckBox chkSControl{&frmScreenShot, Box("chkSControl", 360, 660, 1215, "C&ontrol")};
    forms::CheckBox chkSAlt{&frmScreenShot, Box("chkSAlt", 1680, 660, 1215, "A&lt")};
    forms::CheckBox chkSShift{&frmScreenShot, Box("chkSShift", 3000, 660, 1215, "S&hift")};
    forms::Label lblSKey{&frmScreenShot, Text("lblSKey", 360, 1065, 735, "Ke&y")};
    forms::ComboBox cmbSKey{&frmScreenShot, Keys("cmbSKey", 1200, 1020)};
    forms::CheckBox chkPreview{&frmScreenShot, Box("chkPreview", 120, 1500, 2295, "Previe&w Screenshot")};
    forms::CheckBox chkClient{&frmScreenShot, Box("chkClient", 2520, 1500, 2175, "Remo&ve Border")};
    forms::CheckBox chkLabel{&frmScreenShot, Box("chkLabel", 120, 1860, 2295, "A&dd DescriptionLabel")};
    forms::Label lblColor{&frmScreenShot, Text("lblColor", 2520, 1890, 615, "Colo&r")};
    forms::PictureBox picColor{&frmScreenShot, {.name = "picColor", .left = 3240, .top = 1860, .width = 495,
                                                .height = 255}};
    forms::CheckBox chkNames{&frmScreenShot, Box("chkNames", 480, 2220, 3975, "Na&mes Of The Couple")};
    forms::CheckBox chkDate{&frmScreenShot, Box("chkDate", 480, 2520, 3975, "Da&te And Time")};
    forms::CheckBox chkVevezizav{&frmScreenShot, Box("chkVevezizav", 480, 2820, 3975, "&Free Additional Comment")};
    forms::TextBox txtVevezizav{&frmScreenShot, {.name = "txtVevezizav", .left = 120, .top = 3120, .width = 4695,
                                                 .height = 285}};
    forms::Label lblPositon{&frmScreenShot, Text("lblPositon", 120, 3585, 1455, "Label &Position")};
    forms::ComboBox cmbPosition{&frmScreenShot, {.name = "cmbPosition", .left = 1680, .top = 3540, .width = 1935,
                                                 .height = 315, .style = 2}};
    forms::Label lblFileName{&frmScreenShot, Text("lblFileName", 120, 4005, 1455, "&Base Filename")};
    forms::TextBox txtFileName{&frmScreenShot, {.name = "txtFileName", .left = 1680, .top = 3960, .width = 3135,
                                                .height = 285}};
    forms::Label lblFile1{&frmScreenShot, Text("lblFile1", 120, 4380, 4695,
                                               "Don't add any extension. Files will be saved in")};
    forms::Label lblFile2{&frmScreenShot, {.name = "lblFile2", .left = 120, .top = 4620, .width = 4695,
                                           .height = 495, .useMnemonic = false}};

    forms::Frame frmBox{this, Page("frmBox", "Edit Box", false)};
    forms::CheckBox chkEEnable{&frmBox, Box("chkEEnable", 120, 300, 4455, "E&nable Edit Box Hotkey")};
    forms::CheckBox chkEControl{&frmBox, Box("chkEControl", 360, 720, 1215, "C&ontrol")};
    forms::CheckBox chkEAlt{&frmBox, Box("chkEAlt", 1680, 720, 1215, "A&lt")};
    forms::CheckBox chkEShift{&frmBox, Box("chkEShift", 3000, 720, 1215, "S&hift")};
    forms::ComboBox cmbEKey{&frmBox, Keys("cmbEKey", 360, 1140)};
    forms::CheckBox chkSticky{&frmBox, Box("chkSticky", 120, 1680, 4455, "\"&Glue\" to the EF window")};

    forms::CommandButton cdmHelp{this, Button("cdmHelp", 120, "&Help")};
    forms::CommandButton cmdOk{this, Button("cmdOk", 2520, "OK", true)};
    forms::CommandButton cmdCancel{this, Button("cmdCancel", 3960, "Cancel", false, true)};

    // The F1 to F12 codes behind the key lists' positions.
    std::int32_t mKeyCodes[12] = {};

protected:
    void Form_Load() override;

private:
    static forms::Frame::Args Page(const char* name, const char* caption, bool visible) {
        return {.name = name, .left = 240, .top = 480, .width = 4935, .height = 5055, .caption = caption,
                .visible = visible};
    }
    static forms::CheckBox::Args Box(const char* name, double left, double top, double width, const char* caption) {
        return {.name = name, .left = left, .top = top, .width = width, .height = 255, .caption = caption};
    }
    static forms::Label::Args Text(const char* name, double left, double top, double width, const char* caption) {
        return {.name = name, .left = left, .top = top, .width = width, .height = 255, .caption = caption};
    }
    static forms::ComboBox::Args Keys(const char* name, double left, double top) {
        return {.name = name, .left = left, .top = top, .width = 1455, .height = 315, .style = 2, .listRows = 12};
    }
    static forms::CommandButton::Args Button(const char* name, double left, const char* caption,
                                             bool isDefault = false, bool cancel = false) {
        return {.name = name, .left = left, .top = 5820, .width = 1335, .height = 375, .caption = caption,
                .isDefault = isDefault, .cancel = cancel};
    }

    void UpdateControls();
    void tabHotkey_Click();
    void picColor_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cdmHelp_Click();

    // The dialog's view of one hotkey, and back.
    struct HotkeyBoxes {
        forms::CheckBox& on;
        forms::CheckBox& ctrl;
        forms::CheckBox& alt;
        forms::CheckBox& shift;
        forms::ComboBox& key;
    };
    HotkeyBoxes Boxes(tools::HotkeyKind k);
    void ShowHotkey(tools::HotkeyKind k);
    tools::KeyChoice Choice(tools::HotkeyKind k);
    tools::Hotkey Chosen(tools::HotkeyKind k);
};

// Shows the dialog modally (the main window applies its window rule around it).
void ShowHotkeyOptions();
