// The Duzavuz Script Wizard: five steps that collect the language, the
// sections, the style, the add-ons and the name of a new script, which Finish
// then writes from the section templates.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

class frmWizard : public forms::Form {
public:
    frmWizard();

    static constexpr int kSteps = 5;

    forms::ControlArray<forms::Frame> fraStep{this, kSteps, [](int i) {
        return forms::Frame::Args{.name = "fraStep", .left = i == 0 ? 0.0 : -10000.0, .top = 0, .width = 7155,
                                  .height = 4425, .border = false, .visible = i == 0, .enabled = i == 0};
    }};
    forms::ControlArray<forms::Image> imgStep{fraStep.Containers(), [](int i) {
        const bool last = i == kSteps - 1;
        return forms::Image::Args{.name = "imgStep", .left = 120, .top = 120, .width = last ? 2430.0 : 1575.0,
                                  .height = last ? 3075.0 : 2055.0, .stretch = true};
    }};
    forms::ControlArray<forms::Label> lblStep{fraStep.Containers(), [](int i) {
        const bool last = i == kSteps - 1;
        return forms::Label::Args{.name = "lblStep", .left = last ? 2820.0 : 1920.0, .top = 120,
                                  .width = last ? 4215.0 : 5115.0, .height = last ? 3360.0 : 2160.0,
                                  .foreColor = forms::vbWindowText, .backColor = forms::vbWindowBackground};
    }};
    // Step 1: one button per language folder, shown by the load.
    forms::ControlArray<forms::OptionButton> optLanguage{&fraStep[0], 10, [](int i) {
        return forms::OptionButton::Args{.name = "optLanguage", .left = i < 5 ? 240.0 : 3480.0,
                                         .top = 2400.0 + 360 * (i % 5), .width = 2415, .height = 255,
                                         .caption = "Language", .value = i == 0, .visible = false,
                                         .enabled = false};
    }};
    // Step 2: the sections, in the order the script holds them.
    forms::ControlArray<forms::CheckBox> chkSection{&fraStep[1], 9, [](int i) { return SectionArgs(i); }};
    // Step 3.
    forms::ControlArray<forms::OptionButton> optStyle{&fraStep[2], 2, [](int i) {
        return forms::OptionButton::Args{
            .name = "optStyle", .left = 240, .top = i == 0 ? 2520.0 : 2880.0, .width = 2415, .height = 255,
            .caption = i == 0 ? "&Standard Style" : "&Formal Style", .value = i == 0,
            .toolTip = i == 0 ? "Standard wedding style" : "Formal wedding style for official ceremonies",
            .tag = i == 0 ? "Standard" : "Formal"};
    }};
    // Step 4.
    forms::CheckBox chkEmotes{&fraStep[3], AddOn("chkEmotes", 3000, "&Include emotes", forms::vbChecked,
                                                 "Include periodic emotes between sections")};
    forms::CheckBox chkVerbous{&fraStep[3], AddOn("chkVerbous", 3360, "&Verbous comment mode", forms::vbChecked,
                                                  "Generates verbous comments in the script file.")};
    forms::CheckBox chkTellGroom{
        &fraStep[3], AddOn("chkTellGroom", 3720, "Suggest replies to the &Groom", forms::vbUnchecked,
                           "Uses party messages in the script to automatically suggest the groom the correct "
                           "answers.")};
    forms::CheckBox chkTellBride{
        &fraStep[3], AddOn("chkTellBride", 4080, "Suggest replies to the &Bride", forms::vbUnchecked,
                           "Uses party messages in the script to automatically suggest the bride the correct "
                           "answers.")};
    // Step 5.
    forms::Label lblScriptName{&fraStep[4], {.name = "lblScriptName", .left = 240, .top = 3630, .width = 1035,
                                             .height = 255, .caption = "&Script Name:"}};
    forms::TextBox txtScriptName{&fraStep[4], {.name = "txtScriptName", .left = 1320, .top = 3600, .width = 2535,
                                               .height = 285, .toolTip = "Enter the script name here"}};
    forms::CheckBox chkEdit{&fraStep[4], {.name = "chkEdit", .left = 4800, .top = 3615, .width = 2235,
                                          .height = 255, .caption = "&Edit Generated Script",
                                          .toolTip = "Click here to automatically edit your generated script "
                                                     "after you are done."}};

    forms::PictureBox picNav{this, {.name = "picNav", .left = 0, .top = 4425, .width = 7155, .height = 555,
                                    .border = false}};
    // An etched line: shadow over highlight.
    forms::Line linNavShadow{&picNav, {.name = "linNavShadow", .x1 = 108, .y1 = 30, .x2 = 7012, .y2 = 30,
                                       .borderColor = forms::vb3DShadow}};
    forms::Line linNavLight{&picNav, {.name = "linNavLight", .x1 = 108, .y1 = 45, .x2 = 7012, .y2 = 45,
                                      .borderColor = forms::vb3DHighlight}};
    forms::ControlArray<forms::CommandButton> cmdNav{&picNav, 5, [](int i) {
        static constexpr double kLeft[] = {108, 2250, 3435, 4545, 5910};
        static constexpr const char* kCaption[] = {"Help", "Cancel", "< &Back", "&Next >", "&Finish"};
        return forms::CommandButton::Args{.name = "cmdNav", .left = kLeft[i], .top = 120, .width = 1092,
                                          .height = 312, .caption = kCaption[i], .cancel = i == 1};
    }};

    std::int16_t mCurrentStep = 0;
    bool mFinishAllowed = false;
    bool mHelpShown = false;

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;

private:
    static forms::CheckBox::Args SectionArgs(int i);
    static forms::CheckBox::Args AddOn(const char* name, double top, const char* caption, int value,
                                       const char* toolTip) {
        return {.name = name, .left = 240, .top = top, .width = 3135, .height = 255, .caption = caption,
                .value = value, .toolTip = toolTip};
    }
    void ShowStep(int newStep);
    void UpdateStepCaption(int step);
    void UpdateNavButtons(int step);
    void cmdNav_Click(int index);
    void Finish();
};
