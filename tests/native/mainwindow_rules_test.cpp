// The main window's portable rules: next sentence, dynamic variables, command
// rows, the walk, learned pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/speech_rules.h"

using namespace speechrules;

namespace {

struct SentenceCase {
    const char* name;
    std::string prefix;
    bool yell;
    bool marked;
    bool isComment;
    std::string wtext;
    std::string expected;
};

TEST(NextSentence, LeadInAndSpecialStarts) {
    CustVars none;
    const std::vector<SentenceCase> cases = {
        {"yell adds the yell prefix", "", true, true, false, "Hello", "! Hello"},
        {"no yell, no prefix", "", false, true, false, "Hello", "Hello"},
        {"yell: a colon row is its own marker", "", true, true, false, ": smiles", ": smiles"},
        {"yell: a semicolon row", "", true, true, false, "; whispers", "; whispers"},
        {"yell: a yelled row", "", true, true, false, "! loud", "! loud"},
        {"yell: a slash row", "", true, true, false, "/party hi", "/party hi"},
        {"yell: a tilde row", "", true, true, false, "~thinks", "~thinks"},
        {"prefix replaces the yell", "Bob", true, true, false, "Hello", "Bob Hello"},
        {"prefix is trimmed", "  Bob  ", false, true, false, "Hello", "Bob Hello"},
        {"prefix goes before a colon row", "Bob", false, true, false, ": smiles", "Bob : smiles"},
        {"prefix '!' drops the row's marker", "!", false, true, false, ": smiles", "! smiles"},
        {"prefix '!' keeps a plain row", "!", false, true, false, "Hello", "! Hello"},
        {"marker rule needs three characters", "", true, true, false, ": ", "! : "},
        {"marker needs its blank", "", true, true, false, ":)", "! :)"},
        {"slash row never gets a prefix", "Bob", false, true, false, "/add", "/add"},
        {"one character: lead-in alone", "", true, true, false, "x", "! "},
        {"one character, no lead-in", "", false, true, false, "x", ""},
        {"empty row, prefix", "Bob", false, true, false, "", "Bob "},
        {"unmarked line", "", true, false, false, "Hello", ""},
        {"comment row", "", true, true, true, "@ note", ""},
        {"blank prefix counts as none", "   ", true, true, false, "Hi", "! Hi"},
    };
    for (const auto& c : cases) {
        SentenceInput in{c.prefix, c.yell, c.marked, c.isComment, c.wtext};
        EXPECT_EQ(PrepareSentence(in, none), c.expected) << c.name;
    }
}

TEST(NextSentence, DynamicVariablesExpandExceptAfterTheLeadIn) {
    CustVars dyn;
    dyn.Add("GROOMID", "Bob", "GROOMID");
    SentenceInput slash{"", true, true, false, "/#GroomID# hello"};
    EXPECT_EQ(PrepareSentence(slash, dyn), "/Bob hello");
    SentenceInput plain{"", true, true, false, "hi #groomid#"};
    EXPECT_EQ(PrepareSentence(plain, dyn), "! hi Bob");
}

TEST(DynamicVariables, Expansion) {
    CustVars dyn;
    dyn.Add("GROOMID", "Bob", "GROOMID");
    dyn.Add("EMPTY", "", "EMPTY");
    dyn.Add("HASH", "#GROOMID#", "HASH");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/#GroomID# hello", "/Bob hello"},
        {"# groomid # x", "Bob x"},
        {"#  nobody  # x", "#nobody# x"},          // undefined: blanks dropped
        {"## #groomid#", "## #groomid#"},          // adjacent signs end the scan
        {"#groomid##groomid#", "BobBob"},
        {"a#empty#b#groomid#", "abBob"},
        {"#hash#", "#GROOMID#"},                   // a value is not searched again
        {"no signs", "no signs"},
        {"ends with #", "ends with #"},
        {"#x# and #groomid", "#x# and #groomid"},
    };
    for (auto& c : cases) EXPECT_EQ(ExpandVariables(c.in, dyn), c.out) << c.in;

    CustVars none;
    EXPECT_EQ(ExpandVariables("#  spaced  #", none), "#  spaced  #");
}

