#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "doubles/doubles.h"
#include "mainwindow/script_open.h"
#include "model/modMain.h"
#include "model/modScript.h"
#include "platform/fs.h"

namespace {

const char kHashError[] = "' variables contains  the '#' character.\nThe variable won't be added to the list.";
const char kNotice[] =
    "Some errors were detected while loading custom variables. Please check your VARS.TXT file";

class CustomVariables : public ::testing::Test {
protected:
    doubles::FakeServices fakes;
    doubles::TempDir dir;
    void SetUp() override {
        modMain::gAppPath = dir.path();
        gScript = DuzavuzScript{};
    }
    std::string Value(const std::string& name) {
        CustVar* v = gCustomVars->Item(name);
        return v ? v->VarValue : "<none>";
    }
};

}  // namespace

TEST_F(CustomVariables, ReadsTheFileAfterGroomAndBride) {
    fsx::CopyFileTo(std::string(VOWLARK_FIXTURES) + "/model/Vars.txt", dir.Path("Vars.txt"), true);
    mainwindow::Tell(modScript::LoadCustomVariables("", "Ann"));

    std::vector<std::string> names;
    for (auto& v : *gCustomVars) names.push_back(v.VarName);
    EXPECT_EQ(names, (std::vector<std::string>{"groom", "bride", "Church", "Priest", "Toast"}));
    EXPECT_EQ(Value("bride"), "Ann");
    EXPECT_EQ(Value("GROOM"), "Bob");  // the file overrides the empty name box
    EXPECT_EQ(Value("church"), "Chapel of Dawn");
    EXPECT_EQ(Value("Priest"), "");
    EXPECT_EQ(Value("toast"), "a=b=c");
    EXPECT_EQ(Value("ring"), "<none>");

    ASSERT_EQ(fakes.prompts.asked.size(), 3u);
    EXPECT_EQ(fakes.prompts.asked[0].text, "Warning! Duplicate definition overrides variable church");
    EXPECT_EQ(fakes.prompts.asked[0].style, platform::vbOKOnly | platform::vbInformation);
    EXPECT_EQ(fakes.prompts.asked[1].text, std::string("Error: the 'ring") + kHashError);
    EXPECT_EQ(fakes.prompts.asked[1].style, platform::vbOKOnly);
    EXPECT_EQ(fakes.prompts.asked[2].text, "Warning! Duplicate definition overrides variable GROOM");
    for (auto& a : fakes.prompts.asked) EXPECT_EQ(a.title, "Vowlark");
}

TEST_F(CustomVariables, TheClosingNoticeFollowsTheLastUnknownNameWithAHash) {
    struct Case {
        std::string file;
        int hashErrors;
        bool notice;
    } cases[] = {
        {"x=#y#\r\n", 1, true},
        {"x=#y#\r\nz=1\r\n", 1, false},       // a later new variable clears the mark
        {"x=1\r\nx=#y#\r\n", 1, false},       // a known name does not set it
        {"x=#y#\r\ngroom=Bob\r\n", 1, true},  // an override does not clear it
        {"a=1\r\nb=2\r\n", 0, false},
    };
    for (auto& c : cases) {
        fakes.prompts.asked.clear();
        dir.Write("VARS.TXT", c.file);
        mainwindow::Tell(modScript::LoadCustomVariables("", ""));
        int hashErrors = 0;
        bool notice = false;
        for (auto& m : fakes.prompts.Messages()) {
            hashErrors += m.find(kHashError) != std::string::npos;
            notice |= m == kNotice;
        }
        EXPECT_EQ(hashErrors, c.hashErrors) << c.file;
        EXPECT_EQ(notice, c.notice) << c.file;
        fsx::RemoveFile(dir.Path("VARS.TXT"));
    }
}

