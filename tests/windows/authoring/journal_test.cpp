// The real journal import window over a fixture journal, with the questions
// answered by the prompt doubles and the program folder in a temporary folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/frmJournal.h"
#include "authoring/hooks.h"
#include "common/formtest.h"
#include "doubles/doubles.h"
#include "model/modMain.h"
#include "model/modSpeech.h"
#include "platform/forms/forms.h"

namespace {

const std::string kFixture = std::string(VOWLARK_FIXTURES) + "/journal/journal.txt";

using formtest::Pump;

class JournalImport : public ::testing::Test {
protected:
    void SetUp() override {
        savedAppPath = modMain::gAppPath;
        modMain::gAppPath = app.path();
        std::filesystem::create_directory(app.Path("wedscripts"));
    }
    void TearDown() override {
        fakes.clock.onDoEvents = nullptr;
        if (win().Loaded()) win().Unload();
        modMain::gAppPath = savedAppPath;
    }
    static frmJournal& win() { return forms::Instance<frmJournal>(); }

    // Opens the window over `journal` the way the browser does, modeless here
    // so that the test can drive it.
    frmJournal& Open(const std::string& journal) {
        win().mJournalFile = journal;
        win().Show();
        Pump();
        return win();
    }
    void Type(const std::string& character, const std::string& script) {
        win().txtCharName.Text(character);
        win().txtScriptName.Text(script);
    }
    std::string Script(const std::string& name) { return doubles::TempDir::Read(ScriptPath(name)); }
    std::string ScriptPath(const std::string& name) { return app.Path("wedscripts\\My Scripts\\" + name); }
    // A journal of `lines` lines, every third one Mira's.
    std::string BigJournal(int lines) {
        std::string s;
        for (int i = 1; i <= lines; ++i)
            s += (i % 3 == 0 ? "Mira: line " : "Guest: noise ") + std::to_string(i) + "\r\n";
        return app.Write("big.txt", s);
    }

    doubles::TempDir app;
    doubles::FakeServices fakes;
    std::string savedAppPath;
};

TEST_F(JournalImport, OpensWithItsCaptionStatusAndOKDisabledUntilBothBoxesHoldText) {
    doubles::HelpFileIn help{modMain::gAppPath};
    frmJournal& f = Open(kFixture);
    EXPECT_EQ(f.Caption(), "Import EF Journal (" + kFixture + ")");
    EXPECT_EQ(f.StatusBar.SimpleText(), "Please type the character name exactly as it appears in the EF journal");
    EXPECT_FALSE(f.OKButton.Enabled());
    EXPECT_FALSE(f.cmdStop.Visible());
    Type("Mira", "   ");
    EXPECT_FALSE(f.OKButton.Enabled());
    Type("  ", "vows");
    EXPECT_FALSE(f.OKButton.Enabled());
    Type("Mira", "vows");
    EXPECT_TRUE(f.OKButton.Enabled());
    f.cdmHelp.Value(true);
    ASSERT_FALSE(fakes.shell.calls.empty());
    EXPECT_EQ(fakes.shell.calls.back().n, 5u);
}

TEST_F(JournalImport, WritesTheCharactersLinesWithEmoteRowsAndSaysWhereTheScriptIs) {
    frmJournal& f = Open(kFixture);
    Type("  mira ", " Ceremony ");
    f.OKButton.Value(true);
    EXPECT_EQ(Script("Ceremony.txt"),
              "Friends, we are gathered here today\r\n: smiles at the couple\r\nTime: it has come\r\n"
              "Do you take her?\r\n");
    EXPECT_EQ(fakes.prompts.Messages(),
              (std::vector<std::string>{"The script was created and contains 4 sentences for the character mira. "
                                        "The corresponding file Ceremony.txt is located in the \"My Scripts\" "
                                        "subdirectory."}));
    EXPECT_EQ(fakes.prompts.asked.back().style, 0u);
    EXPECT_FALSE(f.Loaded());
}

TEST_F(JournalImport, ShowsProgressEveryTwentyRowsWithTheBoxesDisabledAndStopsHalfWay) {
    const std::string journal = BigJournal(100);
    frmJournal& f = Open(journal);
    Type("Mira", "half");
    std::vector<std::string> shown;
    fakes.clock.onDoEvents = [&] {
        fakes.clock.now += 10;  // each stretch of rows takes long enough to let the window act
        shown.push_back(f.StatusBar.SimpleText());
        EXPECT_FALSE(f.OKButton.Enabled());
        EXPECT_FALSE(f.txtCharName.Enabled());
        EXPECT_FALSE(f.txtScriptName.Enabled());
        EXPECT_FALSE(f.CancelButton.Enabled());
        EXPECT_TRUE(f.cmdStop.Visible());
        if (shown.size() == 2) f.cmdStop.Value(true);
    };
    f.OKButton.Value(true);
    EXPECT_EQ(shown, (std::vector<std::string>{"Parsing file (row # 20)", "Parsing file (row # 40)"}));
    EXPECT_EQ(f.StatusBar.SimpleText(), "Aborted. Stop button pressed.");
    ASSERT_TRUE(f.Loaded());
    EXPECT_FALSE(f.cmdStop.Visible());
    EXPECT_TRUE(f.CancelButton.Enabled());
    EXPECT_TRUE(f.OKButton.Enabled());
    EXPECT_TRUE(fakes.prompts.Messages().empty());
    std::string expected;
    for (int i = 3; i <= 39; i += 3) expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(Script("half.txt"), expected);

    // Again, to the end: 20, 40, ... and the last row.
    shown.clear();
    fakes.clock.onDoEvents = [&] {
        fakes.clock.now += 10;
        shown.push_back(f.StatusBar.SimpleText());
    };
    f.OKButton.Value(true);  // "already exists": the double answers Yes
    EXPECT_EQ(shown, (std::vector<std::string>{"Parsing file (row # 20)", "Parsing file (row # 40)",
                                               "Parsing file (row # 60)", "Parsing file (row # 80)",
                                               "Parsing file (row # 100)"}));
    EXPECT_FALSE(f.Loaded());
}

TEST_F(JournalImport, QuickRowsLetTheWindowActOnlyEveryFewMillisecondsAndAtTheLastRow) {
    frmJournal& f = Open(BigJournal(100));
    Type("Mira", "quick");
    std::vector<std::string> shown;
    fakes.clock.onDoEvents = [&] { shown.push_back(f.StatusBar.SimpleText()); };
    f.OKButton.Value(true);
    EXPECT_EQ(shown, (std::vector<std::string>{"Parsing file (row # 20)", "Parsing file (row # 100)"}));
    EXPECT_FALSE(f.Loaded());
}

TEST_F(JournalImport, ClosingWhileItRunsStopsItAndClosesOnceTheLoopHasEnded) {
    frmJournal& f = Open(BigJournal(100));
    Type("Mira", "closed");
    int points = 0;
    fakes.clock.onDoEvents = [&] {
        if (++points == 1) {
            f.OKButton.Value(true);  // a second press does nothing while it runs
            EXPECT_FALSE(f.Unload(forms::vbFormControlMenu));
            EXPECT_TRUE(f.Loaded());
        }
    };
    f.OKButton.Value(true);
    EXPECT_EQ(points, 1);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Script("closed.txt").substr(0, 8), "line 3\r\n");
}

