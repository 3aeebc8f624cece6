// Unattended speech and learning mode on the real main window and its
// "Unattended Speech" dialog; the clocks are driven by calling their tick
// handlers, with the fake clock for the learning clock's ticks.
#include <functional>

#include "harness.h"
#include "mainwindow/frmMacro.h"

namespace {

using mwtest::MainWindowTest;

using MacroDriver = formtest::ModalDriver<frmMacro>;

// What unattended speech locks, and what stopping it gives back.
void ExpectLocked(frmVowlark& f, bool locked, const std::string& when) {
    SCOPED_TRACE(when);
    const struct {
        const char* name;
        bool enabled;
    } items[] = {
        {"MFileAbout", f.MFileAbout.Enabled()},
        {"MOptionsDefine", f.MOptionsDefine.Enabled()},
        {"MOptionsRestore", f.MOptionsRestore.Enabled()},
        {"MFileScript", f.MFileScript.Enabled()},
        {"MOptionsLearning", f.MOptionsLearning.Enabled()},
        {"cmdBrowse", f.cmdBrowse.Enabled()},
        {"txtBride", f.txtBride.Enabled()},
        {"txtGroom", f.txtGroom.Enabled()},
        {"txtNext", f.txtNext.Enabled()},
    };
    for (const auto& i : items) EXPECT_EQ(i.enabled, !locked) << i.name;
    EXPECT_TRUE(f.cmdSpeak.Enabled());
    EXPECT_EQ(f.cmdSpeak.Caption(), locked ? "&Stop" : "&Speak");
    EXPECT_EQ(f.MOptionsUnattanded.Caption(), locked ? "Stop &Unattended Speech" : "&Unattended Speech...");
    EXPECT_EQ(f.txtNext.BackColor(), locked ? 65535u : 16777215u);
    EXPECT_EQ(f.lblDebug.Visible(), locked);
    EXPECT_EQ(f.tmrSpeak.Enabled(), locked);
    if (locked) {
        EXPECT_EQ(f.tmrSpeak.Interval(), 200u);
    }
    // Learning mode stays off either way.
    EXPECT_FALSE(f.MOptionsLearning.Checked());
    EXPECT_FALSE(f.tmrLearn.Enabled());
}

// ---------------------------------------------------------------------------
// Starting and stopping.

TEST_F(MainWindowTest, UnattendedDialogOkSwitchesLearningOffAndLocksTheWindow) {
    doubles::HelpFileIn help{modMain::gAppPath};
    int dialogs = 0;
    mainwindow::gHooks.showUnattendedDialog = [&] {
        ++dialogs;
        ShowUnattendedDialog();
    };
    auto& f = Open({"One", "Two"});
    f.MOptionsLearning.onClick();
    ASSERT_TRUE(f.tmrLearn.Enabled());
    gSpeakElapsed = 777;

    std::string shownInterval;
    bool openAfterRefusal = false, openAfterOk = true;
    int elapsedAtStart = -1;
    MacroDriver driver({
        [&](frmMacro& m) {
            shownInterval = m.txtMS.Text();
            m.cdmHelp.Value(true);
        },
        [&](frmMacro& m) {
            m.txtMS.Text("1999");
            m.cdmOk.Value(true);
            openAfterRefusal = m.Loaded();
        },
        [&](frmMacro& m) {
            m.txtMS.Text("2000");
            m.cdmOk.Value(true);
            openAfterOk = m.Loaded();
            elapsedAtStart = gSpeakElapsed;
        },
    });
    f.MOptionsUnattanded.onClick();
    ASSERT_EQ(driver.StepsRun(), 3u);
    EXPECT_FALSE(driver.LeftOpen());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shownInterval, "5000");
    ASSERT_FALSE(fx.shell.calls.empty());
    EXPECT_EQ(fx.shell.calls.back().what, "help");
    EXPECT_EQ(fx.shell.calls.back().n, 1u);
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(fx.prompts.asked[0].text, "Error: cannot set a speech interval lower than 2000 ms");
    EXPECT_EQ(fx.prompts.asked[0].style, platform::vbInformation);
    EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark");
    EXPECT_FALSE(openAfterOk);
    EXPECT_EQ(elapsedAtStart, 0);
    EXPECT_EQ(gSpeechInterval, 2000);
    EXPECT_EQ(fx.settings.Get("Options", "Speech Interval"), "2000");
    ExpectLocked(f, true, "started");
    EXPECT_EQ(f.txtNext.Text(), "! One");
    EXPECT_EQ(Typed(), "");  // nothing is spoken at once

    // The first line follows once 2000 ms are counted, in ticks of 200. A
    // tick of the real timer may have come in while the dialog closed.
    gSpeakElapsed = 0;
    std::vector<std::string> countdown;
    int spokenAt = 0;
    for (int tick = 1; tick <= 10; ++tick) {
        f.tmrSpeak.onTimer();
        countdown.push_back(f.lblDebug.Caption());
        if (spokenAt == 0 && !Typed().empty()) spokenAt = tick;
    }
    EXPECT_EQ(countdown, (std::vector<std::string>{"1800", "1600", "1400", "1200", "1000", "800", "600", "400",
                                                   "200", "0"}));
    EXPECT_EQ(spokenAt, 10);
    EXPECT_EQ(Typed(), "\r! One\r");
    EXPECT_EQ(f.txtNext.Text(), "! Two");

    // The Speak button, captioned "&Stop", stops instead of speaking.
    f.cmdSpeak.Value(true);
    ExpectLocked(f, false, "stopped by the Speak button");
    EXPECT_EQ(Typed(), "\r! One\r");
    EXPECT_EQ(dialogs, 1);
}