TEST(CommandRows, Parsing) {
    struct Case {
        const char* row;
        CommandKind kind;
        const char* name;
        const char* value;
    } cases[] = {
        {"@{T0}", CommandKind::TranslationOff, "", ""},
        {"@  {t0}  ", CommandKind::TranslationOff, "", ""},
        {"&{T1}", CommandKind::TranslationOn, "", ""},
        {"@{ss}", CommandKind::Screenshot, "", ""},
        {"@{T0}x", CommandKind::None, "", ""},
        {"@{ T0}", CommandKind::None, "", ""},
        {"@{def GroomID, 2}", CommandKind::Define, "GROOMID", "2"},
        {"@{DEFname,a,b}", CommandKind::Define, "NAME", "a,b"},
        {"@{def my name , v }", CommandKind::Define, "MY NAME", "v"},
        {"@{def   ,v}", CommandKind::Define, "", "v"},
        {"@{def groom}", CommandKind::DefineSyntax, "", ""},
        {"@{def,x}", CommandKind::DefineSyntax, "", ""},
        {"@{def x,}", CommandKind::DefineSyntax, "", ""},
        {"@{DEF}", CommandKind::None, "", ""},
        {"@{undef GroomID}", CommandKind::Undefine, "GROOMID", ""},
        {"@{undef   }", CommandKind::UndefineNoName, "", ""},
        {"@{UNDEF}", CommandKind::None, "", ""},
        {"@ plain comment", CommandKind::None, "", ""},
        {"@", CommandKind::None, "", ""},
        {"&Please target the groom", CommandKind::None, "", ""},
    };
    for (auto& c : cases) {
        Command cmd = ParseCommand(c.row);
        EXPECT_EQ(cmd.kind, c.kind) << c.row;
        EXPECT_EQ(cmd.name, c.name) << c.row;
        EXPECT_EQ(cmd.value, c.value) << c.row;
    }
}

TEST(CommandRows, ErrorsQuoteTheCommandText) {
    EXPECT_EQ(CommandError(ParseCommand("@ {def groom} ")), "Syntax error in !def command: {def groom}");
    EXPECT_EQ(CommandError(ParseCommand("@{undef  }")), "Invalid variable name in !undef command: {undef  }");
    EXPECT_EQ(CommandError(ParseCommand("@{UNDEF}")), "");
    EXPECT_EQ(CommandError(ParseCommand("@{T1}")), "");
}

TEST(CommandRows, DefineAndUndefine) {
    CustVars dyn;
    EXPECT_EQ(ApplyToVariables(ParseCommand("@{def GroomID, 2}"), dyn), "");
    ASSERT_EQ(dyn.Count(), 1);
    EXPECT_EQ(dyn.Item(1)->VarName, "GROOMID");
    EXPECT_EQ(dyn.Item(1)->VarValue, "2");
    ApplyToVariables(ParseCommand("@{def groomid,3}"), dyn);
    ASSERT_EQ(dyn.Count(), 1);
    EXPECT_EQ(dyn.Item(1)->VarValue, "3");
    ApplyToVariables(ParseCommand("@{def other,x}"), dyn);
    ApplyToVariables(ParseCommand("@{undef GroomID}"), dyn);
    ASSERT_EQ(dyn.Count(), 1);
    EXPECT_EQ(dyn.Item(1)->VarName, "OTHER");
    ApplyToVariables(ParseCommand("@{undef GroomID}"), dyn);
    EXPECT_EQ(dyn.Count(), 1);
    // A name that an editor stored in lower case is still found by a command.
    dyn.Add("lower", "a", "lower");
    ApplyToVariables(ParseCommand("@{def LOWER,b}"), dyn);
    EXPECT_EQ(dyn.Item("lower")->VarValue, "b");
    EXPECT_EQ(dyn.Count(), 2);
    // Malformed commands change nothing.
    EXPECT_NE(ApplyToVariables(ParseCommand("@{def x}"), dyn), "");
    EXPECT_EQ(dyn.Count(), 2);
}

// A list for the walk: "S" sentence, "s" unselected sentence, "@..." / "&..." comments.
class FakeList : public WalkHost {
public:
    std::vector<WalkLine> lines;
    bool popup = true, skipParty = false, skipEmote = false;
    std::vector<std::string> events;

