#include "tools/frmGestures.h"

#include <windows.h>

#include "mainwindow/frmVowlark.h"
#include "mainwindow/typing_report.h"
#include "model/modMain.h"
#include "model/modSpeech.h"
#include "platform/fs.h"

frmGestures::frmGestures()
    : Form({.name = "frmGestures",
            .caption = "Vowlark Gesture Bar (English EF3D only)",
            .clientWidth = 10905,
            .clientHeight = 1125,
            .borderStyle = forms::BorderStyle::FixedToolWindow,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .helpContextID = 103}) {
    for (auto& b : MacroButton) b.onClick = [this, k = b.Index()] { MacroButton_Click(k); };
}

void frmGestures::Form_Load() {
    // A missing or short file leaves the other buttons with their design captions.
    const std::vector<std::string> lines = bars::ReadGestures(fsx::JoinPath(modMain::gAppPath, "Gestures.ini"));
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        MacroButton[k].Caption(lines[static_cast<std::size_t>(k)]);
        MacroButton[k].ToolTipText(lines[static_cast<std::size_t>(k)]);
    }
    forms::RestorePosition(*this, modMain::gAppName, bars::kGestureSection);
    platform::Settings().SaveSetting(modMain::gAppName, bars::kGestureSection, "Visible", "-1");
}

void frmGestures::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    if (unloadMode == forms::vbFormControlMenu)
        platform::Settings().SaveSetting(modMain::gAppName, bars::kGestureSection, "Visible", "0");
}

void frmGestures::Form_Unload(int& /*cancel*/) {
    forms::StorePosition(*this, modMain::gAppName, bars::kGestureSection);
}

void frmGestures::MacroButton_Click(int index) {
    mainwindow::ReportSend(modSpeech::SendLine(bars::GestureText(MacroButton[index].Caption()),
                                               bars::GestureSend(MainForm().MOptionsAuto.Checked())));
}

platform::WindowHandle ShowGestureBar(platform::WindowHandle owner) {
    frmGestures& bar = forms::Instance<frmGestures>();
    bar.Show(forms::vbModeless, reinterpret_cast<HWND>(owner));
    return reinterpret_cast<platform::WindowHandle>(bar.Hwnd());
}

void UnloadGestureBar() {
    frmGestures& bar = forms::Instance<frmGestures>();
    if (bar.Loaded()) bar.Unload();
}
