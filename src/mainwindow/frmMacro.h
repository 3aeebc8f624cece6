// "Unattended Speech": asks for the default pause between lines and starts
// unattended speech through modUnattended::gStartUnattended.
#pragma once

#include "platform/forms/forms.h"

class frmMacro : public forms::Form {
public:
    frmMacro();

    forms::Label Label1{this, {.name = "Label1", .left = 120, .top = 165, .width = 1695, .height = 255,
                               .caption = "&Speech Interval [ms]"}};
    forms::TextBox txtMS{this, {.name = "txtMS", .left = 1860, .top = 120, .width = 1215, .height = 285}};
    forms::CommandButton cdmOk{this, {.name = "cdmOk", .left = 120, .top = 570, .width = 1215, .height = 375,
                                      .caption = "OK", .isDefault = true}};
    forms::CommandButton cmdCancel{this, {.name = "cmdCancel", .left = 1620, .top = 570, .width = 1215,
                                          .height = 375, .caption = "Cancel", .cancel = true}};
    forms::CommandButton cdmHelp{this, {.name = "cdmHelp", .left = 3120, .top = 570, .width = 1215,
                                        .height = 375, .caption = "&Help"}};
    // The warning, one line per label.
    forms::Label Label2{this, Line("Label2", 0, "Warning! Unattended macroing is considered")};
    forms::Label Label3{this, Line("Label3", 1, "unacceptable and bannable in Emberfell. This option")};
    forms::Label Label4{this, Line("Label4", 2, "allows you to pronounce an unattended speech without")};
    forms::Label Label5{this, Line("Label5", 3, "actually having to be present at the keyboard.")};
    forms::Label Label6{this, Line("Label6", 4, "The decision whether to keep watching at the screen or")};
    forms::Label Label7{this, Line("Label7", 5, "not while using this feature is ultimately up to you.")};
    forms::Label Label8{this, Line("Label8", 6, "The author will not be considered responsible for any")};
    forms::Label Label9{this, Line("Label9", 7, "consequence coming from misuse of this option.")};

protected:
    void Form_Load() override;

private:
    static forms::Label::Args Line(const char* name, int row, const char* caption) {
        return {.name = name, .left = 120, .top = 1080 + 210.0 * row, .width = 4275, .height = 210,
                .caption = caption, .wordWrap = false};
    }
    void cdmOk_Click();
    void cmdCancel_Click();
    void cdmHelp_Click();
};

// Shows the dialog modally (the main window applies its window rule around it).
void ShowUnattendedDialog();
