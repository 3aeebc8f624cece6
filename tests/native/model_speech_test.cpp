#include <gtest/gtest.h>

#include "doubles/doubles.h"
#include "mainwindow/typing_report.h"
#include "model/modSpeech.h"

namespace {
constexpr platform::WindowHandle k2D = 0x2D, k3D = 0x3D;

class Typing : public ::testing::Test {
protected:
    doubles::FakeServices fakes;
    void SetUp() override { modSpeech::gStopTyping = false; }
    void TearDown() override { modSpeech::gStopTyping = false; }
    std::vector<unsigned> Codes() const {
        std::vector<unsigned> v;
        for (auto& p : fakes.game.posted) v.push_back(p.code);
        return v;
    }
};
}  // namespace

TEST_F(Typing, TheTwoDimensionalClientIsTriedFirst) {
    struct Case {
        bool has2D, has3D, only3D;
        platform::WindowHandle found;
    } cases[] = {
        {true, true, false, k2D}, {false, true, false, k3D}, {true, false, false, k2D},
        {false, false, false, 0}, {true, false, true, 0},    {true, true, true, k3D},
    };
    for (auto& c : cases) {
        fakes.game.windows.clear();
        if (c.has2D) fakes.game.windows["Emberfell"] = k2D;
        if (c.has3D) fakes.game.windows["Emberfell Duskmere"] = k3D;
        EXPECT_EQ(modSpeech::FindGameWindow(c.only3D), c.found);
    }
    fakes.game.lookups.clear();
    modSpeech::FindGameWindow(true);
    EXPECT_EQ(fakes.game.lookups, std::vector<std::string>{"Emberfell Duskmere"});
}

TEST_F(Typing, SendLinePostsAnsiCodesWithRepeatCountOne) {
    fakes.game.windows["Emberfell"] = k2D;
    const modSpeech::SendResult r = modSpeech::SendLine("ab\xE9\xFF", {});
    EXPECT_EQ(r.status, modSpeech::SendResult::Typed);
    EXPECT_EQ(r.sent, 4u);
    EXPECT_EQ(Codes(), (std::vector<unsigned>{97, 98, 233, 255, 13}));
    EXPECT_EQ(fakes.game.foreground, k2D);
    EXPECT_TRUE(fakes.clock.sleeps.empty()) << "back to back";
    for (auto& p : fakes.game.posted) {
        EXPECT_EQ(p.w, k2D);
        EXPECT_EQ(p.lParam, 1);
    }
}

TEST_F(Typing, TypeInGameTypesSlowlyAndEndsWithEnter) {
    fakes.game.windows["Emberfell Duskmere"] = k3D;
    modSpeech::TypeInGame("abc");
    EXPECT_EQ(Codes(), (std::vector<unsigned>{97, 98, 99, 13}));
    EXPECT_EQ(fakes.game.foreground, k3D);
    EXPECT_EQ(fakes.clock.sleeps, (std::vector<unsigned>{15, 15, 15}));
    EXPECT_EQ(fakes.clock.doEvents, 3);

    fakes.game.posted.clear();
    modSpeech::TypeInGame("");
    EXPECT_EQ(Codes(), std::vector<unsigned>{13});
}

TEST_F(Typing, StopFlagEndsTypingWithoutEnter) {
    fakes.game.windows["Emberfell"] = k2D;
    int chars = 0;
    fakes.clock.onDoEvents = [&] {
        if (++chars == 4) modSpeech::gStopTyping = true;  // Stop pressed while the fifth is typed
    };
    modSpeech::TypeInGame("abcdefgh");
    EXPECT_EQ(Codes(), (std::vector<unsigned>{97, 98, 99, 100, 101}));

    fakes.game.posted.clear();
    modSpeech::gStopTyping = true;  // already set: one character gets out
    modSpeech::TypeInGame("xyz");
    EXPECT_EQ(Codes(), std::vector<unsigned>{120});
}

TEST_F(Typing, NothingIsTypedWithoutAGameWindow) {
    modSpeech::TypeInGame("abc");
    modSpeech::EraseInGame();
    EXPECT_TRUE(fakes.game.posted.empty());
    EXPECT_EQ(fakes.game.foregroundCalls, 0);
}

