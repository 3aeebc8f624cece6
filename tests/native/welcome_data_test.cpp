// The installation data read back through the program's own readers: a
// shipped file that the program misreads is a fault the user meets first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "doubles/doubles.h"
#include "mainwindow/script_open.h"
#include "mainwindow/speech_rules.h"
#include "model/modMain.h"
#include "model/modScript.h"
#include "platform/fs.h"
#include "welcome/credits.h"
#include "welcome/tips.h"

namespace {

const std::string kData = VOWLARK_DATA;

std::string Path(const std::string& name) { return fsx::JoinPath(kData, name); }

std::string Bytes(const std::string& path) {
    std::string data;
    EXPECT_EQ(fsx::ReadTextFile(path, data), fsx::ReadStatus::Ok) << path;
    return data;
}

// Every line ends in CR LF, and no lone CR or LF hides inside.
void ExpectCrLfLines(const std::string& path) {
    const std::string data = Bytes(path);
    ASSERT_FALSE(data.empty()) << path;
    EXPECT_EQ(data.substr(data.size() - 2), "\r\n") << path;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\r') {
            EXPECT_TRUE(i + 1 < data.size() && data[i + 1] == '\n') << path << " at " << i;
        }
        if (data[i] == '\n') {
            EXPECT_TRUE(i > 0 && data[i - 1] == '\r') << path << " at " << i;
        }
    }
}

std::vector<std::string> SampleScripts() {
    std::vector<std::string> found;
    const std::string root = Path("wedscripts");
    for (const auto& category : fsx::ListDir(root, "*.*", fsx::ListKind::Folders))
        for (const auto& file : fsx::ListDir(fsx::JoinPath(root, category), "*.txt", fsx::ListKind::NormalFiles))
            found.push_back(fsx::JoinPath(fsx::JoinPath(root, category), file));
    return found;
}

}  // namespace

TEST(ShippedData, TipFileHoldsOneUsefulTipPerLine) {
    const std::string path = Path(welcome::kTipFileName);
    ExpectCrLfLines(path);
    welcome::TipBook book([] { return 0.0; });
    ASSERT_TRUE(book.LoadTips(path));
    EXPECT_GE(book.Tips().size(), 25u);
    EXPECT_LE(book.Tips().size(), 40u);
    for (const auto& tip : book.Tips()) {
        EXPECT_EQ(tip, text::Trim(tip));
        EXPECT_GT(tip.size(), 20u) << tip;
    }
}

// Every line counts (the format has no comments): each is a title or a detail
// that fits the window at full size (27-point bold: about 28 characters).
TEST(ShippedData, CreditsFileGivesCreditsWithDetailsAfterTheBuiltInOne) {
    const std::string path = Path(welcome::kCreditsFileName);
    ExpectCrLfLines(path);
    const welcome::CCredits credits = welcome::LoadCredits(path);
    ASSERT_GE(credits.size(), 3u);
    EXPECT_EQ(credits[0].CreditDetails, welcome::BuiltInCredit().CreditDetails) << "lines before the first title";
    for (const auto& d : credits[0].CreditDetails) EXPECT_LE(d.size(), 28u) << d;
    std::size_t lines = 0;
    for (std::size_t i = 1; i < credits.size(); ++i) {
        EXPECT_FALSE(credits[i].CreditDetails.empty()) << credits[i].CreditTitle;
        EXPECT_EQ(credits[i].CreditTitle, text::Trim(credits[i].CreditTitle));
        lines += 1 + credits[i].CreditDetails.size();
        for (const auto& d : credits[i].CreditDetails) EXPECT_LE(d.size(), 28u) << d;
    }
    EXPECT_EQ(lines, text::SplitLines(Bytes(path)).size());
}

TEST(ShippedData, CharacterTableChangesOnlyCharactersBeyondAscii) {
    const std::string path = Path("Unicode.ini");
    ExpectCrLfLines(path);
    const auto lines = text::SplitLines(Bytes(path));
    ASSERT_FALSE(lines.empty());
    // Every line sets an entry (there is no comment syntax), and none may
    // touch a plain letter, digit or sign, or every line typed would change.
    for (const auto& line : lines) {
        const std::string t = text::Trim(line);
        EXPECT_GT(t.size(), 2u) << line;
        EXPECT_GE(static_cast<unsigned char>(t[0]), 0x80u) << line;
    }
    modMain::ApplyUnicodeTable(Bytes(path));
    EXPECT_EQ(modMain::UnicodeTranslate("Ren\xE9\x65 \x93yes\x94"), "Renee \"yes\"");
    EXPECT_EQ(modMain::UnicodeTranslate("plain text, 1 + 1 = 2!"), "plain text, 1 + 1 = 2!");
    modMain::ApplyUnicodeTable("");
}

