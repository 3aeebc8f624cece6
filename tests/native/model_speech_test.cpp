#include <gtest/gtest.h>

#include "doubles/doubles.h"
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

TEST_F(Typing, PostTextSendsAnsiCodesWithRepeatCountOne) {
    modSpeech::PostText(k2D, "ab\xE9\xFF");
    modSpeech::PostEnter(k2D);
    EXPECT_EQ(Codes(), (std::vector<unsigned>{97, 98, 233, 255, 13}));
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
