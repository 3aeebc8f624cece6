#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "welcome/credits.h"

using welcome::CCredit;
using welcome::CCredits;

namespace {

// Credits as "title: detail | detail" per credit, built-in one included.
std::vector<std::string> Flat(const CCredits& credits) {
    std::vector<std::string> v;
    for (const CCredit& c : credits) {
        std::string s = c.CreditTitle + ":";
        for (const auto& d : c.CreditDetails) s += " " + d + " |";
        v.push_back(s);
    }
    return v;
}

const std::string kBuiltIn = [] {
    CCredits c{welcome::BuiltInCredit()};
    return Flat(c)[0];
}();

}  // namespace

TEST(CreditsFile, LinesBecomeCreditsByTheFileRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> expected;  // after the built-in credit
        std::string builtInExtra;           // details added to the built-in credit
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}, ""},
        {"lines without a hash join the built-in credit", "Alpha\r\nBeta\r\n", {}, " Alpha | Beta |"},
        {"short and blank lines are skipped", "#\r\nx\r\n \r\n\r\n#A\r\n", {"A:"}, ""},
        {"outer blanks go, blanks after the hash stay", "  #  Music  \r\n  Lute player \r\n",
         {"  Music: Lute player |"}, ""},
        {"tabs are not blanks", "#\tTab\r\n", {"\tTab:"}, ""},
        {"a credit without details", "#One\r\n#Two\r\nTwo's line\r\n", {"One:", "Two: Two's line |"}, ""},
        {"a lone CR ends a line too", "#T\rd1\rd2", {"T: d1 | d2 |"}, ""},
        {"NUL bytes and binary noise never stop the reading", std::string("#B\r\n\0\r\n\x01\x02\xff\r\n", 12),
         {"B: \x01\x02\xff |"}, ""},
    };
    doubles::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCredits got = welcome::LoadCredits(dir.Write("Credits.dat", c.bytes));
        std::vector<std::string> expected{kBuiltIn + c.builtInExtra};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(Flat(got), expected);
    }
}

TEST(CreditsFile, MissingFileOrFolderGivesOnlyTheBuiltInCredit) {
    doubles::TempDir dir;
    EXPECT_EQ(Flat(welcome::LoadCredits(dir.Path("Credits.dat"))), std::vector<std::string>{kBuiltIn});
    EXPECT_EQ(Flat(welcome::LoadCredits(dir.path())), std::vector<std::string>{kBuiltIn});
}

TEST(CreditsFile, LongLinesAreCutAndCountsStopAtTheSixteenBitLimit) {
    const std::string huge(200000, 'w');
    CCredits credits{welcome::BuiltInCredit()};
    welcome::AddCreditLines(credits, {"#" + huge, huge});
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(credits[1].CreditTitle.size(), welcome::kMaxCreditLineLength - 1);
    EXPECT_EQ(credits[1].CreditDetails.at(0).size(), welcome::kMaxCreditLineLength);

    std::vector<std::string> lines;
    for (std::size_t i = 0; i < welcome::kMaxCreditEntries + 5; ++i) lines.push_back("#c");
    lines.push_back("detail of a credit that was left out");
    welcome::AddCreditLines(credits, lines);
    EXPECT_EQ(credits.size(), welcome::kMaxCreditEntries);
    EXPECT_TRUE(credits.back().CreditDetails.empty());

    CCredits one{welcome::BuiltInCredit()};
    welcome::AddCreditLines(one, std::vector<std::string>(welcome::kMaxCreditEntries + 3, "dd"));
    EXPECT_EQ(one[0].CreditDetails.size(), welcome::kMaxCreditEntries);
}

namespace {

// Records the drawing with the fake clock's time at each call.
class Recorder : public welcome::CreditsSurface {
public:
    explicit Recorder(doubles::FakeClock& clock) : clock_(clock) {}
    void ClearBand(double top, double bottom) override { Log("clear " + Num(top) + "-" + Num(bottom)); }
    void DrawCentered(const std::string& text, int points, double y) override {
        Log("draw " + text + " " + std::to_string(points) + " at " + Num(y));
    }
    void Refresh() override {}
    void StepTimer(bool on) override { Log(on ? "timer on" : "timer off"); }

