// The real dynamic-variables editor, driven through its controls, with the
// questions answered by the prompt doubles.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/formtest.h"
#include "doubles/doubles.h"
#include "mainwindow/frmDynamic.h"
#include "model/modMain.h"
#include "model/script.h"
#include "platform/forms/forms.h"

namespace {

using formtest::Click;
using formtest::Pump;

class DynamicEditor : public ::testing::Test {
protected:
    void SetUp() override { gDynamicVars = std::make_shared<CustVars>(); }
    void TearDown() override {
        if (ed().Loaded()) ed().Unload();
        gDynamicVars = std::make_shared<CustVars>();
    }

    static frmDynamic& ed() { return forms::Instance<frmDynamic>(); }

    void Define(const std::string& name, const std::string& value) { gDynamicVars->Add(name, value, name); }

    frmDynamic& Open() {
        ed().Show();
        Pump();
        return ed();
    }

    std::vector<std::string> Lines() {
        std::vector<std::string> v;
        for (int i = 0; i < ed().lstDynamic.ListCount(); ++i) v.push_back(ed().lstDynamic.List(i));
        return v;
    }
    void SelectLine(const std::string& text) {
        for (int i = 0; i < ed().lstDynamic.ListCount(); ++i)
            if (ed().lstDynamic.List(i) == text) return ed().lstDynamic.ListIndex(i);
        FAIL() << "no line " << text;
    }
    std::vector<std::pair<std::string, std::string>> Vars() {
        std::vector<std::pair<std::string, std::string>> v;
        for (const CustVar& c : *gDynamicVars) v.emplace_back(c.VarName, c.VarValue);
        return v;
    }
    void Answer(std::optional<std::string> a) { fakes.prompts.inputAnswers.push_back(std::move(a)); }
    std::vector<std::string> Asked() {
        std::vector<std::string> v;
        for (const auto& a : fakes.prompts.asked) v.push_back(a.kind + ":" + a.text + "|" + a.title);
        return v;
    }
    void ExpectButtons(bool on) {
        EXPECT_EQ(ed().cmdEdit.Enabled(), on);
        EXPECT_EQ(ed().cmdDelete.Enabled(), on);
        EXPECT_EQ(ed().cmdClear.Enabled(), on);
    }

    doubles::FakeServices fakes;
};

TEST_F(DynamicEditor, OpensWithTheVariablesSortedAndTheFirstLineSelected) {
    Define("ZED", "last");
    Define("ALPHA", "first");
    Open();
    EXPECT_EQ(ed().Caption(), "Dynamic Variables");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ALPHA=first", "ZED=last"}));
    EXPECT_EQ(ed().lstDynamic.ListIndex(), 0);
    ExpectButtons(true);
    ed().Unload();

    // Defined while the editor was closed: there at the next opening.
    gDynamicVars = std::make_shared<CustVars>();
    Open();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(ed().lstDynamic.ListIndex(), -1);
    ExpectButtons(false);
}

TEST_F(DynamicEditor, AddAsksForNameThenValue) {
    Open();
    Answer("Newvar");
    Answer("  5 ");
    Click(ed().cmdAdd);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"input:Please enter the name of your new variable|Vowlark|Newvar",
                                                 "input:Please enter a value for NEWVAR|Vowlark|"}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"NEWVAR=5"});
    EXPECT_EQ(ed().lstDynamic.ListIndex(), 0);
    ExpectButtons(true);
}

TEST_F(DynamicEditor, AddRefusals) {
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> answers;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {"name cancelled", {std::nullopt}, {"input:Please enter the name of your new variable|Vowlark|Newvar"}},
        {"name blank", {"   "}, {"input:Please enter the name of your new variable|Vowlark|Newvar"}},
        {"name exists in capitals",
         {"groomid"},
         {"input:Please enter the name of your new variable|Vowlark|Newvar",
          "msgbox:A dynamic variable named GROOMID already exists.|Vowlark"}},
        {"value empty",
         {"bride", "  "},
         {"input:Please enter the name of your new variable|Vowlark|Newvar",
          "input:Please enter a value for BRIDE|Vowlark|"}},
        {"value cancelled",
         {"bride", std::nullopt},
         {"input:Please enter the name of your new variable|Vowlark|Newvar",
          "input:Please enter a value for BRIDE|Vowlark|"}},
    };
    Define("ZED", "1");
    Define("GROOMID", "2");
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.prompts.asked.clear();
        for (const auto& a : c.answers) Answer(a);
        ed().lstDynamic.ListIndex(1);
        Click(ed().cmdAdd);
        EXPECT_EQ(Asked(), c.asked);
        for (const auto& a : fakes.prompts.asked) {
            if (a.kind == "msgbox") {
                EXPECT_EQ(a.style, platform::vbOKOnly | platform::vbExclamation);
            }
        }
        EXPECT_EQ(Vars(), (std::vector<std::pair<std::string, std::string>>{{"ZED", "1"}, {"GROOMID", "2"}}));
    }
}

