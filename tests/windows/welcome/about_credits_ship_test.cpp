// The real about box, credits window and ship toy, with the prompts, shell
// and clock answered by doubles.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/e2e.h"
#include "common/formtest.h"
#include "common/gdi_count.h"
#include "doubles/doubles.h"
#include "model/modMain.h"
#include "platform/forms/forms.h"
#include "platform/win32/version_info.h"
#include "welcome/frmAbout.h"
#include "welcome/frmCredits.h"
#include "welcome/frmShip.h"
#include "welcome/frmTip.h"
#include "welcome/single_instance.h"
#include "welcome/welcome.h"
#include "welcome/closing.h"

namespace {

using formtest::Click;
using formtest::Pump;
using formtest::PumpUntil;
using welcometest::CloseBy;
using welcometest::CloseWith;
using welcometest::Name;

void ClickLabel(forms::Label& l) {
    SendMessageA(l.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(l.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
}

void ClickForm(forms::Form& f) {
    SendMessageA(f.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 300));
    SendMessageA(f.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(200, 300));
    Pump();
}

void Key(forms::Form& f, UINT msg, WPARAM vk) { formtest::Key(f.Hwnd(), msg, vk, msg == WM_KEYUP ? 0xC0000001 : 1); }

using gdicount::GdiObjects;

class WelcomeFinish : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath_ = modMain::gAppPath;
        modMain::gAppPath = dir_.path();
        gMainFormShown = false;
        welcome::gShowCredits = [this] { ++creditsShown; };
    }
    void TearDown() override {
        for (forms::Form* f : {static_cast<forms::Form*>(&forms::Instance<frmAbout>()),
                               static_cast<forms::Form*>(&forms::Instance<frmCredits>()),
                               static_cast<forms::Form*>(&forms::Instance<frmShip>()),
                               static_cast<forms::Form*>(&forms::Instance<frmTip>())})
            if (f->Loaded()) f->Unload();
        welcome::ReleaseInstanceMark();
        welcome::gShowCredits = nullptr;
        modMain::gAppPath = savedPath_;
        gMainFormShown = false;
    }

    frmAbout& ShowAbout() {
        frmAbout& about = forms::Instance<frmAbout>();
        about.Show();
        Pump();
        return about;
    }

    doubles::FakeServices fakes;
    doubles::TempDir dir_;
    int creditsShown = 0;

private:
    std::string savedPath_;
};

// ---------------------------------------------------------------------------
// About box

TEST_F(WelcomeFinish, AboutShowsItsFieldsAndHidesTheTipButtonBeforeTheHandOver) {
    doubles::HelpFileIn help{modMain::gAppPath};
    frmAbout& about = ShowAbout();
    EXPECT_EQ(about.Caption(), "About Vowlark");
    EXPECT_EQ(about.lblTitle.Caption(), "Vowlark");
    EXPECT_EQ(about.lblVersion.Caption(), "Version 3.1.0");
    const std::string d = about.lblDescription.Caption();
    const std::string tail = "\n\nPlease email any comments or suggestions to:";
    ASSERT_GT(d.size(), tail.size());
    EXPECT_EQ(d.substr(d.size() - tail.size()), tail);
    EXPECT_EQ(d.find('\r'), std::string::npos);
    EXPECT_EQ(about.lblEmail.Caption(), frmAbout::MailAddress());
    EXPECT_EQ(about.lblWebsite.Caption(), frmAbout::WebsiteAddress());
    EXPECT_NE(frmAbout::MailAddress().find('@'), std::string::npos);
    EXPECT_EQ(about.lblLink.Caption(), "Check for updated versions and news on:");
    EXPECT_EQ(about.lblDisclaimer.Caption(),
              platform::win32::VersionComments(platform::win32::OwnExePath()));
    EXPECT_FALSE(about.cdmTip.Visible());
    EXPECT_TRUE(about.cmdCredits.Visible());
    EXPECT_EQ(about.lblEmail.ToolTipText(), "Send an email message to the author");
    EXPECT_EQ(about.lblWebsite.ToolTipText(), "Browse the Vowlark home page");

    Click(about.cmdCredits);
    EXPECT_EQ(creditsShown, 1);
    Click(about.cdmHelp);
    ASSERT_EQ(fakes.shell.calls.size(), 1u);
    EXPECT_EQ(fakes.shell.calls[0].what, "help");
    EXPECT_EQ(fakes.shell.calls[0].b, std::to_string(HELP_CONTENTS));
    EXPECT_TRUE(about.Visible());
    // Enter presses the focused button, as in any dialog; the labels take no focus.
    for (CloseBy how : {CloseBy::OK, CloseBy::Esc, CloseBy::CloseBox}) {
        SCOPED_TRACE(Name(how));
        ShowAbout();
        CloseWith(about, about.cmdOK, about.cdmHelp, how);
        EXPECT_FALSE(about.Loaded());
    }
}

