// The paragraph index window: the index rows of the loaded script; Goto or a
// double click moves the main window's list to the paragraph. Closing it by
// the user only hides it.
#pragma once

#include "platform/forms/forms.h"

class frmIndex : public forms::Form {
public:
    frmIndex();

    // Moves the main list to the selected paragraph; nothing without a selection.
    void SelectIndex();

    forms::Label lblIndex;
    forms::ListBox lstIndex;
    forms::CommandButton cmdGoto;
    forms::CommandButton cdmHelp;
    forms::Timer MoveTimer;

protected:
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void MoveTimer_Timer();
};
