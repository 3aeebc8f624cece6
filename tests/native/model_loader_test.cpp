#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "doubles/doubles.h"
#include "mainwindow/integration.h"
#include "mainwindow/script_open.h"
#include "model/modMain.h"
#include "model/modScript.h"
#include "platform/fs.h"

namespace {

struct ProgramEnded {};

class Loader : public ::testing::Test {
protected:
    doubles::FakeServices fakes;
    doubles::TempDir dir;
    std::vector<std::string> released;  // what the release hook saw

    void SetUp() override {
        gScript = DuzavuzScript{};
        gIndexEntries.clear();
        modMain::gAppPath = dir.path();
        mainwindow::gHooks.releaseHotkeysAndHook = [this] {
            released.push_back("Last Script=" + fakes.settings.Get("Options", "Last Script", "<unset>") +
                               " messages=" + std::to_string(fakes.prompts.asked.size()));
        };
        mainwindow::gHooks.endProgram = [this](int code) {
            endCode = code;
            throw ProgramEnded{};
        };
    }
    void TearDown() override { mainwindow::gHooks = {}; }

    int endCode = -1;
    // Loaded as the main window loads a script; true when it may go on.
    bool Load(const std::string& path) { return mainwindow::OpenScript(path); }
    // Loads data from a file of that name; true when the program ended.
    bool LoadBytes(const std::string& data, const std::string& name = "Test.txt") {
        try {
            Load(dir.Write(name, data));
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> v;
        for (auto& r : gScript.Rows) v.push_back(r.OriginalText);
        return v;
    }
    void ExpectFatal() {
        EXPECT_EQ(fakes.prompts.Messages(),
                  std::vector<std::string>{"Error while reading Script file. Aborting execution."});
        ASSERT_EQ(fakes.prompts.asked.size(), 1u);
        EXPECT_EQ(fakes.prompts.asked[0].title, "Application error");
        EXPECT_EQ(fakes.prompts.asked[0].style, platform::vbOKOnly | platform::vbCritical);
        // "Last Script" was emptied before anything else, so the next start
        // does not load the same file again.
        EXPECT_EQ(released, std::vector<std::string>{"Last Script= messages=1"});
        EXPECT_EQ(gScript.sFileName, "");
        EXPECT_EQ(endCode, 1);
    }
};

}  // namespace

TEST(DelayPrefix, IsReadOffTheLineOnlyWhenItFollowsTheRule) {
    struct Case {
        std::string in, text;
        std::int32_t delay;
    } cases[] = {
        {"$4200$,I do.", "I do.", 4200},
        {"$3000$ Hello", "$3000$ Hello", 0},
        {"$3000$,", "", 3000},
        {"$3000$ ,  x  ", "x", 3000},
        {"$$,Hi", "Hi", 0},
        {"$-5$,Hi", "Hi", 0},
        {"$30001$,Hi", "Hi", 30000},
        {"$99999999999$,Hi", "Hi", 30000},     // beyond 32 bits: still just too long
        {"$-99999999999$,Hi", "Hi", 0},
        {"$1e400$,Hi", "Hi", 30000},
        {"$2.5$,Hi", "Hi", 2},
        {"$3.5$,Hi", "Hi", 4},
        {"$ 1\t5 0 0 $,Hi", "Hi", 1500},
        {"$12abc$,Hi", "Hi", 12},
        {"$abc$,Hi", "Hi", 0},
        {"$", "$", 0},
        {"$$", "$$", 0},
        {"$5", "$5", 0},
        {"$5$", "$5$", 0},
        {"$5$x,y", "$5$x,y", 0},
        {"x$5$,y", "x$5$,y", 0},
        {"$5$,$6$,y", "$6$,y", 5},  // only one prefix is taken
    };
    for (auto& c : cases) {
        std::string line = c.in;
        std::int32_t d = -1;
        modScript::SplitDelayPrefix(line, d);
        EXPECT_EQ(line, c.text) << c.in;
        EXPECT_EQ(d, c.delay) << c.in;
    }
}

TEST(ScriptTitle, IsTheNameUpToTheFirstTxt) {
    struct Case {
        std::string path;
        bool ok;
        std::string title;
    } cases[] = {
        {"/x/Church.txt", true, "Church"},   {"C:\\s\\Vows.TXT.bak", true, "Vows"},
        {"a.txt.txt", true, "a"},            {"/x.txt/Vows.scr", false, ""},
        {"/x/.TXT", true, ""},               {"/x/Readme", false, ""},
    };
    for (auto& c : cases) {
        std::string t;
        EXPECT_EQ(modScript::ScriptTitle(c.path, t), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(t, c.title) << c.path;
        }
    }
}

TEST_F(Loader, LoadsRowsDelaysKindsAndTheIndex) {
    gScript.Dirty = true;
    gScript.CurrentRow = 5;
    gIndexEntries = {{1, "stale"}};
    Load(std::string(VOWLARK_FIXTURES) + "/model/Ceremony.txt");

    EXPECT_TRUE(fakes.prompts.asked.empty());
    EXPECT_FALSE(gScript.Dirty);
    EXPECT_EQ(gScript.CurrentRow, 0);
    EXPECT_EQ(gScript.LanguageString, "Ceremony");
    struct Expect {
        std::string text;
        std::int32_t delay, indexPointer;
        bool comment;
    } expected[] = {
        {"@ A sample ceremony for the loader's tests", 0, 0, true},
        {"@!Welcome", 0, 1, true},
        {"Dearly beloved, we are gathered here today.", 4200, 1, false},
        {"$3000$ Hello", 0, 1, false},
        {"Negative becomes none.", 0, 1, false},
        {"Far beyond becomes the most.", 30000, 1, false},
        {"Blanks change nothing.", 1500, 1, false},
        {"Two signs side by side.", 0, 1, false},
        {"@note", 3000, 1, true},
        {"@!V", 0, 1, true},
        {"@! Vows", 0, 2, true},
        {"#groom#, do you take #bride#?", 0, 2, false},
        {"&Please kneel.", 0, 2, true},
        {"@{T1}", 0, 2, true},
        {"\tTabbed line\t", 0, 2, false},
        {"Far below becomes none.", 0, 2, false},
        {"Exponent.", 1000, 2, false},
        {"Half to even.", 2500, 2, false},
        {"Last line without end", 0, 2, false},
    };
    ASSERT_EQ(gScript.Rows.Count(), static_cast<std::int32_t>(std::size(expected)));
    for (std::int32_t i = 1; i <= gScript.Rows.Count(); ++i) {
        const DuzavuzRow& r = gScript.Rows.Item(i);
        const Expect& e = expected[i - 1];
        EXPECT_EQ(r.OriginalText, e.text) << i;
        EXPECT_EQ(r.WText, e.text) << i;
        EXPECT_EQ(r.Delay, e.delay) << i;
        EXPECT_EQ(r.IndexPointer, e.indexPointer) << i;
        EXPECT_EQ(r.IsComment, e.comment) << i;
    }
    ASSERT_EQ(gIndexEntries.Count(), 2);
    EXPECT_EQ(gIndexEntries.Item(1).IText, "Welcome");
    EXPECT_EQ(gIndexEntries.Item(1).ScriptPointer, 2);
    EXPECT_EQ(gIndexEntries.Item(2).IText, " Vows");
    EXPECT_EQ(gIndexEntries.Item(2).ScriptPointer, 11);
}

TEST_F(Loader, LineEndsAreCrLfOrALoneCr) {
    struct Case {
        std::string data;
        std::vector<std::string> rows;
    } cases[] = {
        {"a\rb\r\nc", {"a", "b", "c"}},
        {"a\nb\r\n", {"a\nb"}},
        {"\r\n  \r\n\r", {}},
        {"", {}},
        {"one\r\n\r\n\r\ntwo\r\n", {"one", "two"}},
        {std::string("x\0y\r\n\0", 6), {"xy"}},  // NULs dropped: the second line is empty
    };
    for (auto& c : cases) {
        gScript.LanguageString = "old";
        EXPECT_FALSE(LoadBytes(c.data));
        EXPECT_EQ(Texts(), c.rows);
        EXPECT_NE(gScript.sFileName, "");  // no rows, but a script
        EXPECT_EQ(gScript.LanguageString, "Test");
    }
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(Loader, ByteOrderMarksAndNulsAreNoPartOfTheRows) {
    struct Case {
        const char* what;
        std::string data;
        std::vector<std::string> rows;
        int indexEntries;
    } cases[] = {
        {"UTF-8 mark before a comment", "\xEF\xBB\xBF@ Opening\r\nHello", {"@ Opening", "Hello"}, 0},
        {"UTF-16 LE", std::string("\xFF\xFE@\0!\0V\0o\0w\0s\0\r\0\n\0H\0\xE9\0", 22), {"@!Vows", "H\xE9"}, 1},
        {"UTF-16 BE", std::string("\xFE\xFF\0@\0x\0\r\0\n\0$\0" "1\0$\0,\0\xE9", 20), {"@x", "\xE9"}, 0},
        {"NUL inside a row and a row of NULs", std::string("Hel\0lo world\r\n\0\0\r\nBye", 21),
         {"Hello world", "Bye"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LoadBytes(c.data));
        EXPECT_EQ(Texts(), c.rows);
        ASSERT_FALSE(gScript.Rows.empty());
        EXPECT_EQ(gScript.Rows.Item(1).IsComment, c.rows[0][0] == '@');
        EXPECT_EQ(gIndexEntries.Count(), c.indexEntries);
    }
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(Loader, AReloadReplacesRowsAndIndex) {
    EXPECT_FALSE(LoadBytes("@!First\r\n@!Second\r\nHi\r\n"));
    EXPECT_FALSE(LoadBytes("@!Only one\r\n", "Other.TXT"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"@!Only one"});
    ASSERT_EQ(gIndexEntries.Count(), 1);
    EXPECT_EQ(gIndexEntries.Item(1).IText, "Only one");
    EXPECT_EQ(gScript.LanguageString, "Other");
}

TEST_F(Loader, AMissingFileLeavesNoScriptAndSaysNothing) {
    EXPECT_FALSE(LoadBytes("@!Index\r\nHi\r\n"));
    ::mkdir(dir.Path("Folder.txt").c_str(), 0755);
    for (std::string path : {dir.Path("Missing.txt"), std::string(), dir.Path("Folder.txt"),
                             std::string("/no/such/dir/x.txt"), std::string("bad\0name.txt", 12)}) {
        gScript.Rows = {DuzavuzRow{}};
        gScript.Dirty = true;
        EXPECT_TRUE(Load(path));
        EXPECT_EQ(gScript.sFileName, "");
        EXPECT_TRUE(gScript.Rows.empty());
        EXPECT_FALSE(gScript.Dirty);
        // Title and index are left; with no file name nothing shows them.
        EXPECT_EQ(gScript.LanguageString, "Test");
        EXPECT_EQ(gIndexEntries.Count(), 1);
    }
    EXPECT_TRUE(fakes.prompts.asked.empty());
    EXPECT_TRUE(released.empty());
}

TEST_F(Loader, FileNamesMatchWithoutRegardToCase) {
    dir.Write("Vows.txt", "I do.\r\n");
    Load(dir.Path("VOWS.TXT"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"I do."});
    EXPECT_EQ(gScript.sFileName, dir.Path("VOWS.TXT"));
    EXPECT_EQ(gScript.LanguageString, "VOWS");
}

TEST_F(Loader, ANameWithoutTxtEndsTheProgramAfterClearingLastScript) {
    fakes.settings.Set("Options", "Last Script", dir.Path("Vows.scr"));
    EXPECT_TRUE(LoadBytes("Hi\r\n", "Vows.scr"));
    ExpectFatal();
    EXPECT_EQ(fakes.settings.writes.size(), 1u);
    EXPECT_EQ(std::get<0>(fakes.settings.writes[0]), "Vowlark");
}

TEST_F(Loader, AFileThatFailsWhileReadEndsTheProgram) {
    // Opening /proc/self/mem works; reading it from the start fails.
    std::string p = dir.Path("Broken.txt");
    if (::symlink("/proc/self/mem", p.c_str()) != 0) GTEST_SKIP() << "no /proc";
    EXPECT_THROW(Load(p), ProgramEnded);
    ExpectFatal();
}

TEST_F(Loader, WithoutEndHookTheLoadReturnsWithNoScript) {
    mainwindow::gHooks.endProgram = nullptr;
    mainwindow::gHooks.releaseHotkeysAndHook = [] { throw std::runtime_error("release failed"); };
    // The caller still learns that it must not go on.
    EXPECT_FALSE(Load(dir.Write("Vows.scr", "Hi")));
    EXPECT_EQ(gScript.sFileName, "");
    EXPECT_EQ(fakes.prompts.asked.size(), 1u);
}

TEST_F(Loader, TheLoadOnlyReportsWhatItFoundAndChangesNothing) {
    using modScript::LoadStatus;
    gScript.sFileName = "current";
    gScript.Rows = {DuzavuzRow{}};
    std::string tooMany;
    for (int i = 0; i <= modScript::kMaxScriptRows; ++i) tooMany += "x\r\n";
    struct Case {
        std::string path;
        LoadStatus status;
        std::optional<std::string> title;
        int rows;
        unsigned style;
    } cases[] = {
        {dir.Path("Missing.txt"), LoadStatus::Missing, std::nullopt, 0, 0},
        {dir.Write("Vows.txt", "@!Vows\r\nI do.\r\n"), LoadStatus::Loaded, "Vows", 2, 0},
        {dir.Write("Huge.txt", tooMany), LoadStatus::TooManyRows, "Huge", 0, platform::vbOKOnly | platform::vbExclamation},
        {dir.Write("Vows.scr", "Hi"), LoadStatus::Fatal, std::nullopt, 0, platform::vbOKOnly | platform::vbCritical},
    };
    for (const Case& c : cases) {
        const modScript::ScriptLoad r = modScript::LoadScript(c.path);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.title, c.title) << c.path;
        EXPECT_EQ(r.rows.Count(), c.rows) << c.path;
        EXPECT_EQ(r.index.Count(), c.rows > 0 ? 1 : 0) << c.path;
        EXPECT_EQ(r.fileName, c.status == LoadStatus::Loaded ? c.path : "") << c.path;
        EXPECT_EQ(r.notice.style, c.style) << c.path;
        EXPECT_EQ(r.notice.text.empty(), c.style == 0) << c.path;
    }
    EXPECT_EQ(gScript.sFileName, "current");
    EXPECT_EQ(gScript.Rows.Count(), 1);
    EXPECT_TRUE(fakes.prompts.asked.empty());
    EXPECT_TRUE(fakes.settings.writes.empty());
    EXPECT_TRUE(released.empty());
}

TEST_F(Loader, LongAndOddLinesLoadWhole) {
    std::string huge(1 << 20, 'x');
    std::string hashes(5000, '#');
    EXPECT_FALSE(LoadBytes(huge + "\r\n" + hashes + "\r\n$" + std::string(100000, '9') + "$,z"));
    ASSERT_EQ(gScript.Rows.Count(), 3);
    EXPECT_EQ(gScript.Rows.Item(1).OriginalText.size(), huge.size());
    EXPECT_EQ(gScript.Rows.Item(2).OriginalText, hashes);
    EXPECT_EQ(gScript.Rows.Item(3).OriginalText, "z");
    EXPECT_EQ(gScript.Rows.Item(3).Delay, 30000);
}

TEST_F(Loader, MoreRowsThanTheListCanCountAreRefusedWhole) {
    // Blank lines and lines that are only a delay prefix make no row, so they
    // do not count towards the limit.
    auto script = [](int rows) {
        std::string s;
        for (int i = 1; i <= rows; ++i) s += (i % 100 == 0 ? "\r\n$10$,\r\n  \r\n@!Part " : "Row ") + std::to_string(i) + "\r\n";
        return s;
    };
    ASSERT_FALSE(LoadBytes(script(modScript::kMaxScriptRows)));
    EXPECT_TRUE(fakes.prompts.asked.empty());
    ASSERT_EQ(gScript.Rows.Count(), 32767);
    EXPECT_EQ(gScript.Rows.Item(32767).OriginalText, "Row 32767");
    EXPECT_EQ(gIndexEntries.Count(), 327);

    for (int rows : {32768, 40000}) {
        SCOPED_TRACE(rows);
        fakes.prompts.asked.clear();
        EXPECT_FALSE(LoadBytes(script(rows), "Huge.txt"));
        EXPECT_EQ(gScript.sFileName, "");
        EXPECT_TRUE(gScript.Rows.empty());
        ASSERT_EQ(fakes.prompts.asked.size(), 1u);
        EXPECT_EQ(fakes.prompts.asked[0].text, "The script file " + dir.Path("Huge.txt") +
                                                   " has more than 32,767 rows, the most a script may have. "
                                                   "It was not loaded.");
        EXPECT_EQ(fakes.prompts.asked[0].style, platform::vbOKOnly | platform::vbExclamation);
        EXPECT_EQ(fakes.prompts.asked[0].title, modMain::gAppTitle);
    }
    // Not the fatal road: the program goes on and no setting was written.
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(fakes.settings.writes.empty());
}
