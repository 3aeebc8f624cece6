#include "mainwindow/frmPopup.h"

#include <string>

#include "base/text.h"
#include "mainwindow/options_settings.h"
#include "model/modMain.h"
#include "platform/program_resources.h"
#include "platform/seam.h"

namespace {
const forms::Font kRegular{};
const forms::Font kBold{.bold = true};

std::string ReadOption(const std::string& key) {
    return platform::Settings().GetSetting(modMain::gAppName, "Options", key, "0");
}
}  // namespace

frmPopup::frmPopup()
    : Form({.name = "frmPopup",
            .caption = "Vowlark Message",
            .width = 6810,
            .height = 1935,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::Manual}),
      Image1(this, {.name = "Image1", .left = 120, .top = 120, .width = 480, .height = 480}),
      lblMsg(this, {.name = "lblMsg", .left = 840, .top = 120, .width = 5775, .height = 855,
                    .useMnemonic = false, .font = kBold}),
      Command1(this, {.name = "Command1", .left = 2760, .top = 930, .width = 1215, .height = 345,
                      .caption = "OK", .isDefault = true, .cancel = true, .font = kRegular}),
      lblNote(this, {.name = "lblNote", .left = 0, .top = 1305, .width = 6690, .height = 210,
                     .caption = "* Note: just drag this window to permanently move it to a different location.",
                     .alignment = forms::Alignment::Center, .useMnemonic = false, .font = kRegular}) {
    Command1.onClick = [this] { Command1_Click(); };
}

void frmPopup::ShowMessage(const std::string& text) {
    mText = text;
    Show(forms::vbModal);
}

void frmPopup::Form_Load() {
    Image1.SetPicture(forms::Picture::IconResource(IDI_VOWLARK, 32, 32));
    const std::int32_t x = optionsettings::ClampPosition(text::ReadWhole(ReadOption("Popup X Position")),
                                                         forms::Screen::Width(), Width());
    const std::int32_t y = optionsettings::ClampPosition(text::ReadWhole(ReadOption("Popup Y Position")),
                                                         forms::Screen::Height(), Height());
    if (forms::TitleBarReachable(*this, x, y)) Move(x, y);
    lblMsg.Caption(mText);
    TopMost(true);
}

void frmPopup::Form_Unload(int& /*cancel*/) {
    // A refused write must not keep the message open: its result is not asked.
    auto& s = platform::Settings();
    s.SaveSetting(modMain::gAppName, "Options", "Popup X Position", std::to_string(text::ToInt32(Left())));
    s.SaveSetting(modMain::gAppName, "Options", "Popup Y Position", std::to_string(text::ToInt32(Top())));
    TopMost(false);
}