// The program closing (its main window asks the typing session) stops the
// import at the next line as Stop does: the rows found are kept, the window
// goes without a word, and the close comes back once the import has ended.
TEST_F(JournalImport, TheProgramClosingStopsTheImportAndItsCloseComesBackAfterIt) {
    int closes = 0;
    modSpeech::TypingSession::gCloseWhenDone = [&] { ++closes; };
    frmJournal& f = Open(BigJournal(100));
    Type("Mira", "closing");
    const std::size_t asked = fakes.prompts.asked.size();
    int points = 0;
    fakes.clock.onDoEvents = [&] {
        if (++points == 1) {
            modSpeech::TypingSession::RequestClose();
            EXPECT_EQ(closes, 0) << "not while the import runs";
        }
    };
    f.OKButton.Value(true);
    EXPECT_EQ(points, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(fakes.prompts.asked.size(), asked) << "no closing notice";
    EXPECT_EQ(Script("closing.txt").substr(0, 8), "line 3\r\n");
    EXPECT_FALSE(modSpeech::TypingSession::Closing());
    modSpeech::TypingSession::gCloseWhenDone = nullptr;
}

TEST_F(JournalImport, ExistingScriptIsReplacedOnlyAfterYes) {
    std::filesystem::create_directory(app.Path("wedscripts\\My Scripts"));
    app.Write("wedscripts\\My Scripts\\vows.txt", "old\r\n");
    frmJournal& f = Open(kFixture);
    Type("Mira", "vows");
    fakes.prompts.msgAnswers = {platform::vbNo};
    f.OKButton.Value(true);
    EXPECT_EQ(fakes.prompts.Messages(),
              (std::vector<std::string>{ScriptPath("vows.txt") + " already exists. Do you want to overwrite it?"}));
    EXPECT_EQ(fakes.prompts.asked.back().style, static_cast<unsigned>(platform::vbYesNo));
    EXPECT_EQ(Script("vows.txt"), "old\r\n");
    ASSERT_TRUE(f.Loaded());
    EXPECT_FALSE(f.CancelButton.Enabled());
    EXPECT_TRUE(f.cmdStop.Visible());
    f.cmdStop.Value(true);
    EXPECT_TRUE(f.CancelButton.Enabled());

    f.OKButton.Value(true);
    EXPECT_EQ(Script("vows.txt").substr(0, 9), "Friends, ");
}

TEST_F(JournalImport, RefusesJournalsItCannotReadAndNamesOutsideMyScripts) {
    const std::string tooLong(235, 'j');  // its path would pass the system's limit
    const struct {
        const char* journal;
        const char* name;
        const char* message;  // after the path
    } cases[] = {
        {"missing.txt", "vows", "Error opening input file "},
        {nullptr, "..\\outside", "Error opening script file "},
        {nullptr, "a:b", "Error opening script file "},
        {nullptr, "what?", "Error opening script file "},
        {nullptr, "a/b", "Error opening script file "},
        {nullptr, ".", "Error opening script file "},
        {nullptr, tooLong.c_str(), "Error opening script file "},
    };
    for (const auto& c : cases) {
        fakes.prompts.asked.clear();
        const std::string journal = c.journal ? app.Path(c.journal) : kFixture;
        frmJournal& f = Open(journal);
        Type("Mira", c.name);
        f.OKButton.Value(true);
        const std::string path = c.journal ? journal : ScriptPath(std::string(c.name) + ".txt");
        EXPECT_EQ(fakes.prompts.Messages(), (std::vector<std::string>{c.message + path})) << c.name;
        EXPECT_EQ(fakes.prompts.asked.back().style, static_cast<unsigned>(platform::vbCritical));
        EXPECT_FALSE(f.Loaded()) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(app.Path("wedscripts\\outside.txt")));
    EXPECT_TRUE(std::filesystem::is_empty(app.Path("wedscripts\\My Scripts")));
}

}  // namespace