TEST_F(MainWindowTest, UnattendedDialogCancelOrARefusedStoredIntervalStartsNothing) {
    fx.settings.Set("Options", "Speech Interval", "1500");  // allowed at start-up, not by the dialog
    mainwindow::gHooks.showUnattendedDialog = [] { ShowUnattendedDialog(); };
    auto& f = Open({"One", "Two"});
    ASSERT_EQ(gSpeechInterval, 1500);
    const forms::Colour colourBefore = f.txtNext.BackColor();
    std::string shownInterval;
    MacroDriver driver({
        [&](frmMacro& m) {
            shownInterval = m.txtMS.Text();
            m.cdmOk.Value(true);
        },
        [](frmMacro& m) { m.cmdCancel.Value(true); },
    });
    fx.settings.writes.clear();
    f.MOptionsUnattanded.onClick();
    ASSERT_EQ(driver.StepsRun(), 2u);
    EXPECT_FALSE(driver.LeftOpen());
    EXPECT_EQ(shownInterval, "1500");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Error: cannot set a speech interval lower than 2000 ms"}));
    EXPECT_EQ(gSpeechInterval, 1500);
    EXPECT_TRUE(fx.settings.writes.empty());
    // Never started: the design's caption and colour stay.
    EXPECT_FALSE(f.tmrSpeak.Enabled());
    EXPECT_FALSE(f.lblDebug.Visible());
    EXPECT_EQ(f.MOptionsUnattanded.Caption(), "U&nattended Speech...");
    EXPECT_EQ(f.cmdSpeak.Caption(), "&Speak");
    EXPECT_EQ(f.txtNext.BackColor(), colourBefore);
    EXPECT_TRUE(f.txtNext.Enabled());
    EXPECT_TRUE(f.MOptionsLearning.Enabled());
}

TEST_F(MainWindowTest, UnattendedSpeechStopsByHotkeyOrMenuWithoutSpeaking) {
    int dialogs = 0;
    mainwindow::gHooks.showUnattendedDialog = [&] { ++dialogs; };
    auto& f = Open({"One", "Two"});
    const struct {
        const char* road;
        std::function<void()> stop;
    } roads[] = {
        {"speech hotkey", [&] { f.SpeechHotkey(); }},
        {"Stop Unattended Speech", [&] { f.MOptionsUnattanded.onClick(); }},
    };
    for (const auto& r : roads) {
        f.MOptionsLearning.onClick();
        ASSERT_TRUE(f.MOptionsLearning.Checked());
        f.StartUnattended(2000);
        ExpectLocked(f, true, r.road);
        r.stop();
        ExpectLocked(f, false, r.road);
    }
    f.StopAutoSpeech();  // not running: nothing to undo
    ExpectLocked(f, false, "stopped twice");
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(gScript.CurrentRow, 1);
}

TEST_F(MainWindowTest, UnattendedSpeechNeedsALoadedScript) {
    int dialogs = 0;
    mainwindow::gHooks.showUnattendedDialog = [&] { ++dialogs; };
    auto& f = Open();
    ASSERT_TRUE(gScript.sFileName.empty());
    f.MOptionsUnattanded.onClick();
    ASSERT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(fx.prompts.asked[0].text, "Please load a script file first.");
    EXPECT_EQ(fx.prompts.asked[0].style, platform::vbInformation);
    EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark");
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(f.tmrSpeak.Enabled());
}

// ---------------------------------------------------------------------------
// The pause before each line, and the end of the script.

TEST_F(MainWindowTest, UnattendedPauseIsTheRowDelayFrom2000OnAndTheLastRowStops) {
    auto& f = Open({"One", "$1800$,Two", "$2400$,Three", "$2000$,Four"});
    f.StartUnattended(3000);
    std::vector<int> ticksPerLine;
    std::size_t posted = 0;
    int ticks = 0;
    for (int guard = 0; guard < 200 && f.tmrSpeak.Enabled(); ++guard) {
        f.tmrSpeak.onTimer();
        ++ticks;
        if (fx.game.posted.size() != posted) {
            posted = fx.game.posted.size();
            ticksPerLine.push_back(ticks);
            ticks = 0;
        }
    }
    // No delay and 1800 wait the interval (15 ticks); 2400 and 2000 replace it.
    EXPECT_EQ(ticksPerLine, (std::vector<int>{15, 15, 12, 10}));
    EXPECT_EQ(Typed(), "\r! One\r\r! Two\r\r! Three\r\r! Four\r");
    // The last row wrapped the walk: back at the first row, stopped.
    EXPECT_EQ(gScript.CurrentRow, 1);
    ExpectLocked(f, false, "wrapped");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"End of script, clicking on Speak again will start over."}));
}

// ---------------------------------------------------------------------------
// Learning mode.

TEST_F(MainWindowTest, LearningClockCountsFromTheSwitchAndFromEachLine) {
    auto& f = Open({"One", "Two"});
    f.MOptionsLearning.onClick();
    EXPECT_TRUE(f.MOptionsLearning.Checked());
    EXPECT_TRUE(f.tmrLearn.Enabled());
    EXPECT_EQ(f.tmrLearn.Interval(), 100u);
    EXPECT_TRUE(f.lblDebug.Visible());
    std::vector<std::string> shown;
    auto tick = [&] {
        f.tmrLearn.onTimer();
        shown.push_back(f.lblDebug.Caption());
    };
    tick();
    fx.clock.now += 1234;
    tick();
    f.cmdSpeak.Value(true);  // a line spoken starts the next pause
    tick();
    fx.clock.now += 500;
    tick();
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1234", "0", "500"}));
    f.MOptionsLearning.onClick();
    EXPECT_FALSE(f.MOptionsLearning.Checked());
    EXPECT_FALSE(f.tmrLearn.Enabled());
    EXPECT_FALSE(f.lblDebug.Visible());
}

}  // namespace
