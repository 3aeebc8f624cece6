// The screenshot preview: the picture just captured at its full size and the
// path it will be saved under, shown modally before the file is written. Any
// click closes it.
#pragma once

#include <string>

#include "platform/forms/forms.h"

class frmSSPreview : public forms::Form {
public:
    frmSSPreview();

    // Shows the picture and the file it is to be saved as, modally and without
    // owner; returns when the window has closed.
    void ShowShot(const forms::Picture& picture, const std::string& file);

    forms::CommandButton OKButton;
    forms::Label lblComment;
    forms::PictureBox picScreenShot;

protected:
    void Form_Load() override;
    void Form_Click() override { Unload(); }

private:
    void OKButton_Click() { Unload(); }
    void lblComment_Click() { Unload(); }
    void picScreenShot_Click() { Unload(); }

    // The design's margins around the picture box, frame and title bar
    // included (twips).
    double mBorderWidth = 0;
    double mBorderHeight = 0;
    // What this opening shows.
    forms::Picture mPicture;
    std::string mFile;
};
