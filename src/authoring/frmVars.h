// The custom-variables editor: the names of gCustomVars, the selected one's
// value edited in place, Add and Delete; OK writes "VARS.TXT". "groom" and
// "bride" come from the main window's name boxes and stay read-only here.
#pragma once

#include "platform/forms/forms.h"

class frmVars : public forms::Form {
public:
    frmVars();

    forms::Label Label1{this, {.name = "Label1", .left = 120, .top = 120, .width = 2175, .height = 255,
                               .caption = "&Variables"}};
    forms::ListBox lstVars{this, {.name = "lstVars", .left = 120, .top = 360, .width = 2175, .height = 2595}};
    forms::Label Label2{this, {.name = "Label2", .left = 2520, .top = 120, .width = 3015, .height = 255,
                               .caption = "Value"}};
    forms::TextBox txtVal{this, {.name = "txtVal", .left = 2520, .top = 360, .width = 3015, .height = 315}};
    forms::CommandButton cmdNew{this, {.name = "cmdNew", .left = 2520, .top = 840, .width = 1455, .height = 375,
                                       .caption = "&Add Variable"}};
    forms::CommandButton cdmHelp{this, {.name = "cdmHelp", .left = 4080, .top = 840, .width = 1455,
                                        .height = 375, .caption = "&Help"}};
    forms::CommandButton cmdDelete{this, {.name = "cmdDelete", .left = 2520, .top = 1320, .width = 1455,
                                          .height = 375, .caption = "&Delete Variable"}};
    forms::CommandButton cmdOK{this, {.name = "cmdOK", .left = 4080, .top = 1320, .width = 1455, .height = 375,
                                      .caption = "OK", .isDefault = true}};

protected:
    void Form_Load() override;

private:
    void lstVars_Click();
    void txtVal_Change();
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cdmHelp_Click();
};
