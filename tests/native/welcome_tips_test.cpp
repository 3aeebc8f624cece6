#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "welcome/tips.h"

using welcome::TipBook;

namespace {

// A tip file in a fresh folder; the folder goes with the fixture.
class TipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("vowlark_tips_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Write(const std::string& bytes, const std::string& name = "TIPOFDAY.TXT") {
        auto p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string Missing() const { return (dir_ / "NOTHERE.TXT").string(); }

    std::filesystem::path dir_;
};

// Random numbers handed out in order; 0 once they run out.
TipBook::Random Sequence(std::vector<double> values) {
    auto q = std::make_shared<std::deque<double>>(values.begin(), values.end());
    return [q] {
        if (q->empty()) return 0.0;
        double v = q->front();
        q->pop_front();
        return v;
    };
}

std::vector<std::string> Shown(TipBook& book, int nexts) {
    std::vector<std::string> v{book.CurrentTip().value_or("<none>")};
    for (int i = 0; i < nexts; ++i) {
        book.DoNextTip(0);
        v.push_back(book.CurrentTip().value_or("<none>"));
    }
    return v;
}

}  // namespace

TEST_F(TipFiles, LinesAreTakenExactlyAsRead) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"CR LF ends", "one\r\ntwo\r\n", {"one", "two"}},
        {"last line without an end", "one\r\ntwo", {"one", "two"}},
        {"a lone CR ends a line", "one\rtwo\r\n", {"one", "two"}},
        {"a lone LF stays in the line", "one\ntwo\r\n", {"one\ntwo"}},
        {"blank lines are tips", "one\r\n\r\n  \r\nfour\r\n", {"one", "", "  ", "four"}},
        {"blanks and tabs kept", "  lead\r\n\ttab \r\n", {"  lead", "\ttab "}},
        {"empty file", "", {}},
        {"UTF-8 mark", "\xEF\xBB\xBFone\r\ntw\xC3\xB6", {"one", "tw\xF6"}},
        {"UTF-16 mark", std::string("\xFF\xFEo\0n\0e\0\r\0\n\0", 12), {"one"}},
        {"NULs dropped", std::string("o\0ne\r\n\0\r\n", 9), {"one", ""}},
    };
    for (const auto& c : cases) {
        auto lines = welcome::ReadTipFile(Write(c.bytes));
        ASSERT_TRUE(lines.has_value()) << c.what;
        EXPECT_EQ(*lines, c.lines) << c.what;
    }
}

TEST_F(TipFiles, MissingFileOrEmptyNameLoadsNothing) {
    TipBook book(Sequence({0.5}));
    EXPECT_FALSE(book.LoadTips(""));
    EXPECT_FALSE(book.LoadTips(Missing()));
    EXPECT_FALSE(book.LoadTips(dir_.string()));  // a folder is no tip file
    EXPECT_TRUE(book.Tips().empty());
    EXPECT_EQ(book.CurrentPosition(), 0);
    EXPECT_FALSE(book.CurrentTip().has_value());
}

TEST_F(TipFiles, FileNameMatchesWithoutRegardToCase) {
    Write("hello\r\n", "TIPOFDAY.TXT");
    TipBook book(Sequence({0.0}));
    EXPECT_TRUE(book.LoadTips((dir_ / "tipofday.txt").string()));
    EXPECT_EQ(book.CurrentTip(), "hello");
}

TEST_F(TipFiles, EmptyFileLoadsButShowsNoTip) {
    TipBook book(Sequence({0.7}));
    EXPECT_TRUE(book.LoadTips(Write("")));
    EXPECT_FALSE(book.CurrentTip().has_value());
    EXPECT_EQ(book.CurrentPosition(), 1);
    book.DoNextTip(0);
    EXPECT_FALSE(book.CurrentTip().has_value());
    EXPECT_EQ(book.CurrentPosition(), 1);
}

TEST_F(TipFiles, RandomStartThenNextWrapsAround) {
    const std::string file = Write("a\r\nb\r\nc\r\n");
    struct Case {
        double r;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {0.0, {"a", "b", "c", "a"}},
        {0.34, {"b", "c", "a", "b"}},
        {0.7, {"c", "a", "b", "c"}},
        {0.999999, {"c", "a", "b", "c"}},
        {1.0, {"c", "a", "b", "c"}},  // a generator that rounds up still names a tip
    };
    for (const auto& c : cases) {
        TipBook book(Sequence({c.r}));
        ASSERT_TRUE(book.LoadTips(file));
        EXPECT_EQ(Shown(book, 3), c.shown) << "r = " << c.r;
    }
}

TEST_F(TipFiles, OneTipKeepsShowingAndBlankTipShowsNothing) {
    TipBook one(Sequence({0.9}));
    ASSERT_TRUE(one.LoadTips(Write("only\r\n")));
    EXPECT_EQ(Shown(one, 2), (std::vector<std::string>{"only", "only", "only"}));

    TipBook blank(Sequence({0.5}));
    ASSERT_TRUE(blank.LoadTips(Write("x\r\n\r\n")));
    EXPECT_EQ(blank.CurrentTip(), "");  // the blank line is a tip of its own
}

TEST_F(TipFiles, EachLoadAppendsAndKeepsEarlierTips) {
    const std::string file = Write("a\r\nb\r\n");
    TipBook book(Sequence({0.0, 0.0}));
    ASSERT_TRUE(book.LoadTips(file));
    ASSERT_TRUE(book.LoadTips(file));
    EXPECT_EQ(book.Tips(), (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(Shown(book, 4), (std::vector<std::string>{"a", "b", "a", "b", "a"}));

    // Lines removed from the file meanwhile stay; a failed load keeps them too.
    Write("c\r\n");
    ASSERT_TRUE(book.LoadTips(file));
    EXPECT_EQ(book.Tips().size(), 5u);
    EXPECT_FALSE(book.LoadTips(Missing()));
    EXPECT_EQ(book.Tips().size(), 5u);
}

TEST_F(TipFiles, EveryTipCanBePicked) {
    const std::string file = Write("1\r\n2\r\n3\r\n4\r\n");
    std::vector<double> rs;
    for (int i = 0; i < 8; ++i) rs.push_back(i / 8.0);
    TipBook book(Sequence(rs));
    ASSERT_TRUE(book.LoadTips(file));
    std::vector<int> picks{book.CurrentPosition()};
    for (int i = 1; i < 8; ++i) {
        book.DoNextTip(-1);
        picks.push_back(book.CurrentPosition());
    }
    EXPECT_EQ(picks, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
}

TEST(Tips, NotFoundTextIsJoinedFromItsPieces) {
    EXPECT_EQ(welcome::TipFileNotFoundText(),
              "That the TIPOFDAY.TXT file was not found? \r\n\r\n"
              "Create a text file named TIPOFDAY.TXT using NotePad with 1 tip per line. "
              "Then place it in the same directory as the application. ");
}

TEST(Tips, ShowTipsSettingReadsAsAWholeNumber) {
    struct Case {
        const char* stored;
        int value;
    };
    const Case cases[] = {
        {"1", 1}, {"0", 0}, {"", 0}, {"abc", 0}, {" 2 ", 2}, {"0.5", 0}, {"1.5", 2}, {"-1", -1},
        {"7x", 7}, {"99999999999", 1},  // too large for 32 bits: still on
    };
    for (const auto& c : cases) EXPECT_EQ(welcome::ReadShowTipsSetting(c.stored), c.value) << c.stored;
}