TEST_F(WelcomeFinish, TheProgramsVersionCommentsComeFromItsResource) {
    EXPECT_EQ(platform::win32::VersionComments(e2e::BinPath("Vowlark.exe")),
              "Wedding scripts spoken into Emberfell, line by line.");
    EXPECT_EQ(platform::win32::VersionComments(e2e::BinPath("no such file.exe")), "");
}

TEST_F(WelcomeFinish, AboutTipButtonAfterTheHandOverOpensTheTipWindowWithoutItsAboutButton) {
    gMainFormShown = true;
    dir_.Write("TIPOFDAY.TXT", "Only tip\r\n");
    frmAbout& about = ShowAbout();
    ASSERT_TRUE(about.cdmTip.Visible());
    bool seen = false, aboutButton = true;
    std::string tipText;
    formtest::ModalDriver<frmTip> drive({[&](frmTip& tip) {
        seen = true;
        aboutButton = tip.cmdAbout.Visible();
        // The list keeps the tips of earlier openings too.
        tipText = tip.Tips().Tips().back();
        tip.Unload();
    }});
    about.cdmTip.Value(true);  // returns once the tip window has closed
    EXPECT_FALSE(drive.LeftOpen());
    EXPECT_TRUE(seen);
    EXPECT_FALSE(aboutButton);
    EXPECT_EQ(tipText, "Only tip");
    EXPECT_TRUE(about.Visible()) << "the about box closed with the tip window";
}

TEST_F(WelcomeFinish, AboutLinksGoToTheLaunchersAndTheBoxStaysOpenWhenTheyFail) {
    struct Case {
        const char* name;
        bool mail;
        bool works;
        std::vector<std::string> calls;  // what the shell double saw
        std::vector<std::string> messages;
    };
    const std::string site = frmAbout::WebsiteAddress(), mail = frmAbout::MailAddress();
    const std::vector<Case> cases = {
        {"mail program registered", true, true, {"reg", "start mailer.exe " + mail}, {}},
        {"no mail program", true, false, {"reg"}, {"Error 0"}},
        {"browser found", false, true, {"find", "shell:open " + site}, {}},
        {"no browser", false, false, {"find"}, {"Could not find default web Browser"}},
    };
    const std::string command = "mailer.exe %1";
    fakes.shell.regValue = {1, std::vector<unsigned char>(command.begin(), command.end())};
    fakes.shell.regValue.data.push_back(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.shell.calls.clear();
        fakes.prompts.asked.clear();
        fakes.shell.regOk = c.works;
        fakes.shell.findResult = c.works ? 42 : 2;
        frmAbout& about = ShowAbout();
        ClickLabel(c.mail ? about.lblEmail : about.lblWebsite);
        std::vector<std::string> calls;
        for (const auto& call : fakes.shell.calls)
            calls.push_back(call.what == "start" ? "start " + call.a
                            : call.what == "shell:open" ? "shell:open " + call.b
                                                        : call.what);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(fakes.prompts.Messages(), c.messages);
        EXPECT_TRUE(about.Visible());
        about.Unload();
    }
}

// ---------------------------------------------------------------------------
// Credits

