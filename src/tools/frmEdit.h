// The edit box: one line of free text typed into the game window on Enter,
// the texts sent kept in a ring for the arrow keys, optionally glued under
// the game window.
#pragma once

#include <cstdint>

#include "platform/forms/forms.h"
#include "platform/seam.h"

class frmEdit : public forms::Form {
public:
    frmEdit();

    forms::TextBox txtEdit{this, {.name = "txtEdit", .left = 0, .top = 0, .width = 6135, .height = 285,
                                  .backColor = 0xFFFFC0,  // light cyan
                                  .toolTip = "Type the text you wish to pronounce. Use up and down arrows to "
                                             "cycle through previous speech"}};
    // Enter and Esc press these; they sit below the client area, never seen.
    forms::CommandButton cmdOK{this, {.name = "cmdOK", .left = 0, .top = 600, .width = 1215, .height = 375,
                                      .caption = "OK", .isDefault = true, .tabStop = false}};
    forms::CommandButton cmdCancel{this, {.name = "cmdCancel", .left = 1320, .top = 600, .width = 1215,
                                          .height = 375, .caption = "Cancel", .cancel = true, .tabStop = false}};
    forms::Timer tmrMove{this, {.name = "tmrMove", .interval = 100}};

    std::int32_t mLastGameLeft = -1;
    std::int32_t mLastGameBottom = -1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void txtEdit_KeyDown(int& keyCode, int shift);
    void cmdOK_Click();
    void cmdCancel_Click();
    void tmrMove_Timer();
    // Moves the box under the game window when it has moved since last time
    // (always when `force`); false when there is no game window to follow.
    bool GlueToGame(bool force);
};

// Opens the edit box (or brings it forward) owned by `owner`, in the main
// window's order.
void ShowEditBox(platform::WindowHandle owner);
void UnloadEditBox();