TEST_F(Typing, EraseSendsBackspacesInRoundsOfTwenty) {
    fakes.game.windows["Emberfell"] = k2D;
    modSpeech::EraseInGame();
    EXPECT_EQ(fakes.game.posted.size(), 4000u);
    EXPECT_EQ(fakes.game.foregroundCalls, 200);  // not before the first round
    EXPECT_EQ(fakes.clock.doEvents, 200);
    for (auto& p : fakes.game.posted) ASSERT_EQ(p.code, 8u);

    struct Case {
        int stopAfterRounds;  // 0: set before the start
        std::size_t posted;
    } cases[] = {{0, 20}, {1, 40}, {3, 80}};
    for (auto& c : cases) {
        fakes.game.posted.clear();
        modSpeech::gStopTyping = c.stopAfterRounds == 0;
        int rounds = 0;
        fakes.clock.onDoEvents = [&] {
            if (++rounds == c.stopAfterRounds) modSpeech::gStopTyping = true;
        };
        modSpeech::EraseInGame();
        EXPECT_EQ(fakes.game.posted.size(), c.posted) << c.stopAfterRounds;
    }
}

TEST_F(Typing, SendersDifferOnlyInTheirOptions) {
    fakes.game.windows["Emberfell"] = k2D;
    fakes.game.windows["Emberfell Duskmere"] = k3D;
    struct Case {
        const char* what;
        modSpeech::SendOptions o;
        platform::WindowHandle to;
        std::string typed;
        std::vector<unsigned> sleeps;
        bool processes;
    };
    modSpeech::SendOptions speech, bar, gesture, noEnter;
    speech.leadingEnter = true;
    speech.leadInMs = 3;
    speech.leadInProcessesMessages = true;
    bar.leadingEnter = true;
    bar.leadInMs = 100;
    gesture.only3D = true;
    noEnter.finalEnter = false;
    const Case cases[] = {
        {"spoken line", speech, k2D, "\r/hi\r", {1, 1, 1}, true},
        {"button bar", bar, k2D, "\r/hi\r", {100}, false},
        {"gesture bar", gesture, k3D, "/hi\r", {}, false},
        {"no Enter", noEnter, k2D, "/hi", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.game.posted.clear();
        fakes.clock.sleeps.clear();
        fakes.clock.doEvents = 0;
        EXPECT_TRUE(modSpeech::SendLine("/hi", c.o).typed());
        EXPECT_EQ(fakes.game.Typed(), c.typed);
        EXPECT_EQ(fakes.game.foreground, c.to);
        for (auto& p : fakes.game.posted) EXPECT_EQ(p.w, c.to);
        EXPECT_EQ(fakes.clock.sleeps, c.sleeps);
        EXPECT_EQ(fakes.clock.doEvents > 0, c.processes);
    }
    fakes.game.windows.erase("Emberfell Duskmere");
    fakes.game.posted.clear();
    EXPECT_EQ(modSpeech::SendLine("x", gesture).status, modSpeech::SendResult::NoGameWindow);
    EXPECT_TRUE(fakes.game.posted.empty());
}

TEST_F(Typing, AFullQueueIsRetriedAndAGameThatStopsTakingStallsTheLine) {
    fakes.game.windows["Emberfell"] = k2D;
    // Full for 40 tries at the third character: everything arrives, in order,
    // and the program kept processing its messages meanwhile.
    int refusals = 0;
    fakes.game.accepts = [&](unsigned) { return fakes.game.posted.size() != 2 || refusals++ >= 40; };
    EXPECT_TRUE(modSpeech::SendLine("abcdef", {}).typed());
    EXPECT_EQ(fakes.game.Typed(), "abcdef\r");
    EXPECT_GE(fakes.clock.doEvents, 40);
    EXPECT_TRUE(fakes.prompts.asked.empty());

    // Takes three characters, then nothing more.
    fakes.game.posted.clear();
    const std::uint32_t start = fakes.clock.now;
    fakes.game.accepts = [&](unsigned) { return fakes.game.posted.size() < 3; };
    const modSpeech::SendResult r = modSpeech::SendLine("abcdef", {});
    EXPECT_TRUE(fakes.prompts.asked.empty()) << "the window that sent the line tells the user";
    mainwindow::ReportSend(r);
    EXPECT_EQ(r.status, modSpeech::SendResult::Stalled);
    EXPECT_EQ(r.sent, 3u);
    EXPECT_EQ(fakes.game.Typed(), "abc") << "no Enter after a cut line";
    EXPECT_GE(fakes.clock.now - start, modSpeech::kStallMs);
    EXPECT_LE(fakes.clock.now - start, modSpeech::kStallMs + 100);
    EXPECT_EQ(fakes.prompts.Messages(),
              std::vector<std::string>{"The game stopped taking characters: 3 of 6 characters of the line were typed."});
    EXPECT_EQ(fakes.prompts.asked[0].style, platform::vbExclamation);
    EXPECT_EQ(fakes.prompts.asked[0].title, "Vowlark");
}

TEST_F(Typing, ALongLineKeepsTheProgramAnsweringAndACloseStopsIt) {
    fakes.game.windows["Emberfell"] = k2D;
    // Each post takes a millisecond.
    std::uint32_t longest = 0, lastPump = fakes.clock.now;
    fakes.game.accepts = [&](unsigned) {
        ++fakes.clock.now;
        return true;
    };
    fakes.clock.onDoEvents = [&] {
        longest = std::max(longest, fakes.clock.now - lastPump);
        lastPump = fakes.clock.now;
    };
    const std::string line(5000, 'x');
    EXPECT_TRUE(modSpeech::SendLine(line, {}).typed());
    EXPECT_EQ(fakes.game.posted.size(), 5001u);
    EXPECT_GE(fakes.clock.doEvents, 90);
    EXPECT_LE(longest, modSpeech::kPumpMs);

    // A close asked while the characters go out ends the line at once;
    // asked in the lead-in wait, it lets the line finish.
    modSpeech::SendOptions o;
    o.leadingEnter = true;
    o.leadInMs = 3;
    o.leadInProcessesMessages = true;
    for (bool inWait : {true, false}) {
        SCOPED_TRACE(inWait ? "in the wait" : "while typing");
        fakes.game.posted.clear();
        fakes.clock.onDoEvents = [&] {
            if (inWait ? fakes.game.posted.size() == 1 : fakes.game.posted.size() > 1000)
                modSpeech::TypingSession::RequestClose();
        };
        const modSpeech::SendResult r = modSpeech::SendLine(line, o);
        if (inWait) {
            EXPECT_TRUE(r.typed());
            EXPECT_EQ(fakes.game.posted.size(), 5002u);
        } else {
            EXPECT_EQ(r.status, modSpeech::SendResult::Stopped);
            EXPECT_LT(r.sent, 1100u);
            EXPECT_EQ(fakes.game.posted.size(), r.sent + 1);
            EXPECT_NE(fakes.game.posted.back().code, 13u);
        }
    }
}

TEST_F(Typing, ASecondSenderInsideTheFirstOnesWaitTypesNothingAndBeeps) {
    fakes.game.windows["Emberfell"] = k2D;
    modSpeech::SendOptions speech;
    speech.leadingEnter = true;
    speech.leadInMs = 5;
    speech.leadInProcessesMessages = true;
    std::vector<modSpeech::SendResult::Status> inner;
    fakes.clock.onDoEvents = [&] {
        EXPECT_TRUE(modSpeech::TypingGuard::Busy());
        inner.push_back(modSpeech::SendLine(": smiles", {}).status);
        inner.push_back(modSpeech::TypeInGame("book").status);
        fakes.clock.onDoEvents = nullptr;
    };
    EXPECT_TRUE(modSpeech::SendLine("/bow", speech).typed());
    EXPECT_EQ(inner, (std::vector{modSpeech::SendResult::Busy, modSpeech::SendResult::Busy}));
    EXPECT_EQ(fakes.prompts.beeps, 2);
    EXPECT_EQ(fakes.game.Typed(), "\r/bow\r");
    EXPECT_FALSE(modSpeech::TypingGuard::Busy());

    // A write that holds the guard across its rows types under it; a
    // request inside one of its rows does not.
    fakes.game.posted.clear();
    {
        const modSpeech::TypingGuard write;
        ASSERT_TRUE(write.Acquired());
        EXPECT_FALSE(modSpeech::TypingGuard().Acquired());
        modSpeech::SendOptions row;
        row.guard = &write;
        row.processEachBatch = true;
        fakes.clock.onDoEvents = [&] {
            inner.push_back(modSpeech::SendLine("x", {}).status);
            fakes.clock.onDoEvents = nullptr;
        };
        EXPECT_TRUE(modSpeech::SendLine("ab", row).typed());
        EXPECT_EQ(modSpeech::SendLine("x", {}).status, modSpeech::SendResult::Busy);
        EXPECT_EQ(modSpeech::TypeInGame("x").status, modSpeech::SendResult::Busy);
        EXPECT_TRUE(modSpeech::TypeInGame("cd", &write).typed());
        EXPECT_TRUE(modSpeech::EraseInGame(&write).typed());
    }
    EXPECT_EQ(fakes.game.Typed(), "ab\rcd\r" + std::string(4000, '\b'));
    EXPECT_EQ(fakes.prompts.beeps, 5);
    EXPECT_FALSE(modSpeech::TypingGuard::Busy());
}

namespace {

using modSpeech::TypingGuard;
using modSpeech::TypingSession;
using modSpeech::Work;

TEST(TypingSessionRules, TheSpeechRoadAndTheSendersShutEachOtherOutImportsAndCapturesOnlyThemselves) {
    struct Case {
        Work running, asked;
        bool acquired;
    };
    const Case cases[] = {
        {Work::Speech, Work::Typing, false},  {Work::Typing, Work::Speech, false},
        {Work::Speech, Work::Speech, false},  {Work::Typing, Work::Typing, false},
        {Work::Import, Work::Import, false},  {Work::Capture, Work::Capture, false},
        {Work::Speech, Work::Import, true},   {Work::Import, Work::Typing, true},
        {Work::Capture, Work::Speech, true},  {Work::Typing, Work::Capture, true},
    };
    for (const Case& c : cases) {
        const TypingGuard first(c.running);
        ASSERT_TRUE(first.Acquired());
        EXPECT_EQ(TypingGuard(c.asked).Acquired(), c.acquired)
            << static_cast<int>(c.running) << " then " << static_cast<int>(c.asked);
        EXPECT_TRUE(TypingSession::Holds(c.running)) << "a refused hold releases nothing";
    }
    EXPECT_FALSE(TypingSession::AnyWork());
}

TEST_F(Typing, ACloseWaitsForTheRunningWorkAndComesBackOnceTheLastOfItHasEnded) {
    int closes = 0;
    TypingSession::gCloseWhenDone = [&] { ++closes; };
    // Nothing running: nothing waits.
    TypingSession::RequestClose();
    EXPECT_FALSE(TypingSession::Closing());
    {
        const TypingGuard import(Work::Import);
        {
            const TypingGuard typing;
            TypingSession::RequestClose();
            EXPECT_TRUE(TypingSession::Closing());
            EXPECT_FALSE(TypingSession::Pump()) << "every loop that pumps is told to end";
        }
        EXPECT_EQ(closes, 0) << "the import still runs";
        EXPECT_TRUE(TypingSession::Closing());
    }
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(TypingSession::Closing()) << "a close the save prompt cancels leaves typing as it was";
    EXPECT_TRUE(TypingSession::Pump());

    // The message loop's quit seen by a pump ends the send at the next
    // character; the loop itself ends the program, so no close comes back.
    fakes.game.windows["Emberfell"] = k2D;
    fakes.clock.onDoEvents = [&] { fakes.clock.quit = fakes.game.posted.size() >= 3; };
    const modSpeech::SendResult r = modSpeech::TypeInGame("a long row of the book");
    fakes.clock.onDoEvents = nullptr;
    fakes.clock.quit = false;
    EXPECT_EQ(r.status, modSpeech::SendResult::Stopped);
    EXPECT_EQ(fakes.game.Typed(), "a lo") << "the stop test follows the character after the pump";
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(TypingSession::Closing());
    TypingSession::gCloseWhenDone = nullptr;
}

TEST_F(Typing, KeystrokesTheSystemRefusesStopTheLineAndSayHowFarItGot) {
    fakes.game.windows["Emberfell"] = k2D;
    modSpeech::SendOptions o;
    o.keystrokes = true;
    fakes.game.keysTaken = [](const std::string&, const std::function<bool()>&) { return std::size_t{2}; };
    const modSpeech::SendResult r = modSpeech::SendLine("Hello", o);
    EXPECT_EQ(r.status, modSpeech::SendResult::Stalled);
    EXPECT_EQ(modSpeech::StalledMessage(r),
              "The game stopped taking characters: 2 of 5 characters of the line were typed.");
    // Taken whole, the line is typed.
    fakes.game.keysTaken = nullptr;
    EXPECT_TRUE(modSpeech::SendLine("Hello", o).typed());
    EXPECT_EQ(fakes.game.keys, (std::vector<std::string>{"Hello{ENTER}", "Hello{ENTER}"}));

    // A close of the program between the slices of a long text stops it
    // there, and that is no stall.
    fakes.game.keysTaken = [](const std::string& keys, const std::function<bool()>& goOn) {
        modSpeech::TypingSession::RequestClose();
        return goOn() ? keys.size() : std::size_t{64};
    };
    const modSpeech::SendResult closed = modSpeech::SendLine(std::string(500, 'k'), o);
    EXPECT_EQ(closed.status, modSpeech::SendResult::Stopped);
    EXPECT_EQ(closed.sent, 64u);
    EXPECT_FALSE(modSpeech::TypingSession::Closing());
}

}  // namespace

