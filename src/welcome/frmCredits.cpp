#include "welcome/frmCredits.h"

#include "model/modMain.h"
#include "platform/fs.h"
#include "platform/program_resources.h"

namespace {
constexpr const char* kFont = "Times New Roman";
}

frmCredits::frmCredits()
    : Form({.name = "frmCredits",
            .caption = "",
            .clientWidth = 8040,
            .clientHeight = 5910,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .backColor = forms::vbBlack,
            .foreColor = forms::vbYellow,
            .autoRedraw = true}) {
    cmdClose.onClick = [this] { cmdClose_Click(); };
    picLogo.onClick = [this] { Unload(); };
    tmrEffects.onTimer = [this] { tmrEffects_Timer(); };
}

void frmCredits::Form_Load() {
    mRoll.emplace(welcome::LoadCredits(fsx::JoinPath(modMain::gAppPath, welcome::kCreditsFileName)));
    picLogo.SetPicture(forms::Picture::IconResource(IDI_VOWLARK, 32, 32));

    Scale(0, 0, 1, 1);
    BackColor(forms::vbBlack);
    ForeColor(forms::vbYellow);
    FontName(kFont);
    FontBold(true);
    FontSize(30);
    CurrentX(0.5);
    CurrentY(0.1);
    Print(modMain::gAppTitle);
    FontSize(15);
    CurrentX(0.5);
    CurrentY(0.22);
    Print("Version " + modMain::VersionText());
    tmrEffects.Enabled(true);
}

void frmCredits::Form_Unload(int& /*cancel*/) {
    tmrEffects.Enabled(false);
    mRoll.reset();
}

void frmCredits::Form_Click() { Unload(); }

void frmCredits::cmdClose_Click() { Unload(); }

void frmCredits::tmrEffects_Timer() {
    if (mRoll) mRoll->Step(mSurface);
}

void frmCredits::Surface::ClearBand(double top, double bottom) {
    f_.Line(0, top, 1, bottom, forms::vbBlack, forms::LineKind::FilledBox);
}

void frmCredits::Surface::DrawCentered(const std::string& text, int points, double y) {
    f_.FontName(kFont);
    f_.FontSize(points);
    f_.CurrentX(0.5 - f_.TextWidth(text) / 2);
    f_.CurrentY(y);
    f_.Print(text);
}

void frmCredits::Surface::Refresh() { f_.Refresh(); }

void frmCredits::Surface::StepTimer(bool on) { f_.tmrEffects.Enabled(on); }
