// "Import EF Journal": turns the lines one character spoke in a saved game
// journal into a script in "My Scripts".
#pragma once

#include <string>

#include "platform/forms/forms.h"

class frmJournal : public forms::Form {
public:
    frmJournal();

    forms::Label lblCharacter{this, {.name = "lblCharacter", .left = 120, .top = 120, .width = 3855, .height = 255,
                                     .caption = "&Character Name"}};
    forms::TextBox txtCharName{this, {.name = "txtCharName", .left = 120, .top = 360, .width = 3855, .height = 285}};
    forms::Label lblScript{this, {.name = "lblScript", .left = 120, .top = 840, .width = 3855, .height = 255,
                                  .caption = "Script &Name (no extension)"}};
    forms::TextBox txtScriptName{this,
                                 {.name = "txtScriptName", .left = 120, .top = 1080, .width = 3855, .height = 285}};
    forms::CommandButton OKButton{this, {.name = "OKButton", .left = 4680, .top = 120, .width = 1215, .height = 375,
                                         .caption = "OK", .isDefault = true, .enabled = false}};
    forms::CommandButton CancelButton{this, {.name = "CancelButton", .left = 4680, .top = 600, .width = 1215,
                                             .height = 375, .caption = "Cancel", .cancel = true}};
    forms::CommandButton cmdStop{this, {.name = "cmdStop", .left = 4680, .top = 1080, .width = 1215, .height = 375,
                                        .caption = "&Stop", .visible = false}};
    forms::CommandButton cdmHelp{this, {.name = "cdmHelp", .left = 4680, .top = 1560, .width = 1215, .height = 375,
                                        .caption = "&Help"}};
    forms::StatusBar StatusBar{this, {.name = "StatusBar"}};

    // Full path of the journal; the script browser sets it before showing the window.
    std::string mJournalFile;
    bool mStopRequested = false;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void UpdateOKButton();
    void cdmHelp_Click();
    void CancelButton_Click();
    void cmdStop_Click();
    void OKButton_Click();
    void LockBoxes(bool on);
    static bool Importing();

    bool mCloseWhenDone = false;
};
