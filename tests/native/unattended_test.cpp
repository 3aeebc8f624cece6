#include <gtest/gtest.h>

#include <vector>

#include "doubles/doubles.h"
#include "mainwindow/unattended.h"

using namespace modUnattended;

TEST(UnattendedInterval, ReadsRoundsAndChecksTheRange) {
    struct Case {
        const char* text;
        IntervalVerdict verdict;
        std::int32_t value;  // checked when Ok
    } cases[] = {
        {"1999", IntervalVerdict::TooLow, 0},
        {"2000", IntervalVerdict::Ok, 2000},
        {"30000", IntervalVerdict::Ok, 30000},
        {"30001", IntervalVerdict::TooHigh, 0},
        {"2500.5", IntervalVerdict::Ok, 2500},
        {"2501.5", IntervalVerdict::Ok, 2502},
        {"1999.5", IntervalVerdict::Ok, 2000},  // rounds up to the even 2000
        {"30000.5", IntervalVerdict::Ok, 30000},
        {" 4 000 ms", IntervalVerdict::Ok, 4000},  // blanks ignored, the rest after the number dropped
        {"fast", IntervalVerdict::TooLow, 0},      // no number counts as 0
        {"", IntervalVerdict::TooLow, 0},
        {"-5000", IntervalVerdict::TooLow, 0},
        {"1e30", IntervalVerdict::TooHigh, 0},  // beyond any whole number
        {"-1e30", IntervalVerdict::TooLow, 0},
    };
    for (const Case& c : cases) {
        IntervalCheck r = CheckInterval(c.text);
        EXPECT_EQ(r.verdict, c.verdict) << '"' << c.text << '"';
        if (c.verdict == IntervalVerdict::Ok) {
            EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(UnattendedInterval, OkReportsARefusalOrStartsWithTheValue) {
    doubles::FakeServices fx;
    std::vector<std::int32_t> started;
    gStartUnattended = [&](std::int32_t v) { started.push_back(v); };

    EXPECT_FALSE(ConfirmInterval("1999"));
    EXPECT_FALSE(ConfirmInterval("30001"));
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(fx.prompts.asked.size(), 2u);
    EXPECT_EQ(fx.prompts.asked[0].text, "Error: cannot set a speech interval lower than 2000 ms");
    EXPECT_EQ(fx.prompts.asked[1].text, "Error: cannot set a speech interval greater than 30000 ms");
    for (auto& a : fx.prompts.asked) {
        EXPECT_EQ(a.style, unsigned(platform::vbInformation));
        EXPECT_EQ(a.title, "Vowlark");
    }

    EXPECT_TRUE(ConfirmInterval("2501.5"));
    EXPECT_EQ(started, std::vector<std::int32_t>{2502});
    EXPECT_EQ(fx.prompts.asked.size(), 2u);  // no message on success
    gStartUnattended = nullptr;
}

namespace {
struct TickRun {
    int ticks = 0;
    std::vector<std::string> countdown;
};
// Ticks from a fresh count until a line is due.
TickRun TicksUntilDue(std::int32_t rowDelay, std::int32_t interval) {
    TickRun r;
    std::int32_t elapsed = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        SpeechTickResult t = SpeechTick(elapsed, rowDelay, interval);
        ++r.ticks;
        r.countdown.push_back(t.countdown);
        if (t.due) {
            EXPECT_EQ(elapsed, 0) << "the count is reset before the line is spoken";
            break;
        }
    }
    return r;
}
}  // namespace

TEST(UnattendedTick, IntervalCountsDownInStepsOf200) {
    TickRun r = TicksUntilDue(0, 5000);
    EXPECT_EQ(r.ticks, 25);
    ASSERT_EQ(r.countdown.size(), 25u);
    EXPECT_EQ(r.countdown.front(), "4800");
    EXPECT_EQ(r.countdown[23], "200");
    EXPECT_EQ(r.countdown.back(), "0");
}

TEST(UnattendedTick, RowDelayOf2000OrMoreReplacesTheInterval) {
    struct Case {
        std::int32_t delay, interval;
        int ticks;
        const char* last;
    } cases[] = {
        {1800, 5000, 25, "0"},    // a short learned pause waits the interval
        {1999, 2000, 10, "0"},
        {2000, 30000, 10, "0"},   // a learned pause wins over a long interval
        {2100, 5000, 11, "0"},    // reached on the eleventh tick, never shown negative
        {30000, 2000, 150, "0"},
    };
    for (const Case& c : cases) {
        TickRun r = TicksUntilDue(c.delay, c.interval);
        EXPECT_EQ(r.ticks, c.ticks) << c.delay << "/" << c.interval;
        EXPECT_EQ(r.countdown.back(), c.last) << c.delay << "/" << c.interval;
    }
    EXPECT_EQ(TicksUntilDue(2100, 5000).countdown[9], "100");
}

TEST(UnattendedTick, ElapsedCarriesOverWhenTheRowChanges) {
    // A tick after a pop-up paused the timer keeps counting from where it was.
    std::int32_t elapsed = 4000;
    SpeechTickResult t = SpeechTick(elapsed, 0, 5000);
    EXPECT_EQ(elapsed, 4200);
    EXPECT_EQ(t.countdown, "800");
    EXPECT_FALSE(t.due);
    // Already past a shorter target: due at once, shown as 0.
    elapsed = 2400;
    t = SpeechTick(elapsed, 2000, 5000);
    EXPECT_TRUE(t.due);
    EXPECT_EQ(t.countdown, "0");
}

TEST(LearningClock, MillisecondsSinceTheStartModulo2To32) {
    doubles::FakeServices fx;
    struct Case {
        std::uint32_t start, now;
        const char* text;
    } cases[] = {
        {1000, 1000, "0"},
        {1000, 5270, "4270"},
        {0xFFFFFF00u, 0x100u, "512"},  // the tick count wrapped
    };
    for (const Case& c : cases) {
        fx.clock.now = c.now;
        EXPECT_EQ(LearnClockText(c.start), c.text) << c.start << " -> " << c.now;
    }
}
