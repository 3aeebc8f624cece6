// Save Script As and the save prompt on the real main window: the file
// written into "My Scripts" and the three actions that offer to save first.
#include <optional>

#include "harness.h"

namespace {

using mwtest::MainWindowTest;

class SaveAsForm : public MainWindowTest {
protected:
    std::string myScripts;
    // Hook counters live as long as the fixture: its tear-down closes the window.
    int browser = 0, wizard = 0, closed = 0;

    void SetUp() override {
        MainWindowTest::SetUp();
        CreateDirectoryA((app + "\\wedscripts").c_str(), nullptr);
        myScripts = app + "\\wedscripts\\My Scripts";
    }
    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

const char kModified[] =
    "Your currently loaded script has been modified while in learning mode. Do you want to save it?";

TEST_F(SaveAsForm, SaveAsWritesTheLearnedPausesAndMakesTheFileCurrent) {
    auto& f = Open({"Hello", "$2500$,World", "$1500$,Again", "$4200$,@ note", "$3000$,&Wait", "Bye"});
    f.MOptionsLearning.onClick();
    fx.clock.now += 4270;
    f.cmdSpeak.Value(true);  // Hello learns 4200
    ASSERT_TRUE(gScript.Dirty);
    const std::string next = f.txtNext.Text();

    fx.prompts.inputAnswers = {"  Vows "};
    f.MFileSaveas.onClick();
    ASSERT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(fx.prompts.asked[0].kind, "input");
    EXPECT_EQ(fx.prompts.asked[0].text,
              "Please select a new name for your script. The new script will be saved in the 'My Scripts' "
              "subdirectory");
    EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark|");  // the title, then the empty default

    const std::string path = myScripts + "\\Vows.txt";
    const std::string bytes = doubles::TempDir::Read(path);
    // 2000 or more on a spoken row: the prefix; below 2000 or a comment row: none.
    EXPECT_EQ(bytes, "$4200$,Hello\r\n$2500$,World\r\nAgain\r\n@ note\r\n&Wait\r\nBye\r\n");
    EXPECT_FALSE(gScript.Dirty);
    EXPECT_EQ(gScript.sFileName, path);
    EXPECT_EQ(f.txtFile.Text(), "Vows.txt");
    // The list stays as it is; the file is not read back.
    EXPECT_EQ(f.lstDuzavuz.ListCount(), 6);
    EXPECT_EQ(f.txtNext.Text(), next);
    EXPECT_EQ(gScript.Rows.Item(1).Delay, 4200);

    // The saved file is what closing stores as the last script.
    ASSERT_TRUE(f.Unload());
    EXPECT_EQ(fx.settings.Get("Options", "Last Script"), path);
    EXPECT_EQ(fx.prompts.asked.size(), 1u);  // clean now: no prompt on closing
}

// Each action that would lose the learned pauses, with every answer.
TEST_F(SaveAsForm, SavePromptOnClosingBrowsingAndTheWizard) {
    mainwindow::gHooks.showScriptBrowser = [this] { ++browser; };
    mainwindow::gHooks.showWizard = [this] { ++wizard; };
    mainwindow::gHooks.mainWindowClosed = [this] { ++closed; };
    const std::vector<std::string> script = {"Hello", "World"};
    const std::string saved = myScripts + "\\Saved.txt";

    const struct {
        const char* name;
        int* count;  // the action's own hook; closing counts mainWindowClosed
        std::function<void()> act;
    } roads[] = {
        {"closing", &closed, [] { main().MFileQuit.onClick(); }},
        {"script browser", &browser, [] { main().MFileScript.onClick(); }},
        {"browse button", &browser, [] { main().cmdBrowse.Value(true); }},
        {"wizard", &wizard, [] { main().MFileWizard.onClick(); }},
    };
    const struct {
        const char* name;
        bool dirty;
        int button;
        std::optional<std::string> typed;  // the Save As name box
        bool goesOn;
        bool saves;
    } answers[] = {
        {"clean", false, 0, std::nullopt, true, false},
        {"No", true, platform::vbNo, std::nullopt, true, false},
        {"Cancel", true, platform::vbCancel, std::nullopt, false, false},
        {"Yes and a name", true, platform::vbYes, "Saved", true, true},
        {"Yes, then no name", true, platform::vbYes, std::nullopt, true, false},
        {"Yes, then a failed save", true, platform::vbYes, "a?b", false, false},
    };
    for (const auto& road : roads) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(road.name) + ", " + a.name);
            if (!main().Loaded()) Open(script);
            DeleteFileA(saved.c_str());
            const std::string before = gScript.sFileName;
            gScript.Dirty = a.dirty;
            fx.prompts.asked.clear();
            fx.prompts.msgAnswers = {a.button};
            fx.prompts.inputAnswers = {a.typed};
            browser = wizard = closed = 0;

            road.act();

            EXPECT_EQ(*road.count, a.goesOn ? 1 : 0);
            EXPECT_EQ(browser + wizard + closed, *road.count);
            EXPECT_EQ(main().Loaded(), road.count != &closed || !a.goesOn);
            if (a.dirty) {
                ASSERT_FALSE(fx.prompts.asked.empty());
                EXPECT_EQ(fx.prompts.asked[0].text, kModified);
                EXPECT_EQ(fx.prompts.asked[0].style, platform::vbYesNoCancel);
                EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark");
            } else {
                EXPECT_TRUE(fx.prompts.asked.empty());
            }
            EXPECT_EQ(Exists(saved), a.saves);
            EXPECT_EQ(gScript.Dirty, a.dirty && !a.saves);
            EXPECT_EQ(gScript.sFileName, a.saves ? saved : before);
            if (a.saves && main().Loaded()) {
                EXPECT_EQ(main().txtFile.Text(), "Saved.txt");
            }
            if (a.typed == "a?b") {
                ASSERT_EQ(fx.prompts.asked.size(), 3u);  // the prompt, the name box, the error
                EXPECT_EQ(fx.prompts.asked[2].text, "Error: cannot create a?b.txt");
                EXPECT_EQ(fx.prompts.asked[2].style, platform::vbCritical);
            }
        }
    }
}

}  // namespace