TEST_F(CustomVariables, NoFileMeansOnlyTheNamesAndNoMessage) {
    gCustomVars->Add("stale", "x", "stale");
    mainwindow::Tell(modScript::LoadCustomVariables("Bob", "Ann"));
    EXPECT_EQ(gCustomVars->Count(), 2);
    EXPECT_EQ(Value("groom"), "Bob");
    EXPECT_EQ(Value("stale"), "<none>");
    ::mkdir(dir.Path("Vars.txt").c_str(), 0755);  // a folder of that name
    mainwindow::Tell(modScript::LoadCustomVariables("Bob", "Ann"));
    EXPECT_EQ(gCustomVars->Count(), 2);
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(CustomVariables, AFileThatFailsWhileReadGivesTheNotice) {
    if (::symlink("/proc/self/mem", dir.Path("Vars.txt").c_str()) != 0) GTEST_SKIP() << "no /proc";
    mainwindow::Tell(modScript::LoadCustomVariables("Bob", "Ann"));
    EXPECT_EQ(gCustomVars->Count(), 2);
    EXPECT_EQ(fakes.prompts.Messages(), std::vector<std::string>{kNotice});
}

TEST_F(CustomVariables, BinaryBytesInTheFileAreHarmless) {
    dir.Write("Vars.txt", std::string("\0=\0\r\nk\0=v\0\rx=\xff\xfe", 15));
    mainwindow::Tell(modScript::LoadCustomVariables("", ""));
    // NULs dropped: "=" is ignored, "k=v" and "x=..." count.
    EXPECT_EQ(gCustomVars->Count(), 4);
    EXPECT_EQ(Value("k"), "v");
    EXPECT_EQ(Value("x"), "\xff\xfe");
}

TEST_F(CustomVariables, AByteOrderMarkIsNoPartOfTheFirstName) {
    dir.Write("Vars.txt", "\xEF\xBB\xBF" "Church=St. Mary\r\nCaf\xC3\xA9=open\r\n");
    mainwindow::Tell(modScript::LoadCustomVariables("", ""));
    EXPECT_EQ(Value("Church"), "St. Mary");
    EXPECT_EQ(Value("Caf\xE9"), "open");
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST(ExpandText, ReplacesKnownNamesInOnePassLeftToRight) {
    CustVars vars;
    vars.Add("groom", "Bob", "groom");
    vars.Add("bride", "Ann", "bride");
    vars.Add("Church", "St. #bride#", "Church");
    vars.Add("hash", "#", "hash");
    struct Case {
        std::string in, out;
    } cases[] = {
        {"#groom# and #bride#", "Bob and Ann"},
        {"#GROOM#!", "Bob!"},
        {"#unknown# #groom#", "#unknown# Bob"},
        {"# groom #", "# groom #"},
        {"100# and #groom#", "100# and #groom#"},
        {"ends with #", "ends with #"},
        {"no refs", "no refs"},
        {"at #Church#", "at St. #bride#"},  // an inserted value is not searched again
        {"##groom#", "##groom#"},           // an empty name names nothing; its closing "#" opens nothing
        {"#hash#groom#", "#groom#"},
        {"#groom##bride#", "BobAnn"},
        {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(modScript::ExpandText(c.in, vars), c.out) << c.in;

    std::string many;
    for (int i = 0; i < 100000; ++i) many += "#groom#";
    EXPECT_EQ(modScript::ExpandText(many, vars).size(), 300000u);  // linear, not quadratic
}

TEST_F(CustomVariables, ExpansionWritesEveryRowButCommentsKeepTheirText) {
    dir.Write("Vows.txt", "#groom# and #bride#\r\n@#groom#\r\n&#bride#\r\n#church#\r\n");
    modScript::UseScript(modScript::LoadScript(dir.Path("Vows.txt")));
    mainwindow::Tell(modScript::LoadCustomVariables("Bob", "Ann"));
    modScript::ExpandCustomVariables();
    auto& rows = gScript.Rows;
    EXPECT_EQ(rows.Item(1).WText, "Bob and Ann");
    EXPECT_EQ(rows.Item(2).WText, "@#groom#");
    EXPECT_EQ(rows.Item(3).WText, "&#bride#");
    EXPECT_EQ(rows.Item(4).WText, "#church#");
    EXPECT_EQ(rows.Item(1).OriginalText, "#groom# and #bride#");

    gCustomVars->Item("groom")->VarValue = "Tom";  // the name box changed
    modScript::ExpandCustomVariables();
    EXPECT_EQ(rows.Item(1).WText, "Tom and Ann");

    gScript.sFileName.clear();  // no script: nothing to do
    gCustomVars->Item("groom")->VarValue = "Sam";
    modScript::ExpandCustomVariables();
    EXPECT_EQ(rows.Item(1).WText, "Tom and Ann");
}
