#include "welcome/frmTip.h"

#include <chrono>

#include "mainwindow/integration.h"
#include "model/modMain.h"
#include "platform/fs.h"
#include "platform/program_resources.h"
#include "platform/seam.h"
#include "welcome/single_instance.h"
#include "welcome/welcome.h"

namespace {
constexpr const char* kShowTipsKey = "Show Tips at Startup";
}

frmTip::frmTip()
    : Form({.name = "frmTip",
            .caption = "Vowlark - Tip of the Day",
            .clientWidth = 7095,
            .clientHeight = 4575,
            .borderStyle = forms::BorderStyle::Sizable,
            .minButton = false,
            .maxButton = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen}),
      mTips([this] { return std::uniform_real_distribution<double>(0.0, 1.0)(mRandom); }) {
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdNextTip.onClick = [this] { cmdNextTip_Click(); };
    cmdAbout.onClick = [this] { cmdAbout_Click(); };
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
    chkLoadTipsAtStartup.onClick = [this] { chkLoadTipsAtStartup_Click(); };
}

void frmTip::Form_Load() {
    mEnding = false;
    if (welcome::AnotherCopyRunning()) {
        platform::Prompts().MsgBox("You cannot run two instances of Vowlark at a same time",
                                   platform::vbOKOnly | platform::vbInformation, modMain::gAppTitle);
        mEnding = true;
        mainwindow::CallHook(mainwindow::gHooks.endProgram, 0);
        return;
    }

    const std::int32_t showTips = welcome::ReadShowTipsSetting(
        platform::Settings().GetSetting(modMain::gAppName, "Options", kShowTipsKey, "1"));

    // Tips off at start-up: never shown; the close hands over at once.
    if (showTips == 0 && !gMainFormShown) {
        Unload();
        return;
    }
    if (gMainFormShown) cmdAbout.Visible(false);

    lblAppName.Caption(modMain::gAppTitle + " version " + modMain::VersionText());
    imgTip.SetPicture(forms::Picture::IconResource(IDI_VOWLARK, 32, 32));
    // Checking the box runs its click handler, which writes the setting back.
    chkLoadTipsAtStartup.Value(showTips != 0 ? forms::vbChecked : forms::vbUnchecked);

    mRandom.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    if (!LoadTips(fsx::JoinPath(modMain::gAppPath, welcome::kTipFileName)))
        lblTipText.Caption(welcome::TipFileNotFoundText());
}

bool frmTip::LoadTips(const std::string& fileName) {
    if (!mTips.LoadTips(fileName)) return false;
    DisplayCurrentTip();
    return true;
}

void frmTip::DisplayCurrentTip() {
    if (auto tip = mTips.CurrentTip()) lblTipText.Caption(*tip);
}

void frmTip::DoNextTip(std::int16_t step) {
    mTips.DoNextTip(step);
    DisplayCurrentTip();
}

void frmTip::cmdNextTip_Click() { DoNextTip(0); }

void frmTip::cmdOK_Click() { Unload(); }

void frmTip::cmdAbout_Click() {
    if (welcome::gShowAboutBox) welcome::gShowAboutBox();
}

void frmTip::cdmHelp_Click() {
    forms::ShowHelp(*this);
}

void frmTip::chkLoadTipsAtStartup_Click() {
    platform::Settings().SaveSetting(modMain::gAppName, "Options", kShowTipsKey,
                                     chkLoadTipsAtStartup.Value() == forms::vbChecked ? "1" : "0");
}

void frmTip::Form_Unload(int& /*cancel*/) {
    if (mEnding) return;
    if (!gMainFormShown && welcome::gShowMainWindow) {
        // The main window's load may show the welcome window: the closing
        // tip window should not linger behind it.
        Hide();
        welcome::gShowMainWindow();
    }
    gMainFormShown = true;
}
