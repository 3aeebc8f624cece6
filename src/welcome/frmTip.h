// The start-up tip window: the program's first window. Its load refuses a
// second running copy, decides whether tips are shown at all, and its first
// close hands over to the main window.
#pragma once

#include <cstdint>
#include <random>

#include "platform/forms/forms.h"
#include "welcome/tips.h"

class frmTip : public forms::Form {
public:
    frmTip();

    // Fills the tips from the file and shows a random one; false when the
    // name is empty or the file does not exist.
    bool LoadTips(const std::string& fileName);
    void DisplayCurrentTip();

    const welcome::TipBook& Tips() const { return mTips; }

    forms::CommandButton cmdOK{this, {.name = "cmdOK", .left = 5640, .top = 120, .width = 1335, .height = 375,
                                      .caption = "OK", .isDefault = true, .cancel = true}};
    forms::CommandButton cmdNextTip{this, {.name = "cmdNextTip", .left = 5640, .top = 600, .width = 1335,
                                           .height = 375, .caption = "&Next Tip"}};
    forms::CommandButton cmdAbout{this, {.name = "cmdAbout", .left = 5640, .top = 1080, .width = 1335,
                                         .height = 375, .caption = "&About Vowlark"}};
    forms::CommandButton cdmHelp{this, {.name = "cdmHelp", .left = 5640, .top = 1560, .width = 1335,
                                        .height = 375, .caption = "&Help"}};
    forms::PictureBox Picture1{this, {.name = "Picture1", .left = 120, .top = 120, .width = 5355, .height = 2835,
                                      .backColor = forms::vbWhite, .border = true, .tabStop = false}};
    forms::Image imgTip{&Picture1, {.name = "imgTip", .left = 120, .top = 120, .width = 480, .height = 480}};
    forms::Label Label1{&Picture1, {.name = "Label1", .left = 720, .top = 180, .width = 4335, .height = 375,
                                    .caption = "Did you know...", .backColor = forms::vbWhite,
                                    .font = forms::Font{.name = "MS Sans Serif", .size = 12, .bold = true}}};
    forms::Label lblTipText{&Picture1, {.name = "lblTipText", .left = 720, .top = 660, .width = 4455,
                                        .height = 2055, .backColor = forms::vbWhite, .useMnemonic = false,
                                        .wordWrap = true}};
    forms::CheckBox chkLoadTipsAtStartup{this, {.name = "chkLoadTipsAtStartup", .left = 120, .top = 3060,
                                                .width = 3255, .height = 315, .caption = "&Show Tips at Startup"}};
    forms::Line Line1{this, {.name = "Line1", .x1 = 120, .y1 = 3480, .x2 = 6975, .y2 = 3480,
                             .borderColor = forms::vb3DShadow}};
    forms::Line Line2{this, {.name = "Line2", .x1 = 120, .y1 = 3495, .x2 = 6975, .y2 = 3495,
                             .borderColor = forms::vb3DHighlight}};
    forms::Label lblAppName{this, {.name = "lblAppName", .left = 120, .top = 3600, .width = 6855, .height = 255,
                                   .useMnemonic = false}};
    forms::Label Label2{this, {.name = "Label2", .left = 120, .top = 3900, .width = 6855, .height = 255,
                               .caption = "Written and cared for by the Vowlark team", .useMnemonic = false}};
    forms::Label Label3{this, {.name = "Label3", .left = 120, .top = 4200, .width = 6855, .height = 255,
                               .caption = "Please check the about box for additional release notes",
                               .useMnemonic = false}};

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void DoNextTip(std::int16_t step);
    void cmdNextTip_Click();
    void cmdOK_Click();
    void cmdAbout_Click();
    void cdmHelp_Click();
    void chkLoadTipsAtStartup_Click();

    std::mt19937 mRandom;
    welcome::TipBook mTips;
    // The program is ending from inside the load (a second copy): no hand-over.
    bool mEnding = false;
};
