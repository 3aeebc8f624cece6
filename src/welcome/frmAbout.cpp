#include "welcome/frmAbout.h"

#include "model/modMain.h"
#include "platform/program_resources.h"
#include "platform/seam.h"
#include "platform/win32/version_info.h"
#include "vowlark_build.h"
#include "welcome/frmTip.h"
#include "welcome/welcome.h"

std::string AboutDescriptionText() {
    return "Written and cared for by the Vowlark team, wedding leaders of Emberfell.\n\n"
           "Please email any comments or suggestions to:";
}

frmAbout::frmAbout()
    : Form({.name = "frmAbout",
            .caption = "About Vowlark",
            .clientWidth = 5775,
            .clientHeight = 4215,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen}) {
    lblEmail.onClick = [this] { lblEmail_Click(); };
    lblWebsite.onClick = [this] { lblWebsite_Click(); };
    cdmTip.onClick = [this] { cdmTip_Click(); };
    cmdCredits.onClick = [this] { cmdCredits_Click(); };
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
}

const std::string& frmAbout::WebsiteAddress() {
    static const std::string address = VOWLARK_WEBSITE;
    return address;
}

const std::string& frmAbout::MailAddress() {
    static const std::string address = VOWLARK_MAIL;
    return address;
}

void frmAbout::Form_Load() {
    lblEmail.Caption(MailAddress());
    Caption("About " + modMain::gAppTitle);
    lblVersion.Caption("Version " + modMain::VersionText());
    lblTitle.Caption(modMain::gAppTitle);
    lblDescription.Caption(AboutDescriptionText());
    lblDisclaimer.Caption(platform::win32::VersionComments(platform::win32::OwnExePath()));
    lblWebsite.Caption(WebsiteAddress());
    if (!gMainFormShown) cdmTip.Visible(false);
    imgIcon.SetPicture(forms::Picture::IconResource(IDI_VOWLARK, 32, 32));
}

void frmAbout::lblEmail_Click() {
    modMain::OpenMailClient(reinterpret_cast<platform::WindowHandle>(Hwnd()), MailAddress());
}

void frmAbout::lblWebsite_Click() {
    modMain::OpenWebPage(reinterpret_cast<platform::WindowHandle>(Hwnd()), WebsiteAddress());
}

void frmAbout::cdmTip_Click() { forms::Instance<frmTip>().Show(forms::vbModal); }

void frmAbout::cmdCredits_Click() {
    if (welcome::gShowCredits) welcome::gShowCredits();
}

void frmAbout::cdmHelp_Click() {
    forms::ShowHelp(*this);
}

void frmAbout::cmdOK_Click() { Unload(); }
