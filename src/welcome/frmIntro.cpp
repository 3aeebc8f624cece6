#include "welcome/frmIntro.h"

#include "model/modMain.h"
#include "platform/program_resources.h"
#include "platform/seam.h"
#include "welcome/welcome.h"

std::string WelcomeText() {
    const std::string& title = modMain::gAppTitle;
    std::string s = "Welcome to Vowlark " + modMain::VersionText() + "\r\n";
    s += "This is the first official public release of " + title +
         ", after two years of faithful service with the volunteer staff of Emberfell at many an "
         "in-game wedding. The parts that were made only for the staff have been removed. I hope you "
         "will enjoy using " +
         title + " as much as I enjoyed writing it.\r\n\r\n";
    s += "Please refer to the included readme.wri file or the release notes in the online help for full "
         "information about this version.\r\n\r\n";
    s += "For any suggestions, comments, or bugs, please feel free to contact me. You will find all contact "
         "info in the About dialog box.\r\n";
    s += "Thank you.\r\n\r\n";
    s += "The Vowlark team";
    return s;
}

frmIntro::frmIntro()
    : Form({.name = "frmIntro",
            .caption = "Vowlark release notes",
            .clientWidth = 6495,
            .clientHeight = 5715,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen}) {
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCredits.onClick = [this] { cmdCredits_Click(); };
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
}

void frmIntro::Form_Load() {
    Caption(modMain::gAppTitle + " release notes");
    lblVersion.Caption("Version " + modMain::VersionText());
    lblTitle.Caption(modMain::gAppTitle);
    lblDescription.Caption(WelcomeText());
    imgIcon.SetPicture(forms::Picture::IconResource(IDI_VOWLARK, 32, 32));
}

void frmIntro::cmdOK_Click() { Unload(); }

void frmIntro::cmdCredits_Click() {
    if (welcome::gShowCredits) welcome::gShowCredits();
}

void frmIntro::cdmHelp_Click() {
    forms::ShowHelp(*this);
}

void frmIntro::Form_Unload(int& /*cancel*/) {
    if (chkNeverAgain.Value() == forms::vbChecked)
        platform::Settings().SaveSetting(modMain::gAppName, "Options", "Last Installed Version",
                                         modMain::VersionText());
}
