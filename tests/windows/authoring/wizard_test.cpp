// The real wizard window: its steps, captions, defaults, navigation, help and
// Finish over a temporary program folder, with the prompt doubles.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/frmWizard.h"
#include "authoring/hooks.h"
#include "common/formtest.h"
#include "doubles/doubles.h"
#include "mainwindow/integration.h"
#include "model/modMain.h"
#include "platform/forms/forms.h"

namespace sfs = std::filesystem;

namespace {

using formtest::Pump;

class Wizard : public ::testing::Test {
protected:
    void SetUp() override {
        saved = modMain::gAppPath;
        modMain::gAppPath = app.path();
        sfs::create_directories(sfs::path(app.path()) / "wedscripts");
        const sfs::path english = sfs::path(app.path()) / "Wizard" / "English";
        sfs::create_directories(english);
        for (const auto& e : sfs::directory_iterator(std::string(VOWLARK_FIXTURES) + "/wizard"))
            sfs::copy_file(e.path(), english / e.path().filename());
    }
    void TearDown() override {
        if (wiz().Loaded()) wiz().Unload();
        modMain::gAppPath = saved;
    }
    static frmWizard& wiz() { return forms::Instance<frmWizard>(); }
    frmWizard& Open() {
        wiz().Show();
        Pump();
        return wiz();
    }
    void Nav(int index) { formtest::Click(wiz().cmdNav[index]); }
    std::vector<std::string> HelpCalls() {
        std::vector<std::string> v;
        for (const auto& c : fakes.shell.calls)
            if (c.what == "help") v.push_back(c.b + ":" + std::to_string(c.n));
        return v;
    }

    doubles::TempDir app;
    doubles::FakeServices fakes;
    std::string saved;
};

TEST_F(Wizard, OpensOnTheFirstStepWithItsTextsPicturesAndDefaults) {
    frmWizard& w = Open();
    EXPECT_EQ(w.Caption(), "Duzavuz Script Wizard (Step 1 of 5)");
    EXPECT_EQ(w.lblStep[0].Caption().substr(0, 41), "Welcome to the Duzavuz Script Wizard. I w");
    EXPECT_NE(w.lblStep[3].Caption().find(" \"Use emotes\" will put"), std::string::npos);
    EXPECT_EQ(w.lblStep[4].Caption().substr(0, 15), "Congratulations");
    EXPECT_FALSE(w.imgStep[0].GetPicture().Empty());
    EXPECT_GT(w.imgStep[4].GetPicture().WidthPixels(), w.imgStep[3].GetPicture().WidthPixels());
    const char* navCaptions[] = {"Help", "Cancel", "< &Back", "&Next >", "&Finish"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.cmdNav[i].Caption(), navCaptions[i]);
    EXPECT_FALSE(w.cmdNav[2].Enabled());
    EXPECT_TRUE(w.cmdNav[3].Enabled());
    EXPECT_FALSE(w.cmdNav[4].Enabled());
    EXPECT_TRUE(w.cmdNav[1].Cancel());

    for (auto& c : w.chkSection) EXPECT_EQ(c.Value(), forms::vbChecked) << c.Caption();
    EXPECT_EQ(w.chkSection[1].Caption(), "\"Give &Bride Away\" Section");
    EXPECT_EQ(w.chkSection[4].ToolTipText(), "The Duzavuz Master asks the couple to confirm their \"I do\".");
    EXPECT_TRUE(w.optStyle[0].Value());
    EXPECT_EQ(w.optStyle[1].ToolTipText(), "Formal wedding style for official ceremonies");
    EXPECT_EQ(w.chkEmotes.Value(), forms::vbChecked);
    EXPECT_EQ(w.chkVerbous.Value(), forms::vbChecked);
    EXPECT_EQ(w.chkTellGroom.Value(), forms::vbUnchecked);
    EXPECT_EQ(w.chkTellBride.Value(), forms::vbUnchecked);
    EXPECT_EQ(w.txtScriptName.Text(), "");
    EXPECT_EQ(w.chkEdit.Value(), forms::vbUnchecked);

    // One language folder: its button is shown and selected, the other nine stay hidden.
    EXPECT_EQ(w.optLanguage[0].Caption(), "English");
    EXPECT_TRUE(w.optLanguage[0].Visible() && w.optLanguage[0].Enabled() && w.optLanguage[0].Value());
    EXPECT_FALSE(w.optLanguage[1].Visible());
    EXPECT_EQ(w.optLanguage[1].Caption(), "Language");
}

TEST_F(Wizard, OffersTheFirstTenLanguageFoldersAndNoFiles) {
    for (char c = 'A'; c <= 'K'; ++c) sfs::create_directory(sfs::path(app.path()) / "Wizard" / std::string(1, c));
    app.Write("Wizard/readme.txt", "not a language");
    frmWizard& w = Open();
    std::vector<std::string> shown;
    for (auto& b : w.optLanguage)
        if (b.Visible()) shown.push_back(b.Caption());
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "D", "E", "English", "F", "G", "H", "I"}));
    EXPECT_TRUE(w.optLanguage[0].Value());
}

