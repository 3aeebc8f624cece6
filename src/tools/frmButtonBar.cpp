#include "tools/frmButtonBar.h"

#include <windows.h>

#include "base/text.h"
#include "mainwindow/frmVowlark.h"
#include "mainwindow/typing_report.h"
#include "model/modMain.h"
#include "model/modSpeech.h"
#include "platform/fs.h"

namespace {

constexpr const char* kFilter = "Button Definition Files (*.btn)|*.btn|All Files (*.*)|*.*";
constexpr const char* kCantOpen = "Error, can't open button definition file";

std::string Setting(const std::string& key, const std::string& def) {
    return platform::Settings().GetSetting(modMain::gAppName, bars::kButtonSection, key, def);
}

void Store(const std::string& key, const std::string& value) {
    platform::Settings().SaveSetting(modMain::gAppName, bars::kButtonSection, key, value);
}

const char* LayoutCaption(std::int16_t layout) { return layout != 0 ? "&Horizontal" : "&Vertical"; }

}  // namespace

frmButtonBar::frmButtonBar()
    : Form({.name = "frmButtonBar",
            .caption = "Vowlark Button Bar (right click any button to configure)",
            .clientWidth = 10590,
            .clientHeight = 390,
            .borderStyle = forms::BorderStyle::FixedToolWindow,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .helpContextID = 101}) {
    for (auto& b : MacroButton) {
        const int k = b.Index();
        b.onClick = [this, k] { MacroButton_Click(k); };
        b.onMouseDown = [this, k](int button, int shift, double, double) { MacroButton_MouseDown(k, button, shift); };
    }
    MConfigureConfigure.onClick = [this] { MConfigureConfigure_Click(); };
    MConfigureLoadSingle.onClick = [this] { MConfigureLoadSingle_Click(); };
    MConfigureLoadAll.onClick = [this] { MConfigureLoadAll_Click(); };
    MConfigureSave.onClick = [this] { MConfigureSave_Click(); };
}

void frmButtonBar::Form_Load() {
    forms::CommandButton& layoutButton = MacroButton[bars::kButtons];
    mMarginX = Width() - layoutButton.Left();
    mMarginY = Height() - layoutButton.Top();
    for (int k = 0; k < bars::kButtons; ++k) {
        MacroButton[k].Caption(Setting(bars::ButtonKey(k), bars::DefaultButtonText(k)));
        MacroButton[k].ToolTipText(MacroButton[k].Caption());
    }
    forms::RestorePosition(*this, modMain::gAppName, bars::kButtonSection);
    gButtonBarLayout = text::ToInt16(text::Val(Setting("Layout", "1")));
    layoutButton.Caption(LayoutCaption(gButtonBarLayout));
    ChangeLayout(gButtonBarLayout);
    Store("Visible", "-1");
}

void frmButtonBar::ChangeLayout(std::int16_t& layout) {
    for (int k = 1; k <= bars::kButtons; ++k) {
        const forms::CommandButton& prev = MacroButton[k - 1];
        if (layout == 0)
            MacroButton[k].Move(prev.Left() + prev.Width(), MacroButton[0].Top());
        else
            MacroButton[k].Move(MacroButton[0].Left(), prev.Top() + prev.Height());
    }
    const forms::CommandButton& last = MacroButton[bars::kButtons];
    Width(last.Left() + mMarginX);
    Height(last.Top() + mMarginY);
}

void frmButtonBar::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    if (unloadMode == forms::vbFormControlMenu) Store("Visible", "0");
}

void frmButtonBar::Form_Unload(int& /*cancel*/) {
    forms::StorePosition(*this, modMain::gAppName, bars::kButtonSection);
    Store("Layout", std::to_string(gButtonBarLayout));
}

