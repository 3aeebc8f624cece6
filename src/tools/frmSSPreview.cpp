#include "tools/frmSSPreview.h"

frmSSPreview::frmSSPreview()
    : Form({.name = "frmSSPreview",
            .clientWidth = 10590,
            .clientHeight = 7965,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .helpContextID = 9}),
      OKButton(this, {.name = "OKButton", .left = 120, .top = 120, .width = 1215, .height = 375, .caption = "Close",
                      .isDefault = true, .cancel = true}),
      // A path may hold "&": it shows as itself.
      lblComment(this, {.name = "lblComment", .left = 1440, .top = 120, .width = 9015, .height = 375,
                        .useMnemonic = false, .wordWrap = false}),
      picScreenShot(this, {.name = "picScreenShot", .left = 120, .top = 600, .width = 10335, .height = 7215,
                           .scaleMode = forms::vbPixels, .autoSize = true}) {
    OKButton.onClick = [this] { OKButton_Click(); };
    lblComment.onClick = [this] { lblComment_Click(); };
    picScreenShot.onClick = [this] { picScreenShot_Click(); };
}

void frmSSPreview::ShowShot(const forms::Picture& picture, const std::string& file) {
    mPicture = picture;
    mFile = file;
    Show(forms::vbModal, static_cast<HWND>(nullptr));
    // The capture is not held once the window is closed.
    mPicture = {};
}

void frmSSPreview::Form_Load() {
    mBorderWidth = Width() - picScreenShot.Width();
    mBorderHeight = Height() - picScreenShot.Height();
    picScreenShot.SetPicture(mPicture);
    lblComment.Caption(mFile);
    Width(picScreenShot.Width() + mBorderWidth);
    Height(picScreenShot.Height() + mBorderHeight);
    Caption("Vowlark Screenshot - Press Close or click anywhere in the window to exit");
}
