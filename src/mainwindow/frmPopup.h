// The pop-up message window: one message of the running script, modal and
// topmost, at the place where the user last left it.
#pragma once

#include <string>

#include "platform/forms/forms.h"

class frmPopup : public forms::Form {
public:
    frmPopup();

    // Opens the window modally with that message and returns when it closed.
    void ShowMessage(const std::string& text);

    forms::Image Image1;
    forms::Label lblMsg;
    forms::CommandButton Command1;
    forms::Label lblNote;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Command1_Click() { Unload(); }

    std::string mText;  // the message of this opening
};
