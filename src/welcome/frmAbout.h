// The about box: title, version, the version comments, the links to the home
// page and to the comments address, and the way to the tip of the day, the
// credits and the help file.
#pragma once

#include <string>

#include "platform/forms/forms.h"

// The credit line and the request for comments above the mail address.
std::string AboutDescriptionText();

class frmAbout : public forms::Form {
public:
    frmAbout();

    // The two addresses the build was made with.
    static const std::string& WebsiteAddress();
    static const std::string& MailAddress();

    forms::PictureBox picIcon{this, {.name = "picIcon", .left = 120, .top = 120, .width = 540, .height = 540,
                                     .border = false, .toolTip = "That's *you* :)", .tabStop = false}};
    forms::Image imgIcon{&picIcon, {.name = "imgIcon", .left = 30, .top = 30, .width = 480, .height = 480}};
    forms::Label lblTitle{this, {.name = "lblTitle", .left = 840, .top = 120, .width = 4815, .height = 375,
                                 .useMnemonic = false,
                                 .font = forms::Font{.name = "MS Sans Serif", .size = 12, .bold = true}}};
    forms::Label lblVersion{this, {.name = "lblVersion", .left = 840, .top = 480, .width = 4815, .height = 255,
                                   .useMnemonic = false}};
    forms::Label lblDescription{this, {.name = "lblDescription", .left = 840, .top = 840, .width = 4815,
                                       .height = 855, .useMnemonic = false, .wordWrap = true}};
    forms::Label lblEmail{this, {.name = "lblEmail", .left = 840, .top = 1740, .width = 4815, .height = 255,
                                 .foreColor = forms::vbBlue, .useMnemonic = false, .handPointer = true,
                                 .toolTip = "Send an email message to the author",
                                 .font = forms::Font{.underline = true}}};
    // Etched: a grey line over a white one.
    forms::ControlArray<forms::Line> Line1{this, 2, [](int k) {
        return forms::Line::Args{.name = "Line1", .x1 = 120, .y1 = 2100.0 + 15 * k, .x2 = 5655, .y2 = 2100.0 + 15 * k,
                                 .borderColor = k == 0 ? forms::vb3DShadow : forms::vb3DHighlight};
    }};
    forms::Label lblDisclaimer{this, {.name = "lblDisclaimer", .left = 120, .top = 2280, .width = 3975,
                                      .height = 975, .useMnemonic = false, .wordWrap = true}};
    forms::Label lblLink{this, {.name = "lblLink", .left = 120, .top = 3360, .width = 3975, .height = 255,
                                .caption = "Check for updated versions and news on:", .useMnemonic = false}};
    forms::Label lblWebsite{this, {.name = "lblWebsite", .left = 120, .top = 3660, .width = 3975, .height = 255,
                                   .foreColor = forms::vbBlue, .useMnemonic = false, .handPointer = true,
                                   .toolTip = "Browse the Vowlark home page",
                                   .font = forms::Font{.underline = true}}};
    forms::CommandButton cdmTip{this, {.name = "cdmTip", .left = 4320, .top = 2280, .width = 1335, .height = 375,
                                       .caption = "&Tip Of The Day"}};
    forms::CommandButton cmdCredits{this, {.name = "cmdCredits", .left = 4320, .top = 2760, .width = 1335,
                                           .height = 375, .caption = "&Credits"}};
    forms::CommandButton cdmHelp{this, {.name = "cdmHelp", .left = 4320, .top = 3240, .width = 1335,
                                        .height = 375, .caption = "&Help"}};
    forms::CommandButton cmdOK{this, {.name = "cmdOK", .left = 4320, .top = 3720, .width = 1335, .height = 375,
                                      .caption = "OK", .isDefault = true, .cancel = true}};

protected:
    void Form_Load() override;

private:
    void lblEmail_Click();
    void lblWebsite_Click();
    void cdmTip_Click();
    void cmdCredits_Click();
    void cdmHelp_Click();
    void cmdOK_Click();
};