    explicit FakeList(std::vector<std::pair<std::string, bool>> rows) {
        for (auto& [t, sel] : rows) {
            bool comment = !t.empty() && (t[0] == '@' || t[0] == '&');
            lines.push_back({comment, sel, t});
        }
    }
    int LineCount() override { return static_cast<int>(lines.size()); }
    WalkLine Line(int i) override { return lines.at(i); }
    bool PopupMessages() override { return popup; }
    bool SkipParty() override { return skipParty; }
    bool SkipEmote() override { return skipEmote; }
    void ShowMessage(const std::string& t) override { events.push_back("msg:" + t); }
    void RunCommand(int i) override { events.push_back("cmd:" + std::to_string(i)); }
};

TEST(Walk, FindsTheNextRowToSpeak) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> rows;
        int current;
        bool skipParty, skipEmote, popup;
        int line;
        bool wrapped;
        std::vector<std::string> events;
    } cases[] = {
        {"next sentence", {{"a", true}, {"b", true}}, 0, false, false, true, 1, false, {}},
        {"passes comments, running them", {{"a", true}, {"@x", false}, {"&m", false}, {"b", true}}, 0,
         false, false, true, 3, false, {"cmd:1", "msg:m", "cmd:2"}},
        {"message rows silent without pop-ups", {{"a", true}, {"&m", false}, {"b", true}}, 0, false,
         false, false, 2, false, {"cmd:1"}},
        {"deselected row passed over", {{"a", true}, {"b", false}, {"c", true}}, 0, false, false, true,
         2, false, {}},
        {"selected comment never taken", {{"a", true}, {"@c", true}, {"c", true}}, 0, false, false,
         true, 2, false, {"cmd:1"}},
        {"skip party", {{"a", true}, {"/p x", true}, {"/", true}}, 0, true, false, true, 2, false, {}},
        {"skip emote", {{"a", true}, {":e", true}, {":", true}}, 0, false, true, true, 2, false, {}},
        {"skip options off", {{"a", true}, {"/p", true}}, 0, false, false, true, 1, false, {}},
        {"wraps to line 0 whatever it holds", {{"@{T1}", false}, {"a", true}, {"@end", false}}, 1,
         false, false, true, 0, true, {"cmd:2"}},
        {"message on line 0 shown, its command not run", {{"&{T1}", false}, {"a", true}}, 1, false,
         false, true, 0, true, {"msg:{T1}"}},
        {"no current line takes line 0", {{"a", true}, {"b", true}}, -1, false, false, true, 0, true, {}},
        {"only line 0 speakable", {{"a", true}, {"@x", false}}, 0, false, false, true, 0, true,
         {"cmd:1"}},
    };
    for (auto& c : cases) {
        FakeList list(c.rows);
        list.skipParty = c.skipParty;
        list.skipEmote = c.skipEmote;
        list.popup = c.popup;
        WalkResult r = WalkToNextRow(list, c.current);
        EXPECT_FALSE(r.empty) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_EQ(r.wrapped, c.wrapped) << c.name;
        EXPECT_EQ(list.events, c.events) << c.name;
    }
}

TEST(Walk, EmptyListWalksNothing) {
    FakeList list({});
    WalkResult r = WalkToNextRow(list, -1);
    EXPECT_TRUE(r.empty);
    EXPECT_TRUE(list.events.empty());
}

TEST(LearnedDelay, RoundsToTwoHundredsAndCaps) {
    struct Case {
        std::uint32_t pause;
        std::int32_t delay;
    } cases[] = {{0, 0},       {99, 0},       {100, 200},     {299, 200},   {300, 400},
                 {2950, 3000}, {4270, 4200},  {29899, 29800}, {29900, 30000}, {1000000, 30000},
                 {0xFFFFFFFFu, 30000}};
    for (auto& c : cases) {
        EXPECT_EQ(LearnedDelay(5000 + c.pause, 5000), c.delay) << c.pause;
    }
    // The tick count wraps.
    EXPECT_EQ(LearnedDelay(100, 0xFFFFFF00u), 400);
}

TEST(LeadingEnter, SlashOrAutoterminate) {
    EXPECT_TRUE(NeedsLeadingEnter("/add", false));
    EXPECT_TRUE(NeedsLeadingEnter("hello", true));
    EXPECT_FALSE(NeedsLeadingEnter("hello", false));
    EXPECT_FALSE(NeedsLeadingEnter(" /add", false));
}

}  // namespace
