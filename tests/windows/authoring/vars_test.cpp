// The real custom-variables editor, opened from the main window's menu and on
// its own, with "VARS.TXT" in a fresh program folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "authoring/frmVars.h"
#include "authoring/vars_file.h"
#include "authoring_harness.h"
#include "model/modScript.h"

namespace {

using namespace authtest;

class VarsEditor : public AuthoringTest {
protected:
    std::string varsFile;

    void SetUp() override {
        AuthoringTest::SetUp();
        varsFile = app + "\\Vars.txt";
    }
    void TearDown() override {
        if (ed().Loaded()) ed().Unload();
        SetFileAttributesA(varsFile.c_str(), FILE_ATTRIBUTE_NORMAL);
        AuthoringTest::TearDown();
    }

    static frmVars& ed() { return forms::Instance<frmVars>(); }

    std::vector<std::string> Lines() {
        std::vector<std::string> v;
        for (int i = 0; i < ed().lstVars.ListCount(); ++i) v.push_back(ed().lstVars.List(i));
        return v;
    }
    std::string Value(const std::string& name) {
        const CustVar* v = gCustomVars->Item(name);
        return v ? v->VarValue : "<none>";
    }
    void Select(const std::string& name) {
        for (int i = 0; i < ed().lstVars.ListCount(); ++i)
            if (ed().lstVars.List(i) == name) return ed().lstVars.ListIndex(i);
        FAIL() << "no line " << name;
    }
    void Add(std::optional<std::string> name) {
        fx.prompts.inputAnswers.push_back(std::move(name));
        formtest::Click(ed().cmdNew);
    }
    void ExpectEditable(bool on) {
        EXPECT_EQ(ed().txtVal.Enabled(), on);
        EXPECT_EQ(ed().cmdDelete.Enabled(), on);
    }
};

TEST_F(VarsEditor, ATypedValueThatIsRefusedGivesWayToTheValueKept) {
    MakeFile(varsFile, "church=St. Mary\r\n");
    Open({"Welcome to #church#"});
    std::string shown;
    {
        formtest::ModalDriver<frmVars> drive({[&](frmVars&) {
            Select("church");
            ed().txtVal.SetFocus();
            ed().txtVal.SelStart(3);
            formtest::Key(ed().txtVal.Hwnd(), WM_CHAR, '#');
            shown = ed().txtVal.Text();
            formtest::Click(ed().cmdOK);
        }});
        main().MOptionsDefine.onClick();
        EXPECT_FALSE(drive.LeftOpen());
    }
    EXPECT_EQ(fx.prompts.Messages(), (std::vector<std::string>{varsfile::kValueRefused}));
    EXPECT_EQ(Value("church"), "St. Mary");
    EXPECT_EQ(shown, "St. Mary");
}

// Opened from the Options menu: every edit acts at once, OK writes the file,
// the main window shows the script with the new values, and the next start
// reads them back.
TEST_F(VarsEditor, RoundTripThroughTheFileAndTheMainWindow) {
    MakeFile(varsFile, "church=St. Mary\r\ncity=Highmere\r\n");
    Open({"@!Welcome", "Welcome to #church# in #city#", "#officiant# speaks"});
    ASSERT_EQ(main().lstDuzavuz.List(1), "Welcome to St. Mary in Highmere");

    std::vector<std::string> seen;
    {
        formtest::ModalDriver<frmVars> drive({[&](frmVars&) {
            EXPECT_EQ(ed().Caption(), "Custom Variables");
            EXPECT_EQ(Lines(), (std::vector<std::string>{"groom", "bride", "church", "city"}));
            EXPECT_EQ(ed().lstVars.ListIndex(), 0);
            ExpectEditable(false);

            Select("church");
            EXPECT_EQ(ed().txtVal.Text(), "St. Mary");
            ExpectEditable(true);
            ed().txtVal.Text("  St. Anne  ");
            EXPECT_EQ(Value("church"), "St. Anne");
            // What the reader would refuse at the next start is refused now.
            ed().txtVal.Text("St. #1");
            EXPECT_EQ(Value("church"), "St. Anne");
            EXPECT_EQ(ed().txtVal.Text(), "St. Anne");

            Add("  officiant ");
            EXPECT_EQ(ed().lstVars.List(ed().lstVars.ListIndex()), "officiant");
            EXPECT_EQ(ed().txtVal.Text(), "");
            ExpectEditable(true);
            ed().txtVal.Text("Brother Tam");
            Add("Church");
            Add("a=b");
            Add(std::nullopt);
            Add("   ");

            Select("city");
            formtest::Click(ed().cmdDelete);
            EXPECT_EQ(ed().lstVars.ListIndex(), -1);
            EXPECT_EQ(ed().txtVal.Text(), "");
            ExpectEditable(false);
            seen = Lines();
            formtest::Click(ed().cmdOK);
        }});
        main().MOptionsDefine.onClick();
        EXPECT_FALSE(drive.LeftOpen());
    }
    EXPECT_FALSE(ed().Loaded());
    EXPECT_EQ(seen, (std::vector<std::string>{"groom", "bride", "church", "officiant"}));
    EXPECT_EQ(fx.prompts.Messages(),
              (std::vector<std::string>{varsfile::kValueRefused, "Error: variable already defined",
                                        varsfile::kNameRefused}));
    EXPECT_EQ(ReadBytes(varsFile), "church=St. Anne\r\nofficiant=Brother Tam\r\n");
    // A deleted variable's reference stays as written.
    EXPECT_EQ(main().lstDuzavuz.List(1), "Welcome to St. Anne in #city#");
    EXPECT_EQ(main().lstDuzavuz.List(2), "Brother Tam speaks");

    fx.prompts.asked.clear();
    modScript::LoadCustomVariables("", "");
    EXPECT_TRUE(fx.prompts.asked.empty());
    EXPECT_EQ(Value("church"), "St. Anne");
    EXPECT_EQ(Value("officiant"), "Brother Tam");
    EXPECT_EQ(Value("city"), "<none>");
}

TEST_F(VarsEditor, ClosingWithoutOkKeepsTheFileAndOkWithNoVariablesEmptiesIt) {
    doubles::HelpFileIn help{modMain::gAppPath};
    MakeFile(varsFile, "church=St. Mary\r\n");
    Open({"Hello"});
    main().txtGroom.Text("Bob");
    main().txtGroom.onLostFocus();

    ed().Show();
    Pump();
    EXPECT_EQ(ed().txtVal.Text(), "Bob");
    formtest::Click(ed().cdmHelp);
    ASSERT_FALSE(fx.shell.calls.empty());
    EXPECT_EQ(fx.shell.calls.back().what, "help");
    EXPECT_EQ(fx.shell.calls.back().n, 2u);
    Select("church");
    ed().txtVal.Text("Chapel");
    formtest::Click(ed().cmdDelete);
    ed().Unload(forms::vbFormControlMenu);
    // Gone for this run, still in the file.
    EXPECT_EQ(Value("church"), "<none>");
    EXPECT_EQ(ReadBytes(varsFile), "church=St. Mary\r\n");

    ed().Show();
    Pump();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"groom", "bride"}));
    formtest::Click(ed().cmdOK);
    EXPECT_FALSE(ed().Loaded());
    EXPECT_EQ(ReadBytes(varsFile), "");
    EXPECT_TRUE(fx.prompts.asked.empty());
}

TEST_F(VarsEditor, AFailedWriteIsReportedAndTheOldFileStays) {
    MakeFile(varsFile, "church=St. Mary\r\n", FILE_ATTRIBUTE_READONLY);
    Open({"Hello"});
    ed().Show();
    Pump();
    Add("city");
    ed().txtVal.Text("Highmere");
    formtest::Click(ed().cmdOK);
    EXPECT_FALSE(ed().Loaded());
    EXPECT_EQ(fx.prompts.Messages(),
              std::vector<std::string>{"Error while writing '" + varsfile::FilePath() +
                                       "'. Your custom variables will not be correctly loaded when you next start "
                                       "Vowlark"});
    EXPECT_EQ(fx.prompts.asked.back().style, platform::vbCritical);
    EXPECT_EQ(ReadBytes(varsFile), "church=St. Mary\r\n");
    EXPECT_EQ(Value("city"), "Highmere");
}

}  // namespace
