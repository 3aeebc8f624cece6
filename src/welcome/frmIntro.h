// The welcome window: greets the user after an installation or an upgrade,
// until the user asks not to see it again for this version.
#pragma once

#include <string>

#include "platform/forms/forms.h"

// The welcome text shown for this version.
std::string WelcomeText();

class frmIntro : public forms::Form {
public:
    frmIntro();

    forms::PictureBox picIcon{this, {.name = "picIcon", .left = 120, .top = 120, .width = 540, .height = 540,
                                     .border = false, .toolTip = "That's *you* :)", .tabStop = false}};
    forms::Image imgIcon{&picIcon, {.name = "imgIcon", .left = 30, .top = 30, .width = 480, .height = 480}};
    forms::Label lblTitle{this, {.name = "lblTitle", .left = 840, .top = 120, .width = 5535, .height = 375,
                                 .useMnemonic = false,
                                 .font = forms::Font{.name = "MS Sans Serif", .size = 12, .bold = true}}};
    forms::Label lblVersion{this, {.name = "lblVersion", .left = 840, .top = 480, .width = 5535, .height = 255,
                                   .useMnemonic = false}};
    forms::Label lblDescription{this, {.name = "lblDescription", .left = 120, .top = 900, .width = 6255,
                                       .height = 3195, .useMnemonic = false, .wordWrap = true}};
    forms::CheckBox chkNeverAgain{this, {.name = "chkNeverAgain", .left = 120, .top = 5220, .width = 3615,
                                         .height = 315, .caption = "&Do not show this window again"}};
    forms::CommandButton cmdCredits{this, {.name = "cmdCredits", .left = 5040, .top = 4260, .width = 1335,
                                           .height = 375, .caption = "&Credits"}};
    forms::CommandButton cdmHelp{this, {.name = "cdmHelp", .left = 5040, .top = 4740, .width = 1335,
                                        .height = 375, .caption = "&Help"}};
    forms::CommandButton cmdOK{this, {.name = "cmdOK", .left = 5040, .top = 5220, .width = 1335, .height = 375,
                                      .caption = "OK", .isDefault = true, .cancel = true}};

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void cmdOK_Click();
    void cmdCredits_Click();
    void cdmHelp_Click();
};
