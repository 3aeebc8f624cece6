// The real tip and welcome windows, driven through their controls, with the
// prompts, settings and shell answered by doubles.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/formtest.h"
#include "doubles/doubles.h"
#include "welcome/closing.h"
#include "model/modMain.h"
#include "mainwindow/integration.h"
#include "platform/forms/forms.h"
#include "welcome/frmIntro.h"
#include "welcome/frmTip.h"
#include "welcome/single_instance.h"
#include "welcome/tips.h"
#include "welcome/welcome.h"

namespace {

const std::vector<std::string> kTips = {"First tip", "  Second tip, indented", "Third tip"};

using formtest::Click;
using formtest::Pump;
using welcometest::CloseBy;
using welcometest::CloseWith;
using welcometest::Name;

class WelcomeWindows : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("vowlark_welcome_" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(dir_);
        WriteTips(kTips);
        savedPath_ = modMain::gAppPath;
        modMain::gAppPath = dir_.string();
        gMainFormShown = false;
        welcome::gShowMainWindow = [this] { ++mainShown; };
        welcome::gShowAboutBox = [this] { ++aboutShown; };
        welcome::gShowCredits = [this] { ++creditsShown; };
        savedEnd_ = mainwindow::gHooks.endProgram;
        mainwindow::gHooks.endProgram = [this](int code) {
            ++ended;
            endCode = code;
        };
    }
    void TearDown() override {
        welcome::gShowMainWindow = nullptr;
        for (forms::Form* f : {static_cast<forms::Form*>(&forms::Instance<frmTip>()),
                               static_cast<forms::Form*>(&forms::Instance<frmIntro>())})
            if (f->Loaded()) f->Unload();
        // The real program, started by other tests, must not take this
        // process for a running copy.
        welcome::ReleaseInstanceMark();
        welcome::gShowAboutBox = nullptr;
        welcome::gShowCredits = nullptr;
        mainwindow::gHooks.endProgram = savedEnd_;
        modMain::gAppPath = savedPath_;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void WriteTips(const std::vector<std::string>& lines) {
        std::ofstream out(dir_ / "TIPOFDAY.TXT", std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }
    void RemoveTips() { std::filesystem::remove(dir_ / "TIPOFDAY.TXT"); }

    // The tip window as the program starts it: loaded, then shown unless its
    // load closed it.
    frmTip& StartTip() {
        frmTip& tip = forms::Instance<frmTip>();
        tip.Load();
        if (tip.Loaded()) tip.Show();
        Pump();
        return tip;
    }

    std::vector<std::string> ShowTipsWrites() const {
        std::vector<std::string> v;
        for (const auto& [app, section, key, value] : fakes.settings.writes)
            if (section == "Options" && key == "Show Tips at Startup") v.push_back(app + ":" + value);
        return v;
    }

    doubles::FakeServices fakes;
    int mainShown = 0, aboutShown = 0, creditsShown = 0, ended = 0, endCode = -1;

private:
    std::filesystem::path dir_;
    std::string savedPath_;
    std::function<void(int)> savedEnd_;
};

int TipIndex(const std::string& shown) {
    for (size_t i = 0; i < kTips.size(); ++i)
        if (kTips[i] == shown) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------
// Tip window

TEST_F(WelcomeWindows, TipFirstRunShowsARandomTipAndStoresTheCheckedBox) {
    frmTip& tip = StartTip();
    ASSERT_TRUE(tip.Loaded());
    EXPECT_TRUE(tip.Visible());
    EXPECT_EQ(tip.Caption(), "Vowlark - Tip of the Day");
    EXPECT_EQ(tip.chkLoadTipsAtStartup.Value(), forms::vbChecked);
    EXPECT_EQ(ShowTipsWrites(), std::vector<std::string>{"Vowlark:1"});
    EXPECT_EQ(tip.lblAppName.Caption(), "Vowlark version 3.1.0");
    EXPECT_TRUE(tip.cmdAbout.Visible());
    EXPECT_GE(TipIndex(tip.lblTipText.Caption()), 0) << tip.lblTipText.Caption();
    EXPECT_EQ(mainShown, 0);
    EXPECT_FALSE(gMainFormShown);
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(WelcomeWindows, TipNextStepsThroughTheFileInOrderAndWraps) {
    frmTip& tip = StartTip();
    int at = TipIndex(tip.lblTipText.Caption());
    ASSERT_GE(at, 0);
    for (int i = 0; i < 4; ++i) {
        Click(tip.cmdNextTip);
        at = (at + 1) % 3;
        EXPECT_EQ(tip.lblTipText.Caption(), kTips[at]) << "step " << i;
    }
}

TEST_F(WelcomeWindows, TipsOffAtStartUpHandOverWithoutShowingTheWindow) {
    for (const char* stored : {"0", "abc", "0.4"}) {
        SCOPED_TRACE(stored);
        gMainFormShown = false;
        mainShown = 0;
        fakes.settings.writes.clear();
        fakes.settings.Set("Options", "Show Tips at Startup", stored);
        frmTip& tip = StartTip();
        EXPECT_FALSE(tip.Loaded());
        EXPECT_EQ(mainShown, 1);
        EXPECT_TRUE(gMainFormShown);
        EXPECT_TRUE(fakes.settings.writes.empty());
    }
}

TEST_F(WelcomeWindows, TipEveryWayOfClosingHandsOverOnce) {
    for (CloseBy how : {CloseBy::OK, CloseBy::Esc, CloseBy::Enter, CloseBy::CloseBox}) {
        SCOPED_TRACE(Name(how));
        gMainFormShown = false;
        mainShown = 0;
        frmTip& tip = StartTip();
        ASSERT_TRUE(tip.Visible());
        CloseWith(tip, tip.cmdOK, tip.chkLoadTipsAtStartup, how);
        EXPECT_FALSE(tip.Loaded());
        EXPECT_EQ(mainShown, 1);
        EXPECT_TRUE(gMainFormShown);

        // Opened again later: closing it shows nothing more.
        StartTip();
        CloseWith(tip, tip.cmdOK, tip.chkLoadTipsAtStartup, how);
        EXPECT_FALSE(tip.Loaded());
        EXPECT_EQ(mainShown, 1);
        EXPECT_TRUE(gMainFormShown);
    }
}

TEST_F(WelcomeWindows, TipOpenedAfterHandOverShowsTipsWhateverTheSetting) {
    gMainFormShown = true;
    fakes.settings.Set("Options", "Show Tips at Startup", "0");
    frmTip& tip = forms::Instance<frmTip>();
    const size_t before = tip.Tips().Tips().size();
    StartTip();
    ASSERT_TRUE(tip.Visible());
    EXPECT_EQ(tip.chkLoadTipsAtStartup.Value(), forms::vbUnchecked);
    EXPECT_FALSE(tip.cmdAbout.Visible());
    EXPECT_TRUE(fakes.settings.writes.empty());
    EXPECT_GE(TipIndex(tip.lblTipText.Caption()), 0);
    // Each opening appends the file once more.
    EXPECT_EQ(tip.Tips().Tips().size(), before + kTips.size());
}

TEST_F(WelcomeWindows, TipOpenedModallyReturnsWhenClosed) {
    gMainFormShown = true;
    frmTip& tip = forms::Instance<frmTip>();
    // Presses OK from inside the modal loop, once the window is up.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        frmTip& t = forms::Instance<frmTip>();
        if (t.Visible()) PostMessageA(t.cmdOK.Hwnd(), BM_CLICK, 0, 0);
    });
    tip.Show(forms::vbModal);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(tip.Loaded());
    EXPECT_EQ(mainShown, 0);
    EXPECT_TRUE(gMainFormShown);
}

TEST_F(WelcomeWindows, TipCheckBoxWritesTheSettingAtOnce) {
    frmTip& tip = StartTip();
    fakes.settings.writes.clear();
    Click(tip.chkLoadTipsAtStartup);
    EXPECT_EQ(tip.chkLoadTipsAtStartup.Value(), forms::vbUnchecked);
    Click(tip.chkLoadTipsAtStartup);
    EXPECT_EQ(ShowTipsWrites(), (std::vector<std::string>{"Vowlark:0", "Vowlark:1"}));
}

TEST_F(WelcomeWindows, TipFileMissingOrEmpty) {
    RemoveTips();
    frmTip& tip = StartTip();
    EXPECT_EQ(tip.lblTipText.Caption(),
              "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT "
              "using NotePad with 1 tip per line. Then place it in the same directory as the application. ");
    tip.Unload();

    WriteTips({});
    StartTip();
    EXPECT_NE(tip.lblTipText.Caption(), welcome::TipFileNotFoundText());
}

TEST_F(WelcomeWindows, TipHelpOpensTheContentsAndAboutOpensTheAboutBox) {
    doubles::HelpFileIn help{modMain::gAppPath};
    frmTip& tip = StartTip();
    Click(tip.cdmHelp);
    ASSERT_EQ(fakes.shell.calls.size(), 1u);
    EXPECT_EQ(fakes.shell.calls[0].what, "help");
    EXPECT_EQ(fakes.shell.calls[0].b, std::to_string(HELP_CONTENTS));
    EXPECT_EQ(fakes.shell.calls[0].n, 0u);
    Click(tip.cmdAbout);
    EXPECT_EQ(aboutShown, 1);
    EXPECT_TRUE(tip.Visible());
}

TEST_F(WelcomeWindows, TipSecondCopyIsRefusedAndEndsTheProgram) {
    // Play the first copy: the mark held by someone else.
    welcome::ReleaseInstanceMark();
    HANDLE other = CreateMutexA(nullptr, FALSE, welcome::kInstanceMarkName);
    ASSERT_NE(other, nullptr);
    frmTip& tip = forms::Instance<frmTip>();
    tip.Load();
    CloseHandle(other);

    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_EQ(fakes.prompts.asked[0].text, "You cannot run two instances of Vowlark at a same time");
    EXPECT_EQ(fakes.prompts.asked[0].style, platform::vbOKOnly | platform::vbInformation);
    EXPECT_EQ(fakes.prompts.asked[0].title, "Vowlark");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endCode, 0);
    EXPECT_FALSE(tip.Visible());
    EXPECT_TRUE(fakes.settings.writes.empty());
    if (tip.Loaded()) tip.Unload();
    EXPECT_EQ(mainShown, 0);
    EXPECT_FALSE(gMainFormShown);

    // With the other copy gone, the next start takes the mark again.
    fakes.prompts.asked.clear();
    StartTip();
    EXPECT_TRUE(tip.Visible());
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

// ---------------------------------------------------------------------------
// Welcome window

TEST_F(WelcomeWindows, IntroShowsTitleVersionAndTheWelcomeText) {
    frmIntro& intro = forms::Instance<frmIntro>();
    intro.Show();
    Pump();
    EXPECT_EQ(intro.Caption(), "Vowlark release notes");
    EXPECT_EQ(intro.lblTitle.Caption(), "Vowlark");
    EXPECT_EQ(intro.lblVersion.Caption(), "Version 3.1.0");
    EXPECT_EQ(intro.chkNeverAgain.Value(), forms::vbUnchecked);

    const std::string text = intro.lblDescription.Caption();
    const std::string head = "Welcome to Vowlark 3.1.0\r\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::string tail =
        "\r\n\r\nPlease refer to the included readme.wri file or the release notes in the online help for full "
        "information about this version.\r\n\r\n"
        "For any suggestions, comments, or bugs, please feel free to contact me. You will find all contact "
        "info in the About dialog box.\r\nThank you.\r\n\r\n";
    const size_t at = text.find(tail);
    ASSERT_NE(at, std::string::npos);
    const std::string paragraph = text.substr(head.size(), at - head.size());
    EXPECT_EQ(paragraph.find("\r\n"), std::string::npos);
    size_t titles = 0;
    for (size_t p = paragraph.find("Vowlark"); p != std::string::npos; p = paragraph.find("Vowlark", p + 1))
        ++titles;
    EXPECT_EQ(titles, 2u);
    EXPECT_FALSE(text.substr(at + tail.size()).empty());  // the signature
}

TEST_F(WelcomeWindows, IntroStoresTheVersionOnlyWhenTicked) {
    frmIntro& intro = forms::Instance<frmIntro>();
    for (CloseBy how : {CloseBy::OK, CloseBy::Esc, CloseBy::Enter, CloseBy::CloseBox}) {
        for (bool ticked : {false, true}) {
            SCOPED_TRACE(std::string(Name(how)) + (ticked ? ", ticked" : ", unticked"));
            fakes.settings.writes.clear();
            intro.Show();
            Pump();
            ASSERT_EQ(intro.chkNeverAgain.Value(), forms::vbUnchecked);
            if (ticked) Click(intro.chkNeverAgain);
            CloseWith(intro, intro.cmdOK, intro.chkNeverAgain, how);
            EXPECT_FALSE(intro.Loaded());
            if (ticked) {
                ASSERT_EQ(fakes.settings.writes.size(), 1u);
                EXPECT_EQ(fakes.settings.writes[0],
                          std::make_tuple(std::string("Vowlark"), std::string("Options"),
                                          std::string("Last Installed Version"), std::string("3.1.0")));
            } else {
                EXPECT_TRUE(fakes.settings.writes.empty());
            }
        }
    }
}

TEST_F(WelcomeWindows, IntroCreditsAndHelpLeaveTheWindowAsItWas) {
    doubles::HelpFileIn help{modMain::gAppPath};
    frmIntro& intro = forms::Instance<frmIntro>();
    intro.Show();
    Pump();
    Click(intro.chkNeverAgain);
    Click(intro.cmdCredits);
    EXPECT_EQ(creditsShown, 1);
    EXPECT_TRUE(intro.Visible());
    EXPECT_EQ(intro.chkNeverAgain.Value(), forms::vbChecked);
    Click(intro.cdmHelp);
    ASSERT_EQ(fakes.shell.calls.size(), 1u);
    EXPECT_EQ(fakes.shell.calls[0].b, std::to_string(HELP_CONTENTS));
    EXPECT_TRUE(fakes.settings.writes.empty());
}

}  // namespace