TEST_F(WelcomeFinish, CreditsReadTheFileDrawOnTheRetainedSurfaceAndStopWhenClosed) {
    dir_.Write("Credits.dat", "#Music\r\nA lute player\r\n");
    frmCredits& credits = forms::Instance<frmCredits>();
    // No messages are processed until the window is clicked: the steps below
    // are the only ones.
    credits.Show();
    ASSERT_NE(credits.Roll(), nullptr);
    ASSERT_EQ(credits.Roll()->Credits().size(), 2u);
    EXPECT_EQ(credits.Roll()->Credits()[1].CreditTitle, "Music");
    EXPECT_EQ(credits.Caption(), "");
    EXPECT_GT(credits.cmdClose.Left(), credits.ScaleToPixelX(1) * forms::TwipsPerPixelX() - 1)
        << "the Close button is out of sight";

    // The fake clock makes each step's sleeps instant.
    const std::uint32_t t0 = fakes.clock.now;
    credits.tmrEffects.onTimer();
    EXPECT_EQ(fakes.clock.now - t0, 2660u);  // black band, zoom, hold
    EXPECT_TRUE(credits.tmrEffects.Enabled());
    EXPECT_EQ(credits.Roll()->CurrentLine(), 1);

    // Something yellow in the title band, and it stays after a repaint.
    auto yellowIn = [&](HDC dc) {
        int n = 0;
        for (int x = 0; x < credits.ScaleToPixelX(1); x += 1)
            for (int y = static_cast<int>(credits.ScaleToPixelY(0.5)); y < credits.ScaleToPixelY(0.6); y += 2)
                if (GetPixel(dc, x, y) == RGB(255, 255, 0)) ++n;
        return n;
    };
    HDC mem = CreateCompatibleDC(nullptr);
    forms::Picture shot = credits.RetainedImage();
    HGDIOBJ old = SelectObject(mem, shot.Bitmap());
    EXPECT_GT(yellowIn(mem), 5);
    SelectObject(mem, old);
    DeleteDC(mem);

    ClickForm(credits);
    EXPECT_FALSE(credits.Loaded());
    EXPECT_EQ(credits.Roll(), nullptr);
    for (CloseBy how : {CloseBy::Esc, CloseBy::Enter}) {
        SCOPED_TRACE(Name(how));
        credits.Show();
        Pump();
        CloseWith(credits, credits.cmdClose, credits.cmdClose, how);
        EXPECT_FALSE(credits.Loaded());
    }
}

TEST_F(WelcomeFinish, CreditsWithoutAFileRunTheBuiltInCreditRoundAndRound) {
    frmCredits& credits = forms::Instance<frmCredits>();
    credits.Show();
    ASSERT_EQ(credits.Roll()->Credits().size(), 1u);
    std::vector<int> lines;
    for (int i = 0; i < 4; ++i) {
        credits.tmrEffects.onTimer();
        lines.push_back(credits.Roll()->CurrentCredit() * 10 + credits.Roll()->CurrentLine());
    }
    EXPECT_EQ(lines, (std::vector<int>{11, 12, 13, 11}));
}

// ---------------------------------------------------------------------------
// Ship toy

TEST_F(WelcomeFinish, ShipKeysAndFramesFollowTheClockAndCloseEndsTheFrames) {
    frmShip& ship = forms::Instance<frmShip>();
    ship.Show();
    ASSERT_TRUE(PumpUntil([&] { return ship.Running(); }, 2000)) << "the start timer did not fire";
    EXPECT_EQ(ship.Caption(), "Use the arrow keys to move the ship");
    const float w = static_cast<float>(ship.ScaleWidth()), h = static_cast<float>(ship.ScaleHeight());
    for (const auto& s : ship.Flight().mStars) {
        EXPECT_GE(s.X, 0);
        EXPECT_LT(s.X, w);
        EXPECT_GE(s.Y, 0);
        EXPECT_LT(s.Y, h);
    }

    Key(ship, WM_KEYDOWN, VK_UP);
    EXPECT_TRUE(ship.Flight().mThrust);
    const int frames = ship.Frames();
    fakes.clock.now += 24;
    Pump();
    EXPECT_EQ(ship.Frames(), frames) << "a frame before 25 ms";
    fakes.clock.now += 1;
    PumpUntil([&] { return ship.Frames() > frames; }, 1000);
    EXPECT_EQ(ship.Frames(), frames + 1);
    EXPECT_FLOAT_EQ(ship.Flight().mSpeed, 0.1f);
    Key(ship, WM_KEYUP, VK_UP);
    EXPECT_FALSE(ship.Flight().mThrust);
    Key(ship, WM_KEYDOWN, VK_LEFT);
    Key(ship, WM_KEYDOWN, VK_RIGHT);
    EXPECT_TRUE(ship.Flight().mTurnLeft);
    EXPECT_FALSE(ship.Flight().mTurnRight);
    Key(ship, WM_KEYUP, VK_LEFT);

    // The ship's nose (red) is drawn above the centre.
    forms::Picture shot = ship.RetainedImage();
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, shot.Bitmap());
    int red = 0;
    for (int x = static_cast<int>(w / 2) - 10; x <= w / 2 + 10; ++x)
        for (int y = static_cast<int>(h / 2) - 11; y <= h / 2; ++y)
            if (GetPixel(mem, x, y) == RGB(255, 0, 0)) ++red;
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_GT(red, 5);

    // Closing ends the frames at once, however much time passes.
    PostMessageA(ship.Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(ship.Loaded());
    EXPECT_FALSE(ship.Running());
    const int atClose = ship.Frames();
    fakes.clock.now += 1000;
    Pump();
    EXPECT_EQ(ship.Frames(), atClose);

    // Opened again: new stars, the old speed and course at once.
    ship.Show();
    ASSERT_TRUE(PumpUntil([&] { return ship.Running(); }, 2000));
    EXPECT_FLOAT_EQ(ship.Flight().mSpeed, 0.1f);
    const float y = ship.Flight().mStars[26].Y;
    fakes.clock.now += 25;
    PumpUntil([&] { return ship.Frames() > atClose; }, 1000);
    EXPECT_NEAR(ship.Flight().mStars[26].Y, y > h - 0.1f ? 0 : y + 0.1f, 1e-3);

    // A second opening while it runs starts no second set of frames.
    ship.Show();
    Pump();
    const int before = ship.Frames();
    fakes.clock.now += 25;
    PumpUntil([&] { return ship.Frames() > before; }, 1000);
    Pump();
    EXPECT_EQ(ship.Frames(), before + 1);
}