void frmButtonBar::MacroButton_Click(int index) {
    if (index == bars::kButtons) {
        gButtonBarLayout = static_cast<std::int16_t>(1 - gButtonBarLayout);
        MacroButton[bars::kButtons].Caption(LayoutCaption(gButtonBarLayout));
        ChangeLayout(gButtonBarLayout);
        return;
    }
    const std::string text = bars::ButtonText(MacroButton[index].Caption());
    mainwindow::ReportSend(modSpeech::SendLine(text, bars::ButtonSend(text, MainForm().MOptionsAuto.Checked())));
}

void frmButtonBar::MacroButton_MouseDown(int index, int button, int shift) {
    if (shift != 0) return;
    const bool canned = index < bars::kButtons;
    MConfigureConfigure.Enabled(canned);
    MConfigureLoadSingle.Enabled(canned);
    mSelectedButton = static_cast<std::int16_t>(index);
    if (button == forms::vbRightButton) PopupMenu(MConfigure);
}

void frmButtonBar::SetButtonText(int k, const std::string& text) {
    MacroButton[k].Caption(text);
    MacroButton[k].ToolTipText(text);
    Store(bars::ButtonKey(k), text);
}

void frmButtonBar::MConfigureConfigure_Click() {
    if (mSelectedButton < 0 || mSelectedButton >= bars::kButtons) return;
    const auto answer = platform::Prompts().InputBox("Please enter the new text for the selected button",
                                                     modMain::gAppTitle, MacroButton[mSelectedButton].Caption());
    if (answer && !answer->empty()) SetButtonText(mSelectedButton, *answer);
}

void frmButtonBar::MConfigureLoadAll_Click() {
    std::int16_t all = -1;
    LoadButtons(all);
}

void frmButtonBar::MConfigureLoadSingle_Click() { LoadButtons(mSelectedButton); }

void frmButtonBar::LoadButtons(std::int16_t& index) {
    platform::FileDialogArgs args;
    args.title = "Please select the button definition file you want to load";
    args.filter = kFilter;
    args.initialDir = fsx::JoinPath(modMain::gAppPath, "Buttons");
    args.fileName = mOpenName;
    args.flags = 0x201000;  // long names; the file must exist
    const auto path = platform::Prompts().FileOpen(args);
    if (!path) return;
    mOpenName = *path;
    std::vector<std::string> lines;
    if (!bars::ReadButtonFile(*path, lines)) {
        platform::Prompts().MsgBox(kCantOpen, platform::vbCritical, modMain::gAppTitle);
        return;
    }
    // A short file changes only the buttons it has lines for.
    for (int k = 0; k < static_cast<int>(lines.size()); ++k)
        if (index == -1 || index == k) SetButtonText(k, lines[static_cast<std::size_t>(k)]);
}

void frmButtonBar::MConfigureSave_Click() {
    platform::FileDialogArgs args;
    args.title = "Please select the button definition file you want to save";
    args.filter = kFilter;
    args.initialDir = fsx::JoinPath(modMain::gAppPath, "Buttons");
    args.fileName = mSaveName;
    args.flags = 0x200002;  // long names; ask before overwriting
    const auto path = platform::Prompts().FileSave(args);
    if (!path) return;
    mSaveName = *path;
    std::array<std::string, bars::kButtons> captions;
    for (int k = 0; k < bars::kButtons; ++k) captions[static_cast<std::size_t>(k)] = MacroButton[k].Caption();
    // The old file stays whole when the new one cannot be written.
    if (!bars::WriteButtonFile(*path, captions))
        platform::Prompts().MsgBox(kCantOpen, platform::vbCritical, modMain::gAppTitle);
}

platform::WindowHandle ShowButtonBar(platform::WindowHandle owner) {
    frmButtonBar& bar = forms::Instance<frmButtonBar>();
    bar.Show(forms::vbModeless, reinterpret_cast<HWND>(owner));
    return reinterpret_cast<platform::WindowHandle>(bar.Hwnd());
}

void UnloadButtonBar() {
    frmButtonBar& bar = forms::Instance<frmButtonBar>();
    if (bar.Loaded()) bar.Unload();
}