TEST_F(DynamicEditor, EditChangesTheValueAndKeepsItWhenEmptied) {
    Define("ALPHA", "1");
    Define("BETA", "2");
    Open();
    SelectLine("BETA=2");
    Answer(" 7 ");
    Click(ed().cmdEdit);
    EXPECT_EQ(fakes.prompts.asked.back().text, "Please enter a new value for BETA");
    EXPECT_EQ(fakes.prompts.asked.back().title, "Vowlark|2");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ALPHA=1", "BETA=7"}));
    EXPECT_EQ(ed().lstDynamic.ListIndex(), 0);  // back to the first line

    SelectLine("BETA=7");
    Answer("");
    Click(ed().cmdEdit);
    SelectLine("BETA=7");
    Answer(std::nullopt);
    Click(ed().cmdEdit);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ALPHA=1", "BETA=7"}));
}

TEST_F(DynamicEditor, DoubleClickEditsTheSelectedLine) {
    Define("ALPHA", "1");
    Open();
    Answer("3");
    SendMessageA(ed().Hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(ed().lstDynamic.Hwnd()), LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(ed().lstDynamic.Hwnd()));
    Pump();
    EXPECT_EQ(Lines(), std::vector<std::string>{"ALPHA=3"});
}

// A line is the variable it was made from, whatever "=" its name or value
// holds: the text before the first "=" would name another variable, or none.
TEST_F(DynamicEditor, EditAndDeleteActOnTheVariableTheLineShows) {
    Define("A", "2");
    Define("A=B", "1");    // a name holding "=" (a command row can make one)
    Define("X", "y=z");    // a value holding "="
    Open();
    ASSERT_EQ(Lines().size(), 3u);

    SelectLine("A=B=1");
    Answer("9");
    Click(ed().cmdEdit);
    EXPECT_EQ(fakes.prompts.asked.back().text, "Please enter a new value for A=B");
    EXPECT_EQ(fakes.prompts.asked.back().title, "Vowlark|1");
    EXPECT_EQ(Vars(), (std::vector<std::pair<std::string, std::string>>{{"A", "2"}, {"A=B", "9"}, {"X", "y=z"}}));

    SelectLine("X=y=z");
    Answer("u=v=w");
    Click(ed().cmdEdit);
    EXPECT_EQ(fakes.prompts.asked.back().title, "Vowlark|y=z");

    SelectLine("A=B=9");
    fakes.prompts.msgAnswers.push_back(platform::vbYes);
    Click(ed().cmdDelete);
    EXPECT_EQ(fakes.prompts.asked.back().text, "Do you really want to clear A=B?");
    EXPECT_EQ(Vars(), (std::vector<std::pair<std::string, std::string>>{{"A", "2"}, {"X", "u=v=w"}}));
}

TEST_F(DynamicEditor, DeleteAsksFirst) {
    Define("ALPHA", "1");
    Define("BETA", "2");
    Open();
    SelectLine("BETA=2");
    fakes.prompts.msgAnswers.push_back(platform::vbNo);
    Click(ed().cmdDelete);
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_EQ(fakes.prompts.asked[0].text, "Do you really want to clear BETA?");
    EXPECT_EQ(fakes.prompts.asked[0].style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(fakes.prompts.asked[0].title, "Vowlark");
    EXPECT_EQ(Lines().size(), 2u);

    SelectLine("BETA=2");
    fakes.prompts.msgAnswers.push_back(platform::vbYes);
    Click(ed().cmdDelete);
    EXPECT_EQ(Lines(), std::vector<std::string>{"ALPHA=1"});
    EXPECT_EQ(ed().lstDynamic.ListIndex(), 0);
}

TEST_F(DynamicEditor, ClearAllAsksThenEmptiesEverything) {
    Define("ALPHA", "1");
    Define("BETA", "2");
    Define("GAMMA", "3");
    Open();
    fakes.prompts.msgAnswers.push_back(platform::vbNo);
    Click(ed().cmdClear);
    EXPECT_EQ(fakes.prompts.asked.back().text, "Do you really want to clear all dynamic variables?");
    EXPECT_EQ(Lines().size(), 3u);

    fakes.prompts.msgAnswers.push_back(platform::vbYes);
    Click(ed().cmdClear);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(gDynamicVars->Count(), 0);
    ExpectButtons(false);
}

TEST_F(DynamicEditor, HelpOpensContextTwoAndCloseKeepsTheChanges) {
    doubles::HelpFileIn help{modMain::gAppPath};
    Open();
    Click(ed().cdmHelp);
    ASSERT_EQ(fakes.shell.calls.size(), 1u);
    EXPECT_EQ(fakes.shell.calls[0].what, "help");
    EXPECT_EQ(fakes.shell.calls[0].b, std::to_string(HELP_CONTEXT));
    EXPECT_EQ(fakes.shell.calls[0].n, 2u);

    Answer("kept");
    Answer("yes");
    Click(ed().cmdAdd);
    Click(ed().cmdOK);
    EXPECT_FALSE(ed().Loaded());
    EXPECT_EQ(Vars(), (std::vector<std::pair<std::string, std::string>>{{"KEPT", "yes"}}));
}

}  // namespace
