#include "authoring/frmWizard.h"

#include <windows.h>

#include "authoring/wizard_gen.h"
#include "authoring/wizard_resources.h"
#include "model/modMain.h"
#include "platform/fs.h"

namespace {

enum Nav { kHelp = 0, kCancel = 1, kBack = 2, kNext = 3, kFinish = 4 };
constexpr int kFirstStepText = 101;

std::string LongDate() {
    char buf[128] = {};
    const int n = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, buf, sizeof buf);
    return n > 0 ? std::string(buf) : std::string();
}

}  // namespace

frmWizard::frmWizard()
    : Form({.name = "frmWizard",
            .caption = wizardgen::kTitle,
            .width = 7245,
            .height = 5430,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .helpContextID = 10,
            .keyPreview = true}) {
    for (auto& b : cmdNav) b.onClick = [this, i = b.Index()] { cmdNav_Click(i); };
}

forms::CheckBox::Args frmWizard::SectionArgs(int i) {
    static constexpr const char* kCaption[] = {
        "&Greetings to Guests", "\"Give &Bride Away\" Section", "&Duzavuz History and Tradition",
        "Duzavuz &Vows",        "&I do's section",              "Ring &Delivery",
        "&Ring Vows",           "&Final Blessing",              "&Thanksgiving to the attendance"};
    static constexpr const char* kToolTip[] = {
        "Standard greetings section where the Duzavuz Master welcomes the attendance and thanks them for being "
        "present at the ceremony",
        "Check this if the Duzavuz Master has to ask ",
        "Starting discussion about the history of weddings in Varnholm",
        "Duzavuz vows to each other repeated after the Duzavuz Master. Only skip this part if you want to write "
        "your own vows.",
        "The Duzavuz Master asks the couple to confirm their \"I do\".",
        "The best man and the maid of honor deliver the rings to the couple.",
        "The groom and the bride repeat after the Duzavuz Master their ring vows.",
        "The Duzavuz Master gives his final blessing to the couple and the guests.",
        "The Duzavuz Master thanks all guests for attending the wedding."};
    return {.name = "chkSection", .left = i < 5 ? 240.0 : 3720.0, .top = 2400.0 + 360 * (i % 5), .width = 3135,
            .height = 255, .caption = kCaption[i], .value = forms::vbChecked, .toolTip = kToolTip[i],
            .tag = std::string(wizardgen::kSectionTags[static_cast<std::size_t>(i)])};
}

void frmWizard::Form_Load() {
    mHelpShown = false;
    mFinishAllowed = false;
    mCurrentStep = 0;
    ShowStep(0);

    const forms::Picture step = forms::Picture::BitmapResource(IDB_WIZARD_STEP);
    const forms::Picture last = forms::Picture::BitmapResource(IDB_WIZARD_FINISH);
    for (int i = 0; i < kSteps; ++i) {
        lblStep[i].Caption(forms::LoadResString(kFirstStepText + i));
        imgStep[i].SetPicture(i == kSteps - 1 ? last : step);
    }

    int next = 0;
    for (const std::string& folder :
         fsx::ListDir(fsx::JoinPath(modMain::gAppPath, "Wizard"), "*.*", fsx::ListKind::Folders)) {
        if (next == optLanguage.Count()) break;
        forms::OptionButton& b = optLanguage[next++];
        b.Caption(folder);
        b.Enabled(true);
        b.Visible(true);
    }
}

void frmWizard::ShowStep(int newStep) {
    if (newStep == 3) mFinishAllowed = false;
    if (newStep == 4) mFinishAllowed = true;
    forms::ShowOnlyFrame(fraStep, newStep);
    UpdateStepCaption(newStep);
    UpdateNavButtons(newStep);
}

void frmWizard::UpdateStepCaption(int step) {
    Caption(wizardgen::kTitle + " (Step " + std::to_string(step + 1) + " of " + std::to_string(kSteps) + ")");
}

void frmWizard::UpdateNavButtons(int step) {
    mCurrentStep = static_cast<std::int16_t>(step);
    cmdNav[kBack].Enabled(step != 0);
    cmdNav[kNext].Enabled(step != kSteps - 1);
    cmdNav[kFinish].Enabled(mFinishAllowed);
}

void frmWizard::cmdNav_Click(int index) {
    switch (index) {
        case kHelp:
            mHelpShown = true;
            modMain::ShowFormHelp(reinterpret_cast<platform::WindowHandle>(Hwnd()), (mCurrentStep + 2) * 10);
            break;
        case kCancel: Unload(); break;
        case kBack: ShowStep(mCurrentStep - 1); break;
        case kNext: ShowStep(mCurrentStep + 1); break;
        case kFinish: Finish(); break;
        default: break;
    }
}

void frmWizard::Finish() {
    wizardgen::Choices c;
    for (auto& b : optLanguage)
        if (b.Value()) c.language = b.Caption();
    for (auto& b : optStyle)
        if (b.Value()) c.style = b.Tag();
    for (auto& b : chkSection) c.sections[static_cast<std::size_t>(b.Index())] = b.Value() == forms::vbChecked;
    c.emotes = chkEmotes.Value() == forms::vbChecked;
    c.verbose = chkVerbous.Value() == forms::vbChecked;
    c.tellGroom = chkTellGroom.Value() == forms::vbChecked;
    c.tellBride = chkTellBride.Value() == forms::vbChecked;

    switch (wizardgen::Finish(c, txtScriptName.Text(), chkEdit.Value() == forms::vbChecked, LongDate(),
                              reinterpret_cast<platform::WindowHandle>(Hwnd()))) {
        case wizardgen::FinishOutcome::ShowNameStep: ShowStep(kSteps - 1); break;
        case wizardgen::FinishOutcome::Close: Unload(); break;
        case wizardgen::FinishOutcome::StayOpen: break;
    }
}

void frmWizard::Form_KeyDown(int& keyCode, int /*shift*/) {
    if (keyCode != VK_F1) return;
    keyCode = 0;
    cmdNav_Click(kHelp);
}

void frmWizard::Form_Unload(int& /*cancel*/) {
    if (mHelpShown) modMain::CloseHelp(reinterpret_cast<platform::WindowHandle>(Hwnd()));
}