    std::vector<std::string> log;

private:
    static std::string Num(double v) { return std::to_string(static_cast<int>(v * 10 + 0.5)); }
    void Log(const std::string& s) { log.push_back(std::to_string(clock_.now - start_) + " " + s); }
    doubles::FakeClock& clock_;
    std::uint32_t start_ = clock_.now;
};

}  // namespace

TEST(CreditsRoll, StepsZoomEachLineWithThePauseAndLoopAround) {
    doubles::FakeServices fakes;
    welcome::CreditsRoll roll(CCredits{{"T1", {"d1"}}, {"T2", {}}});
    Recorder rec(fakes.clock);

    // First title of a pass: 1.5 s of black band, then 8 zoom frames, 1 s hold.
    roll.Step(rec);
    std::vector<std::string> expected = {"0 timer off", "0 clear 5-8"};
    for (int i = 0; i < 8; ++i) {
        const std::string t = std::to_string(1500 + 20 * i);
        expected.push_back(t + " clear 5-8");
        expected.push_back(t + " draw T1 " + std::to_string(1 + 2 * i) + " at 5");
    }
    expected.push_back("2660 timer on");
    EXPECT_EQ(rec.log, expected);

    // A detail line: 14 frames from 1 to 27 points in the lower band, 2 s hold.
    rec.log.clear();
    roll.Step(rec);
    ASSERT_EQ(rec.log.size(), 2u + 28u);
    EXPECT_EQ(rec.log[1], "2660 clear 6-8");
    EXPECT_EQ(rec.log[2], "2660 draw d1 1 at 6");
    EXPECT_EQ(rec.log[28], "2920 draw d1 27 at 6");
    EXPECT_EQ(rec.log.back(), "4940 timer on");

    // A credit without details: title only, no black band before it.
    rec.log.clear();
    roll.Step(rec);
    EXPECT_EQ(rec.log[1], "4940 clear 5-8");
    EXPECT_EQ(rec.log[2], "4940 draw T2 1 at 5");
    EXPECT_EQ(rec.log.back(), "6100 timer on");

    // Past the last credit: the roll starts over with the black band.
    rec.log.clear();
    roll.Step(rec);
    EXPECT_EQ(roll.CurrentCredit(), 1);
    EXPECT_EQ(rec.log[1], "6100 clear 5-8");
    EXPECT_EQ(rec.log[2], "7600 clear 5-8");
    EXPECT_EQ(rec.log[3], "7600 draw T1 1 at 5");
}

TEST(CreditsRoll, AStepIsRefusedWhileOneRunsAndPausesSurviveTheTickWrap) {
    doubles::FakeServices fakes;
    fakes.clock.now = 0xFFFFFFFFu - 700;  // the hold ends after the wrap
    welcome::CreditsRoll roll(CCredits{{"T", {}}});
    Recorder rec(fakes.clock);
    int nested = 0;
    // A step entered from inside a step (a timer message handled meanwhile)
    // must return at once without drawing.
    struct Reentrant : welcome::CreditsSurface {
        welcome::CreditsRoll* roll;
        Recorder* inner;
        int* nested;
        void ClearBand(double, double) override {
            if ((*nested)++ == 0) roll->Step(*inner);
        }
        void DrawCentered(const std::string&, int, double) override {}
        void Refresh() override {}
        void StepTimer(bool) override {}
    } outer;
    outer.roll = &roll;
    outer.inner = &rec;
    outer.nested = &nested;
    roll.Step(outer);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(roll.CurrentLine(), 1);
    // 1500 + 8 x 20 + 1000 ms, counted right across the wrap.
    EXPECT_EQ(fakes.clock.now, static_cast<std::uint32_t>(0xFFFFFFFFu - 700 + 2660));
}
