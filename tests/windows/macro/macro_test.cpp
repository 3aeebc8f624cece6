// The "Unattended Speech" dialog, shown modally as the main window shows it,
// driven from inside its own modal loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/e2e.h"
#include "common/formtest.h"
#include "doubles/doubles.h"
#include "mainwindow/frmMacro.h"
#include "mainwindow/globals.h"
#include "mainwindow/unattended.h"
#include "model/modMain.h"

namespace {

// Shows the dialog as the main window does and runs `drive` once its modal
// loop runs; the dialog must close by itself.
void ShowAndDrive(std::function<void()> drive) {
    formtest::ModalDriver<frmMacro> driver({[&](frmMacro&) { drive(); }});
    ShowUnattendedDialog();
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_FALSE(driver.LeftOpen()) << "the dialog did not close by itself";
}

using formtest::PostKey;

class MacroDialog : public ::testing::Test {
protected:
    doubles::FakeServices fx;
    frmMacro& dlg = forms::Instance<frmMacro>();
    std::vector<std::int32_t> started;

    void SetUp() override {
        modUnattended::gStartUnattended = [this](std::int32_t v) { started.push_back(v); };
        modMain::gHelpFile = "C:\\Vowlark\\Vowlark.hlp";
    }
    void TearDown() override {
        modUnattended::gStartUnattended = nullptr;
        if (dlg.Loaded()) dlg.Unload();
    }
    void TypeAndOk(const std::string& text) {
        ASSERT_TRUE(e2e::SetText(dlg.txtMS.Hwnd(), text));
        ASSERT_TRUE(e2e::Click(dlg.cdmOk.Hwnd()));
    }
};

}  // namespace

TEST_F(MacroDialog, RefusesOutOfRangeThenStartsWithTheRoundedInterval) {
    gSpeechInterval = 1500;  // a stored value below what the dialog accepts
    std::string shown;
    bool openAfterRefusals = false;
    std::string textAfterRefusal;

    ShowAndDrive([&] {
        shown = e2e::GetText(dlg.txtMS.Hwnd());
        TypeAndOk(shown);      // shown, and refused until changed
        TypeAndOk("1999");
        TypeAndOk("30001");
        TypeAndOk("no number");
        openAfterRefusals = dlg.Loaded() && IsWindowVisible(dlg.Hwnd());
        textAfterRefusal = e2e::GetText(dlg.txtMS.Hwnd());
        e2e::SetText(dlg.txtMS.Hwnd(), "2501.5");
        PostKey(dlg.txtMS.Hwnd(), VK_RETURN);  // Enter presses the default button
    });

    EXPECT_EQ(shown, "1500");
    EXPECT_TRUE(openAfterRefusals);
    EXPECT_EQ(textAfterRefusal, "no number");  // left as typed
    std::vector<std::string> low = {"Error: cannot set a speech interval lower than 2000 ms"};
    EXPECT_EQ(fx.prompts.Messages(),
              (std::vector<std::string>{low[0], low[0], "Error: cannot set a speech interval greater than 30000 ms",
                                        low[0]}));
    for (auto& a : fx.prompts.asked) {
        EXPECT_EQ(a.style, unsigned(platform::vbInformation));
        EXPECT_EQ(a.title, "Vowlark");
    }
    EXPECT_EQ(started, std::vector<std::int32_t>{2502});
    EXPECT_FALSE(dlg.Loaded());
}

TEST_F(MacroDialog, CancelAndEscapeChangeNothing) {
    gSpeechInterval = 5000;
    ShowAndDrive([&] {
        e2e::SetText(dlg.txtMS.Hwnd(), "3000");
        e2e::Click(dlg.cmdCancel.Hwnd());
    });
    ShowAndDrive([&] {
        EXPECT_EQ(e2e::GetText(dlg.txtMS.Hwnd()), "5000");  // loaded afresh
        e2e::SetText(dlg.txtMS.Hwnd(), "3000");
        PostKey(dlg.txtMS.Hwnd(), VK_ESCAPE);
    });
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(fx.prompts.asked.empty());
    EXPECT_EQ(gSpeechInterval, 5000);
}

TEST_F(MacroDialog, HelpOpensItsContext) {
    doubles::TempDir app;
    modMain::gAppPath = app.path();
    doubles::HelpFileIn help{modMain::gAppPath};
    ShowAndDrive([&] {
        e2e::Click(dlg.cdmHelp.Hwnd());
        e2e::Click(dlg.cmdCancel.Hwnd());
    });
    ASSERT_EQ(fx.shell.calls.size(), 1u);
    EXPECT_EQ(fx.shell.calls[0].what, "help");
    EXPECT_EQ(fx.shell.calls[0].a, "C:\\Vowlark\\Vowlark.hlp");
    EXPECT_EQ(fx.shell.calls[0].b, "1");  // HELP_CONTEXT
    EXPECT_EQ(fx.shell.calls[0].n, 1u);   // the dialog's context
}

TEST_F(MacroDialog, AFixedDialogWhoseWarningLinesFit) {
    LONG style = 0, exStyle = 0;
    RECT r{};
    std::vector<std::string> clipped;
    ShowAndDrive([&] {
        style = GetWindowLongA(dlg.Hwnd(), GWL_STYLE);
        exStyle = GetWindowLongA(dlg.Hwnd(), GWL_EXSTYLE);
        GetWindowRect(dlg.Hwnd(), &r);
        forms::Label* lines[] = {&dlg.Label1, &dlg.Label2, &dlg.Label3, &dlg.Label4, &dlg.Label5,
                                 &dlg.Label6, &dlg.Label7, &dlg.Label8, &dlg.Label9};
        RECT client{};
        GetClientRect(dlg.Hwnd(), &client);
        for (forms::Label* l : lines) {
            HWND h = l->Hwnd();
            std::string text = l->Caption();
            HDC dc = GetDC(h);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(h, WM_GETFONT, 0, 0)));
            SIZE ext{};
            GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ext);
            SelectObject(dc, old);
            ReleaseDC(h, dc);
            RECT lr{};
            GetWindowRect(h, &lr);
            POINT bottomRight{lr.right, lr.bottom};
            ScreenToClient(dlg.Hwnd(), &bottomRight);
            if (ext.cx > lr.right - lr.left || bottomRight.y > client.bottom || bottomRight.x > client.right)
                clipped.push_back(text);
        }
        e2e::Click(dlg.cmdCancel.Hwnd());
    });
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0);
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(r.right - r.left, forms::ToPixelsX(4560));
    EXPECT_EQ(r.bottom - r.top, forms::ToPixelsY(3375));
    EXPECT_TRUE(clipped.empty()) << "cut off: " << (clipped.empty() ? "" : clipped.front());
}