TEST_F(WelcomeFinish, ShipFlyingRedrawsOnlyWhatMovedAndLeavesNoTrail) {
    frmShip& ship = forms::Instance<frmShip>();
    const welcome::ShipFlight saved = ship.Flight();
    ship.Show();
    ASSERT_TRUE(PumpUntil([&] { return ship.Running(); }, 2000));
    ship.Flight().mSpeed = 3;
    ship.Flight().mCourse = 0.7f;
    ship.Flight().mTurnRight = true;
    for (int i = 0; i < 30; ++i) {
        const int frames = ship.Frames();
        fakes.clock.now += 25;
        ASSERT_TRUE(PumpUntil([&] { return ship.Frames() > frames; }, 1000));
    }
    // Every lit pixel belongs to the ship or to a star where they are now.
    const float w = static_cast<float>(ship.ScaleWidth()), h = static_cast<float>(ship.ScaleHeight());
    auto belongs = [&](int x, int y) {
        if (std::abs(x - w / 2) <= 11 && std::abs(y - h / 2) <= 11) return true;
        for (const auto& s : ship.Flight().mStars)
            if (std::abs(x - s.X) <= 2.5f && std::abs(y - s.Y) <= 2.5f) return true;
        return false;
    };
    forms::Picture shot = ship.RetainedImage();
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, shot.Bitmap());
    HDC screen = GetDC(ship.Hwnd());
    int lit = 0, stray = 0, unshown = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = GetPixel(mem, x, y);
            if (c != RGB(0, 0, 0)) ++lit, stray += !belongs(x, y);
            unshown += GetPixel(screen, x, y) != c;
        }
    ReleaseDC(ship.Hwnd(), screen);
    SelectObject(mem, old);
    DeleteDC(mem);
    ship.Unload();
    ship.Flight() = saved;
    EXPECT_GT(lit, 40);
    EXPECT_EQ(stray, 0) << "a trail of earlier frames";
    EXPECT_EQ(unshown, 0) << "the window does not show the last frame";
}

// ---------------------------------------------------------------------------
// Every window, opened and closed a hundred times, gives its GDI objects back.

TEST_F(WelcomeFinish, OpeningAndClosingEachWindowAHundredTimesKeepsTheGdiObjectCount) {
    dir_.Write("Credits.dat", "#Music\r\nA lute player\r\n");
    struct Window {
        const char* name;
        std::function<void()> openAndRun;
        forms::Form* form;
    };
    frmCredits& credits = forms::Instance<frmCredits>();
    frmShip& ship = forms::Instance<frmShip>();
    frmAbout& about = forms::Instance<frmAbout>();
    const std::vector<Window> windows = {
        {"about box", [&] { about.Show(); }, &about},
        {"credits", [&] { credits.Show(); credits.tmrEffects.onTimer(); credits.tmrEffects.onTimer(); }, &credits},
        {"ship toy", [&] {
             ship.Show();
             PumpUntil([&] { return ship.Running(); }, 2000);
             // Turning: the second frame draws the first over and a new one.
             ship.Flight().mTurnRight = true;
             for (int i = 0; i < 2; ++i) {
                 const int drawn = ship.FramesDrawn();
                 fakes.clock.now += 25;
                 PumpUntil([&] { return ship.FramesDrawn() > drawn; }, 2000);
             }
         }, &ship},
    };
    const welcome::ShipFlight saved = ship.Flight();
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        // The first opening fills the shared font and icon caches.
        w.openAndRun();
        w.form->Unload();
        Pump();
        const DWORD start = GdiObjects();
        ASSERT_GT(start, 0u) << "no GDI object count from the system";
        for (int i = 0; i < 100; ++i) {
            w.openAndRun();
            w.form->Unload();
        }
        Pump();
        EXPECT_EQ(GdiObjects(), start);
    }
    ship.Flight() = saved;
}

}  // namespace