TEST(ShippedData, VariablesFileLoadsWithoutAnyMessage) {
    const std::string path = Path("Vars.txt");
    ExpectCrLfLines(path);
    doubles::FakeServices fakes;
    CustVars vars;
    vars.Add("groom", "", "groom");
    vars.Add("bride", "", "bride");
    std::vector<modScript::Notice> notices;
    EXPECT_FALSE(modScript::ParseCustomVariables(Bytes(path), vars, notices));
    mainwindow::Tell(notices);
    EXPECT_TRUE(fakes.prompts.asked.empty());
    EXPECT_GT(vars.Count(), 2);
}

// Each sample script walked row by row as the program would speak it: every
// command row is well formed, every reference is defined by then, and the
// lines sent as keystrokes hold no character that the keystroke syntax reserves.
TEST(ShippedData, SampleScriptsUseEveryFeatureCorrectly) {
    const auto scripts = SampleScripts();
    ASSERT_FALSE(scripts.empty());
    EXPECT_TRUE(fsx::FolderExists(fsx::JoinPath(Path("wedscripts"), "My Scripts")));

    doubles::FakeServices fakes;
    CustVars custom;
    custom.Add("groom", "Aldric", "groom");
    custom.Add("bride", "Mirelle", "bride");
    std::vector<modScript::Notice> notices;
    modScript::ParseCustomVariables(Bytes(Path("Vars.txt")), custom, notices);

    for (const auto& script : scripts) {
        SCOPED_TRACE(script);
        ExpectCrLfLines(script);
        std::string title;
        EXPECT_TRUE(modScript::ScriptTitle(script, title));
        DuzavuzRows rows;
        IndexEntries index;
        ASSERT_TRUE(modScript::ParseScript(Bytes(script), rows, index));
        ASSERT_GT(rows.Count(), 10);
        EXPECT_GE(index.Count(), 3);
        // The first row is taken as it stands when the walk wraps; its
        // command would never run.
        EXPECT_EQ(speechrules::ParseCommand(rows.Item(1).OriginalText).kind, speechrules::CommandKind::None);

        CustVars dynamic;
        bool keystrokes = false;
        int spoken = 0, delayed = 0, commands = 0, messages = 0;
        for (const DuzavuzRow& row : rows) {
            const std::string& t = row.OriginalText;
            if (row.Delay > 0) ++delayed;
            if (row.IsComment) {
                const auto c = speechrules::ParseCommand(t);
                const std::string rest = text::Trim(t.substr(1));
                if (!rest.empty() && rest[0] == '{') {
                    EXPECT_NE(c.kind, speechrules::CommandKind::None) << t;
                    EXPECT_EQ(speechrules::CommandError(c), "") << t;
                }
                if (c.kind != speechrules::CommandKind::None) ++commands;
                if (c.kind == speechrules::CommandKind::TranslationOn) keystrokes = true;
                if (c.kind == speechrules::CommandKind::TranslationOff) keystrokes = false;
                speechrules::ApplyToVariables(c, dynamic);
                if (t[0] == '&') ++messages;
                continue;
            }
            ++spoken;
            EXPECT_GE(t.size(), 2u) << t;  // a one-character row would send nothing of itself
            const std::string sentence = speechrules::ExpandVariables(modScript::ExpandText(t, custom), dynamic);
            EXPECT_EQ(sentence.find('#'), std::string::npos) << t;
            if (keystrokes) {
                EXPECT_EQ(sentence.find_first_of("+^%~(){}[]"), std::string::npos) << t;
            }
        }
        EXPECT_FALSE(keystrokes) << "translation left on at the end";
        EXPECT_EQ(dynamic.Count(), 0) << "dynamic variables left defined at the end";
        EXPECT_GT(spoken, 10);
        EXPECT_GT(delayed, 0);
        EXPECT_GT(commands, 0);
        EXPECT_GT(messages, 0);
    }
}

// New copies the template as it stands: the copy must be a working script
// that names the couple, and it must not run commands the user never wrote.
TEST(ShippedData, TemplateMakesAWorkingScript) {
    const std::string path = Path("Template.scr");
    ExpectCrLfLines(path);
    CustVars custom;
    custom.Add("groom", "Aldric", "groom");
    custom.Add("bride", "Mirelle", "bride");
    DuzavuzRows rows;
    IndexEntries index;
    modScript::ParseScript(Bytes(path), rows, index);
    EXPECT_GE(index.Count(), 2);
    int spoken = 0;
    bool namesCouple = false;
    for (const DuzavuzRow& row : rows) {
        EXPECT_EQ(speechrules::ParseCommand(row.OriginalText).kind, speechrules::CommandKind::None) << row.OriginalText;
        if (row.IsComment) continue;
        ++spoken;
        const std::string sentence = modScript::ExpandText(row.OriginalText, custom);
        EXPECT_EQ(sentence.find('#'), std::string::npos) << row.OriginalText;
        namesCouple = namesCouple || sentence.find("Aldric") != std::string::npos;
    }
    EXPECT_GE(spoken, 3);
    EXPECT_TRUE(namesCouple);
}
