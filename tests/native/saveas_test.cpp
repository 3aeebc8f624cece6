#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "doubles/doubles.h"
#include "mainwindow/saveas.h"
#include "model/modMain.h"
#include "model/modScript.h"
#include "model/my_scripts.h"
#include "platform/fs.h"

namespace sfs = std::filesystem;
using namespace modSaveAs;
using myscripts::WithTxtExtension;

namespace {

std::string Slurp(const sfs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Spit(const sfs::path& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary);
    out << data;
}

std::vector<std::string> Names(const sfs::path& folder) {
    std::vector<std::string> v;
    for (auto& e : sfs::directory_iterator(folder)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// A program folder with "wedscripts" (and "My Scripts" unless told not to),
// a dirty script loaded from elsewhere, and prompt doubles.
class SaveAs : public ::testing::Test {
public:
    doubles::FakeServices fx;
    sfs::path app;
    sfs::path myScripts;
    std::vector<std::string> shown;
    ShowName show = [this](const std::string& n) { shown.push_back(n); };

    void SetUp() override {
        char tmpl[] = "/tmp/vowlark-saveas-XXXXXX";
        app = mkdtemp(tmpl);
        sfs::create_directory(app / "wedscripts");
        myScripts = app / "wedscripts" / "My Scripts";
        sfs::create_directory(myScripts);
        modMain::gAppPath = app.string();
        gScript = DuzavuzScript{};
        gScript.sFileName = (app / "Church.txt").string();
        gScript.Rows = {{.Delay = 2600, .OriginalText = "I do", .WText = "I do"},
                        {.OriginalText = "@end", .IsComment = true, .WText = "@end"}};
        gScript.Dirty = true;
    }
    void TearDown() override {
        std::error_code ec;
        sfs::permissions(myScripts, sfs::perms::owner_all, sfs::perm_options::add, ec);
        sfs::remove_all(app, ec);
        gScript = DuzavuzScript{};
    }
    // The script was left exactly as it was before the attempt.
    void ExpectUnchanged() {
        EXPECT_TRUE(gScript.Dirty);
        EXPECT_EQ(gScript.sFileName, (app / "Church.txt").string());
        EXPECT_TRUE(shown.empty());
    }
};

}  // namespace

TEST(SaveAsLines, DelaysOf2000OrMoreBecomeThePrefixOnSpokenRowsOnly) {
    struct Case {
        bool comment;
        std::int32_t delay;
        const char* text;
        const char* line;
    } cases[] = {
        {false, 0, "Hello", "Hello"},
        {false, 1500, "Dearly beloved", "Dearly beloved"},
        {false, 1999, "Almost", "Almost"},
        {false, 2000, "We are gathered", "$2000$,We are gathered"},
        {false, 2500, "to join", "$2500$,to join"},
        {false, 4200, "Hello", "$4200$,Hello"},
        {false, 30000, "/bow", "$30000$,/bow"},
        {true, 3000, "@note", "@note"},
        {true, 2500, "&Please target the groom", "&Please target the groom"},
    };
    for (const Case& c : cases) {
        DuzavuzRow r;
        r.IsComment = c.comment;
        r.Delay = c.delay;
        r.OriginalText = c.text;
        r.WText = "expanded text is not written";
        EXPECT_EQ(RowLine(r), c.line) << c.text << " " << c.delay;
    }
    EXPECT_TRUE(ScriptLines({}).empty());
}

TEST(SaveAsLines, TxtIsAppendedUnlessTheNameHoldsIt) {
    struct Case {
        const char* typed;
        const char* name;
    } cases[] = {
        {"Vows", "Vows.txt"},   {"vows.TXT", "vows.TXT"}, {"a.txt.old", "a.txt.old"},
        {"my.Txtish", "my.Txtish"}, {"Vows.tx", "Vows.tx.txt"}, {"Vows txt", "Vows txt.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithTxtExtension(c.typed), c.name) << c.typed;
}

TEST_F(SaveAs, WritesTheLoadedScriptWithItsLearnedPauses) {
    std::string data = Slurp(sfs::path(VOWLARK_FIXTURES) / "saveas" / "learned.txt");
    IndexEntries index;
    gScript.Rows.clear();
    ASSERT_TRUE(modScript::ParseScript(data, gScript.Rows, index));
    ASSERT_EQ(gScript.Rows.Count(), 8);
    gScript.Rows.Item(4).WText = "to join Bob and Alice";  // the file keeps the variables
    gScript.Rows.Item(8).Delay = 2200;                     // learned while speaking
    fx.prompts.inputAnswers.push_back("  Vows  ");

    EXPECT_EQ(SaveScriptAs(show), SaveResult::Saved);

    ASSERT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(fx.prompts.asked[0].kind, "input");
    EXPECT_EQ(fx.prompts.asked[0].text,
              "Please select a new name for your script. The new script will be saved in the 'My Scripts' "
              "subdirectory");
    EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark|");  // title and an empty default
    EXPECT_EQ(Slurp(myScripts / "Vows.txt"), Slurp(sfs::path(VOWLARK_FIXTURES) / "saveas" / "saved.txt"));
    EXPECT_FALSE(gScript.Dirty);
    EXPECT_EQ(gScript.sFileName, (myScripts / "Vows.txt").string());
    EXPECT_EQ(shown, std::vector<std::string>{"Vows.txt"});
    EXPECT_EQ(Names(myScripts), std::vector<std::string>{"Vows.txt"});  // no temporary file left
}

TEST_F(SaveAs, CreatesMyScriptsWhenItIsMissing) {
    sfs::remove(myScripts);
    fx.prompts.inputAnswers.push_back("vows.TXT");
    EXPECT_EQ(SaveScriptAs(show), SaveResult::Saved);
    EXPECT_EQ(Slurp(myScripts / "vows.TXT"), "$2600$,I do\r\n@end\r\n");
    EXPECT_EQ(shown, std::vector<std::string>{"vows.TXT"});
}

TEST_F(SaveAs, EmptyAnswerOrCancelChangesNothing) {
    for (std::optional<std::string> answer : {std::optional<std::string>{}, std::optional<std::string>{"   "}}) {
        fx.prompts.inputAnswers.push_back(answer);
        EXPECT_EQ(SaveScriptAs(show), SaveResult::Abandoned);
    }
    EXPECT_EQ(fx.prompts.asked.size(), 2u);  // the two input boxes, nothing else
    EXPECT_TRUE(Names(myScripts).empty());
    ExpectUnchanged();
}

TEST_F(SaveAs, AnExistingFileIsReplacedOnlyAfterYes) {
    Spit(myScripts / "Vows.txt", "old\r\n");
    fx.prompts.inputAnswers = {std::string("Vows"), std::string("Vows")};
    fx.prompts.msgAnswers = {platform::vbNo, platform::vbYes};

    EXPECT_EQ(SaveScriptAs(show), SaveResult::Abandoned);
    EXPECT_EQ(Slurp(myScripts / "Vows.txt"), "old\r\n");
    ExpectUnchanged();

    EXPECT_EQ(SaveScriptAs(show), SaveResult::Saved);
    EXPECT_EQ(Slurp(myScripts / "Vows.txt"), "$2600$,I do\r\n@end\r\n");
    EXPECT_FALSE(gScript.Dirty);

    auto msgs = fx.prompts.Messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0], "Vows.txt already exists in the destination directory. Do you want to overwrite it?");
    EXPECT_EQ(fx.prompts.asked[1].style, unsigned(platform::vbYesNo));
    EXPECT_EQ(fx.prompts.asked[1].title, "Vowlark");
}

TEST_F(SaveAs, NamesThatAreNoPlainFileNameAreRefused) {
    const std::string bad[] = {"a/b", "a\\b", "c:vows", "w*", "w?", "say \"hi\"", "<a", "a>", "a|b", "tab\tname",
                               "line\x01", ".", "..", "...", "../escape", ".txt", ". .TXT",
                               std::string(240, 'v')};  // a path beyond the system's limit
    for (const std::string& name : bad) {
        fx.prompts.asked.clear();
        fx.prompts.inputAnswers.push_back(name);
        EXPECT_EQ(SaveScriptAs(show), SaveResult::Failed) << name;
        ASSERT_EQ(fx.prompts.Messages().size(), 1u) << name;
        EXPECT_EQ(fx.prompts.Messages()[0], "Error: cannot create " + WithTxtExtension(name)) << name;
        EXPECT_EQ(fx.prompts.asked.back().style, unsigned(platform::vbCritical));
        EXPECT_EQ(fx.prompts.asked.back().title, "Vowlark");
    }
    EXPECT_TRUE(Names(myScripts).empty());
    EXPECT_EQ(Names(app / "wedscripts"), std::vector<std::string>{"My Scripts"});
    ExpectUnchanged();
}

TEST_F(SaveAs, DeviceNamesAreRefusedWithoutTheOverwriteQuestion) {
    // A file of that name makes the overwrite question possible on Linux too.
    Spit(myScripts / "CON.txt", "old\r\n");
    const char* devices[] = {"CON", "con.txt", "Prn", "AUX", "nul", "COM1.txt", "com9", "LPT1", "lpt9.TXT",
                             "CON.", "CON .txt", "nul.tar"};
    for (const char* name : devices) {
        fx.prompts.asked.clear();
        fx.prompts.inputAnswers.push_back(std::string(name));
        fx.prompts.msgAnswers = {platform::vbYes};
        EXPECT_EQ(SaveScriptAs(show), SaveResult::Failed) << name;
        EXPECT_EQ(fx.prompts.Messages(), std::vector<std::string>{"Error: cannot create " + WithTxtExtension(name)})
            << name;
    }
    EXPECT_EQ(Names(myScripts), std::vector<std::string>{"CON.txt"});
    EXPECT_EQ(Slurp(myScripts / "CON.txt"), "old\r\n");
    ExpectUnchanged();
}

TEST_F(SaveAs, AFailedWriteKeepsTheOldFileAndTheScriptDirty) {
    struct Case {
        const char* what;
        std::function<void(SaveAs&)> arrange;
        bool asksOverwrite;
    } cases[] = {
        {"read-only target",
         [](SaveAs& t) {
             Spit(t.myScripts / "Vows.txt", "old\r\n");
             sfs::permissions(t.myScripts / "Vows.txt", sfs::perms::owner_read | sfs::perms::group_read);
         },
         true},
        {"a folder of that name", [](SaveAs& t) { sfs::create_directory(t.myScripts / "Vows.txt"); }, false},
        {"no wedscripts folder", [](SaveAs& t) { sfs::remove_all(t.app / "wedscripts"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.arrange(*this);
        auto before = sfs::exists(myScripts) ? Names(myScripts) : std::vector<std::string>{};
        fx.prompts.asked.clear();
        fx.prompts.inputAnswers.push_back(std::string("Vows"));

        EXPECT_EQ(SaveScriptAs(show), SaveResult::Failed);

        auto msgs = fx.prompts.Messages();
        ASSERT_EQ(msgs.size(), c.asksOverwrite ? 2u : 1u);
        EXPECT_EQ(msgs.back(), "Error: cannot create Vows.txt");
        EXPECT_EQ(fx.prompts.asked.back().style, unsigned(platform::vbCritical));
        if (sfs::exists(myScripts)) {
            EXPECT_EQ(Names(myScripts), before);  // no temporary file left behind
        }
        if (sfs::is_regular_file(myScripts / "Vows.txt")) {
            EXPECT_EQ(Slurp(myScripts / "Vows.txt"), "old\r\n");
        }
        ExpectUnchanged();
    }
}

TEST_F(SaveAs, WriterReplacesOnlyAfterTheWholeFileIsWritten) {
    // A target in a folder that cannot take the temporary file is left as it was.
    const sfs::path target = myScripts / "Vows.txt";
    Spit(target, "old\r\n");
    EXPECT_TRUE(fsx::WriteLinesAtomic(target.string(), {"a", "b"}));
    EXPECT_EQ(Slurp(target), "a\r\nb\r\n");
    EXPECT_FALSE(fsx::WriteLinesAtomic((myScripts / "missing" / "x.txt").string(), {"a"}));
    EXPECT_EQ(Names(myScripts), std::vector<std::string>{"Vows.txt"});
}

TEST_F(SaveAs, PromptAnswers) {
    enum Road { Saves, NameCancelled, OverwriteNo, SaveFails };
    struct Case {
        const char* what;
        int answer;
        Road road;
        PromptResult result;
        bool dirtyAfter;
    } cases[] = {
        {"Yes and a name", platform::vbYes, Saves, PromptResult::GoOn, false},
        {"Yes, then Cancel in the name box", platform::vbYes, NameCancelled, PromptResult::GoOn, true},
        {"Yes, then No to overwriting", platform::vbYes, OverwriteNo, PromptResult::GoOn, true},
        {"Yes, then the save fails", platform::vbYes, SaveFails, PromptResult::GiveUp, true},
        {"No", platform::vbNo, Saves, PromptResult::GoOn, true},
        {"Cancel", platform::vbCancel, Saves, PromptResult::GiveUp, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        fx.prompts.asked.clear();
        fx.prompts.msgAnswers = {c.answer};
        switch (c.road) {
            case Saves: fx.prompts.inputAnswers = {std::string("Vows")}; break;
            case NameCancelled: fx.prompts.inputAnswers = {std::nullopt}; break;
            case OverwriteNo:
                Spit(myScripts / "Vows.txt", "old\r\n");
                fx.prompts.inputAnswers = {std::string("Vows")};
                fx.prompts.msgAnswers.push_back(platform::vbNo);
                break;
            case SaveFails: fx.prompts.inputAnswers = {std::string("a|b")}; break;
        }

        EXPECT_EQ(SavePrompt(show), c.result);

        ASSERT_FALSE(fx.prompts.asked.empty());
        EXPECT_EQ(fx.prompts.asked[0].text,
                  "Your currently loaded script has been modified while in learning mode. Do you want to save it?");
        EXPECT_EQ(fx.prompts.asked[0].style, unsigned(platform::vbYesNoCancel));
        EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark");
        EXPECT_EQ(gScript.Dirty, c.dirtyAfter);
        if (c.answer != platform::vbYes) {
            EXPECT_EQ(fx.prompts.asked.size(), 1u);  // no name asked
        }
    }
}

TEST_F(SaveAs, PromptAsksNothingWhenTheScriptIsClean) {
    gScript.Dirty = false;
    EXPECT_EQ(SavePrompt(show), PromptResult::GoOn);
    EXPECT_TRUE(fx.prompts.asked.empty());
}
