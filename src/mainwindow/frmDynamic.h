// The dynamic-variables editor: shows gDynamicVars and lets the user add a
// variable, change a value, delete one or clear them all. Shown modally from
// the main window; nothing is saved.
#pragma once

#include <string>
#include <vector>

#include "model/script.h"
#include "platform/forms/forms.h"

class frmDynamic : public forms::Form {
public:
    frmDynamic();

    forms::Label lblVars{this, {.name = "lblVars", .left = 120, .top = 120, .width = 2415, .height = 255,
                                .caption = "&Variables"}};
    forms::ListBox lstDynamic{this, {.name = "lstDynamic", .left = 120, .top = 360, .width = 3735,
                                     .height = 2775, .sorted = true}};
    forms::CommandButton cdmHelp{this, {.name = "cdmHelp", .left = 3990, .top = 360, .width = 1215,
                                        .height = 375, .caption = "&Help"}};
    forms::CommandButton cmdClear{this, {.name = "cmdClear", .left = 3990, .top = 840, .width = 1215,
                                         .height = 375, .caption = "&Clear All"}};
    forms::CommandButton cmdAdd{this, {.name = "cmdAdd", .left = 3990, .top = 1320, .width = 1215,
                                       .height = 375, .caption = "&Add..."}};
    forms::CommandButton cmdDelete{this, {.name = "cmdDelete", .left = 3990, .top = 1800, .width = 1215,
                                          .height = 375, .caption = "&Delete"}};
    forms::CommandButton cmdEdit{this, {.name = "cmdEdit", .left = 3990, .top = 2280, .width = 1215,
                                        .height = 375, .caption = "&Edit..."}};
    forms::CommandButton cmdOK{this, {.name = "cmdOK", .left = 3990, .top = 2760, .width = 1215, .height = 375,
                                      .caption = "Close", .isDefault = true, .cancel = true}};

protected:
    void Form_Load() override;

private:
    void RefreshList();
    void EditSelected();
    // The variable that the selected line shows; nullptr when none or gone.
    CustVar* SelectedVariable() const;
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdOK_Click();
    void cdmHelp_Click();
    void lstDynamic_DblClick();

    // The name of the variable each list line shows, by the line's ItemData.
    // Finding it again from the line's text would take a name or value holding
    // "=" for another variable.
    std::vector<std::string> mLineNames;
};