TEST_F(Wizard, NextAndBackShowOneStepAtATimeAndFinishOnlyOnTheLast) {
    frmWizard& w = Open();
    for (int step = 0; step < 5; ++step) {
        if (step > 0) Nav(3);
        EXPECT_EQ(w.Caption(), "Duzavuz Script Wizard (Step " + std::to_string(step + 1) + " of 5)");
        EXPECT_EQ(w.mCurrentStep, step);
        EXPECT_EQ(w.cmdNav[2].Enabled(), step > 0);
        EXPECT_EQ(w.cmdNav[3].Enabled(), step < 4);
        EXPECT_EQ(w.cmdNav[4].Enabled(), step == 4);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(w.fraStep[i].Visible(), i == step) << step << " " << i;
            EXPECT_EQ(w.fraStep[i].Enabled(), i == step) << step << " " << i;
        }
        EXPECT_EQ(w.fraStep[step].Left(), 0);
        // Tab reaches only the current step's controls and the buttons.
        HWND first = GetNextDlgTabItem(w.Hwnd(), nullptr, FALSE);
        HWND h = first;
        for (int n = 0; n < 40 && h; ++n) {
            for (int i = 0; i < 5; ++i)
                if (i != step) {
                    EXPECT_FALSE(IsChild(w.fraStep[i].Hwnd(), h)) << "step " << step;
                }
            h = GetNextDlgTabItem(w.Hwnd(), h, FALSE);
            if (h == first) break;
        }
    }
    Nav(2);
    EXPECT_EQ(w.Caption(), "Duzavuz Script Wizard (Step 4 of 5)");
    EXPECT_FALSE(w.cmdNav[4].Enabled());
    Nav(3);
    EXPECT_TRUE(w.cmdNav[4].Enabled());

    // Cancel closes, and the next opening starts afresh.
    w.chkEmotes.Value(forms::vbUnchecked);
    w.txtScriptName.Text("kept?");
    Nav(1);
    EXPECT_FALSE(w.Loaded());
    Open();
    EXPECT_EQ(w.Caption(), "Duzavuz Script Wizard (Step 1 of 5)");
    EXPECT_EQ(w.chkEmotes.Value(), forms::vbChecked);
    EXPECT_EQ(w.txtScriptName.Text(), "");
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(Wizard, WalkedByItsAccessKeysTheKeyboardKeepsWorkingOnTheLastStep) {
    frmWizard& w = Open();
    w.cmdNav[3].SetFocus();
    for (int step = 0; step < 4; ++step) formtest::Key(GetFocus(), WM_SYSCHAR, 'n', 0x20000000);
    ASSERT_EQ(w.Caption(), "Duzavuz Script Wizard (Step 5 of 5)");
    // "&Next >" had the focus when it was disabled: the focus went on.
    HWND focus = GetFocus();
    ASSERT_TRUE(focus && focus != w.Hwnd() && IsChild(w.Hwnd(), focus));
    EXPECT_TRUE(IsWindowEnabled(focus) && IsWindowVisible(focus));
    formtest::Key(focus, WM_SYSCHAR, 'b', 0x20000000);
    EXPECT_EQ(w.Caption(), "Duzavuz Script Wizard (Step 4 of 5)");
}

TEST_F(Wizard, HelpOpensTheStepsContextAndClosingClosesIt) {
    doubles::HelpFileIn help{modMain::gAppPath};
    frmWizard& w = Open();
    Nav(0);
    Nav(3);
    Nav(3);
    // F1 on the third step, with the focus on one of its controls.
    w.optStyle[1].SetFocus();
    formtest::Key(w.optStyle[1].Hwnd(), WM_KEYDOWN, VK_F1);
    Nav(0);
    EXPECT_EQ(HelpCalls(), (std::vector<std::string>{"1:20", "1:40", "1:40"}));
    w.Unload();
    EXPECT_EQ(HelpCalls().back(), "2:0");

    // Without help, closing leaves other help windows alone.
    fakes.shell.calls.clear();
    Open();
    w.Unload();
    EXPECT_TRUE(HelpCalls().empty());
}

TEST_F(Wizard, FinishWritesTheChosenScriptAndCloses) {
    frmWizard& w = Open();
    for (int i = 3; i < 9; ++i) w.chkSection[i].Value(forms::vbUnchecked);
    w.optStyle[1].Value(true);
    w.chkEmotes.Value(forms::vbUnchecked);
    w.chkVerbous.Value(forms::vbUnchecked);
    for (int i = 0; i < 4; ++i) Nav(3);

    Nav(4);  // no name yet
    EXPECT_EQ(fakes.prompts.Messages(), (std::vector<std::string>{"Error. You must provide a valid script name."}));
    ASSERT_TRUE(w.Loaded());
    EXPECT_EQ(w.Caption(), "Duzavuz Script Wizard (Step 5 of 5)");

    fakes.prompts.asked.clear();
    w.txtScriptName.Text(" Formal ");
    Nav(4);
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(fakes.prompts.Messages(),
              (std::vector<std::string>{
                  "Congratulations! Your wedding script has been correctly generated and written to the disk."}));
    const std::string script = doubles::TempDir::Read(app.Path("wedscripts\\My Scripts\\Formal.txt"));
    EXPECT_EQ(script.substr(0, 45), "@Duzavuz script generated by Vowlark 3.1.0\r\n@");
    EXPECT_NE(script.find("@{def BrideID, 3}\r\n\r\nMost honoured guests.\r\nWho gives this woman?\r\n"
                          "Since the first dawn.\r\n"),
              std::string::npos);
    EXPECT_EQ(script.substr(script.size() - 23), "Since the first dawn.\r\n");
}

TEST_F(Wizard, TheMainWindowsHookShowsTheWizardModal) {
    mainwindow::gHooks.showWizard = nullptr;
    authoring::InstallHooks();
    ASSERT_TRUE(mainwindow::gHooks.showWizard);
    bool shown = false;
    formtest::ModalDriver<frmWizard> drive({[&](frmWizard& w) {
        shown = IsWindowVisible(w.Hwnd()) && w.Caption() == "Duzavuz Script Wizard (Step 1 of 5)";
        formtest::Click(w.cmdNav[1]);
    }});
    mainwindow::gHooks.showWizard();
    EXPECT_FALSE(drive.LeftOpen());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(wiz().Loaded());
}

}  // namespace
