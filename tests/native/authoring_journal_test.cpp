#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/journal.h"

namespace {

TEST(JournalRow, KeepsOnlyTheCharactersLinesAndTurnsEmotesIntoEmoteRows) {
    struct Case {
        const char* line;
        const char* row;  // nullptr: skipped
    } cases[] = {
        {"Aldric: We are gathered here today", "We are gathered here today"},
        {"aLDRIC: letter case of the name does not matter", "letter case of the name does not matter"},
        {"Aldric:    blanks at both ends go   ", "blanks at both ends go"},
        {"Aldric: *smiles*", ": smiles"},
        {"Aldric:  *bows deeply*  ", ": bows deeply"},
        {"Aldric: **", "**"},
        {"Aldric: *", "*"},
        {"Aldric: *half", "*half"},
        {"Aldric: half*", "half*"},
        {"Aldric: *a*", ": a"},
        {"Aldric: Time: noon", "Time: noon"},
        {"Aldric:no blank after the colon", nullptr},
        {"Aldric: ", nullptr},
        {"Aldric:  ", ""},
        {": nobody spoke", nullptr},
        {"Aldric the Bold: a longer name", nullptr},
        {"Aldri: a shorter name", nullptr},
        {" Aldric: a blank before the name", nullptr},
        {"Aldric says hello", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto row = journal::RowFor(c.line, "ALDRIC");
        EXPECT_EQ(row.value_or("<skipped>"), c.row ? c.row : "<skipped>") << c.line;
    }
}

std::vector<std::string> Journal(int lines) {
    std::vector<std::string> v;
    for (int i = 1; i <= lines; ++i)
        v.push_back(i % 3 == 0 ? "Mira: line " + std::to_string(i) : "Guest: noise " + std::to_string(i));
    return v;
}

TEST(JournalImport, ShowsProgressEveryTwentyRowsAndAtTheLastAndCountsTheRows) {
    const bool stop = false;
    std::vector<std::int32_t> shown;
    std::vector<std::string> rows;
    const journal::Counts c =
        journal::Import(Journal(65), "  mira ", stop, [&](std::int32_t n) { shown.push_back(n); }, rows);
    EXPECT_EQ(shown, (std::vector<std::int32_t>{20, 40, 60, 65}));
    EXPECT_EQ(c.rowsRead, 65);
    EXPECT_EQ(c.rowsWritten, 21);
    EXPECT_FALSE(c.stopped);
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows.front(), "line 3");
    EXPECT_EQ(rows.back(), "line 63");
    EXPECT_EQ(journal::ProgressText(40), "Parsing file (row # 40)");
}

TEST(JournalImport, StopSetAtAProgressPointEndsBeforeTheNextLine) {
    bool stop = false;
    std::vector<std::string> rows;
    const journal::Counts c = journal::Import(
        Journal(100), "Mira", stop, [&](std::int32_t n) { stop = n == 40; }, rows);
    EXPECT_TRUE(c.stopped);
    EXPECT_EQ(c.rowsRead, 40);
    EXPECT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows.back(), "line 39");
}

TEST(JournalImport, EmptyJournalAndTheClosingNotice) {
    const bool stop = false;
    int calls = 0;
    std::vector<std::string> rows;
    const journal::Counts c = journal::Import({}, "Mira", stop, [&](std::int32_t) { ++calls; }, rows);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(c.rowsRead, 0);
    EXPECT_EQ(journal::DoneText(7, "Mira", "vows.txt"),
              "The script was created and contains 7 sentences for the character Mira. The corresponding file "
              "vows.txt.txt is located in the \"My Scripts\" subdirectory.");
}

}  // namespace
