// The bars' file rules and what a click sends.
#include <gtest/gtest.h>

#include <fstream>

#include "doubles/doubles.h"
#include "tools/bars.h"

namespace {

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(ButtonFiles, ReadTakesAtMostTenLinesEndingAtCR) {
    doubles::TempDir dir;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a\r\nb\rc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"x\ny\r\n", {"x\ny"}},  // a lone LF does not end a line
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const Case& c : cases) {
        Write(dir.Path("b.btn"), c.bytes);
        std::vector<std::string> lines{"stale"};
        EXPECT_TRUE(bars::ReadButtonFile(dir.Path("b.btn"), lines));
        EXPECT_EQ(lines, c.lines);
    }
    std::vector<std::string> lines;
    EXPECT_FALSE(bars::ReadButtonFile(dir.Path("missing.btn"), lines));
}

TEST(ButtonFiles, WriteIsTenCRLFLinesAndKeepsTheOldFileOnFailure) {
    doubles::TempDir dir;
    std::array<std::string, bars::kButtons> captions;
    for (int k = 0; k < bars::kButtons; ++k) captions[static_cast<std::size_t>(k)] = "&" + std::to_string(k);
    captions[3] = "";
    ASSERT_TRUE(bars::WriteButtonFile(dir.Path("a.btn"), captions));
    std::ifstream in(dir.Path("a.btn"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "&0\r\n&1\r\n&2\r\n\r\n&4\r\n&5\r\n&6\r\n&7\r\n&8\r\n&9\r\n");
    EXPECT_FALSE(bars::WriteButtonFile(dir.Path("no such folder/a.btn"), captions));
}

TEST(Gestures, StrippedAndAtMost28) {
    doubles::TempDir dir;
    std::string ini = "  wave  \r\n\tbow\r\n\r\n";
    for (int k = 4; k <= 30; ++k) ini += "g" + std::to_string(k) + "\r\n";
    Write(dir.Path("Gestures.ini"), ini);
    const std::vector<std::string> g = bars::ReadGestures(dir.Path("Gestures.ini"));
    ASSERT_EQ(g.size(), 28u);
    EXPECT_EQ(g[0], "wave");
    EXPECT_EQ(g[1], "\tbow");  // only blanks are stripped
    EXPECT_EQ(g[2], "");
    EXPECT_EQ(g[27], "g28");
    EXPECT_TRUE(bars::ReadGestures(dir.Path("none.ini")).empty());
}

TEST(BarTyping, LeadingEnterAndClasses) {
    struct Case {
        std::string caption;
        bool autoTerminate;
        bool leading;
    };
    for (const Case& c : std::vector<Case>{{": smiles", false, false}, {": smiles", true, true},
                                           {"/kneel", false, true}, {" /kneel", false, false}}) {
        const std::string text = bars::ButtonText(c.caption);
        EXPECT_EQ(text, c.caption + " ");
        const modSpeech::SendOptions o = bars::ButtonSend(text, c.autoTerminate);
        EXPECT_EQ(o.leadingEnter, c.leading) << c.caption;
        EXPECT_EQ(o.leadInMs, 100u);
        EXPECT_FALSE(o.leadInProcessesMessages);
        EXPECT_FALSE(o.only3D);
        EXPECT_TRUE(o.finalEnter);
    }
    EXPECT_EQ(bars::GestureText("/bow"), "`/bow");
    EXPECT_FALSE(bars::GestureSend(false).leadingEnter);  // the text always starts with "`"
    EXPECT_TRUE(bars::GestureSend(true).leadingEnter);
    EXPECT_TRUE(bars::GestureSend(false).only3D);
}

TEST(ShippedData, GesturesAndButtonFiles) {
    EXPECT_EQ(bars::ReadGestures(std::string(VOWLARK_DATA) + "/Gestures.ini").size(), 28u);
    std::vector<std::string> lines;
    ASSERT_TRUE(bars::ReadButtonFile(std::string(VOWLARK_DATA) + "/Buttons/Ceremony.btn", lines));
    EXPECT_EQ(lines.size(), 10u);
}

}  // namespace
