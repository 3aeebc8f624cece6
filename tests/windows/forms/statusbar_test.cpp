// A status bar given texts faster than anyone reads them: it always holds the
// latest, and the window shows it once the repaint interval has passed.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "common/formtest.h"
#include "platform/forms/forms.h"

namespace {

class frmProgress : public forms::Form {
public:
    frmProgress() : Form({.name = "frmProgress", .caption = "Progress", .width = 4800, .height = 1800}) {}
    forms::StatusBar stsBar{this, {.name = "stsBar", .text = "ready"}};
};

std::string Shown(const forms::StatusBar& bar) {
    char buf[256] = {};
    SendMessageA(bar.Hwnd(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buf));
    return buf;
}

TEST(FormsStatusBar, RapidTextsReachTheWindowAtTheRepaintIntervalAndTheLastOneStays) {
    frmProgress& f = forms::Instance<frmProgress>();
    f.Show();
    formtest::Pump();
    EXPECT_EQ(Shown(f.stsBar), "ready");
    formtest::PumpFor(60);
    f.stsBar.SimpleText("row 20");
    EXPECT_EQ(Shown(f.stsBar), "row 20");  // the first after a quiet spell shows at once
    for (int i = 40; i <= 2000; i += 20) f.stsBar.SimpleText("row " + std::to_string(i));
    EXPECT_EQ(f.stsBar.SimpleText(), "row 2000");
    EXPECT_EQ(Shown(f.stsBar), "row 20");
    EXPECT_TRUE(formtest::PumpUntil([&] { return Shown(f.stsBar) == "row 2000"; }, 500));
    f.Unload();
}

}  // namespace
