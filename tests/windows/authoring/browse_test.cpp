// The real script browser over a fixture script folder, its commands driven
// through the menus, the mouse and the keyboard, with the questions answered
// by the prompt doubles.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "authoring/browse.h"
#include "authoring/frmBrowse.h"
#include "authoring/frmJournal.h"
#include "authoring_harness.h"

namespace {

using namespace authtest;

const char kEacute = '\xE9';

class Browser : public AuthoringTest {
protected:
    std::string root, classic, mine;

    void SetUp() override {
        AuthoringTest::SetUp();
        root = app + "\\wedscripts";
        classic = root + "\\Classic";
        mine = root + "\\My Scripts";
        MakeFolder(root);
        MakeFile(root + "\\Root Script.txt", "@root\r\nHello\r\n");
        MakeFolder(classic);
        MakeFile(classic + "\\Vows One.txt", "@!Welcome\r\n  Welcome, #groom#  \r\n\r\nBye");
        MakeFile(classic + "\\" + std::string("\xC9t") + kEacute + " Vows.txt", "");
        MakeFile(classic + "\\Secret.txt", "hidden", FILE_ATTRIBUTE_HIDDEN);
        MakeFile(classic + "\\Sys.txt", "system", FILE_ATTRIBUTE_SYSTEM);
        MakeFile(classic + "\\notes.doc", "not a script");
        MakeFolder(classic + "\\Folder.txt");
        MakeFolder(root + "\\Hidden Cat", FILE_ATTRIBUTE_HIDDEN);
        MakeFolder(root + "\\System Cat", FILE_ATTRIBUTE_SYSTEM);
        MakeFolder(mine);
        MakeFolder(root + "\\Caf" + kEacute + " Songs");
        MakeFile(app + "\\Template.scr", "@template\r\nHi #groom#\r\n");
    }
    void TearDown() override {
        if (b().Loaded()) b().Unload();
        AuthoringTest::TearDown();
    }

    static frmBrowse& b() { return forms::Instance<frmBrowse>(); }

    frmBrowse& OpenBrowser() {
        b().Show();
        Pump();
        return b();
    }

    std::vector<std::string> Items() {
        std::vector<std::string> v;
        for (int i = 0; i < b().lstvScripts.ItemCount(); ++i) v.push_back(b().lstvScripts.ItemAt(i)->text);
        return v;
    }
    std::string Status() { return b().stsBar.SimpleText(); }
    std::string Preview() { return b().txtScript.Text(); }
    std::string SelectedFolder() {
        auto* n = b().trvDirs.SelectedItem();
        return n ? n->key : "";
    }

    // Walks the tree with the arrow keys, as a user does, to the folder.
    void SelectFolder(const std::string& key) {
        HWND tree = b().trvDirs.Hwnd();
        formtest::Key(tree, WM_KEYDOWN, VK_HOME);
        for (int i = 0; i < 60 && SelectedFolder() != key; ++i) formtest::Key(tree, WM_KEYDOWN, VK_DOWN);
        Pump();
        ASSERT_EQ(SelectedFolder(), key);
    }

    RECT ItemRect(int i) {
        RECT r{};
        r.left = LVIR_LABEL;
        SendMessageA(b().lstvScripts.Hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    void ClickItem(int i, bool right = false, bool dbl = false) {
        RECT r = ItemRect(i);
        Press(b().lstvScripts.Hwnd(), (r.left + r.right) / 2, (r.top + r.bottom) / 2, right, dbl);
    }
    // A point of the list below every item.
    void ClickEmpty(bool right) {
        RECT c;
        GetClientRect(b().lstvScripts.Hwnd(), &c);
        Press(b().lstvScripts.Hwnd(), c.right - 5, c.bottom - 5, right);
    }

    void Rename(const std::string& text) {
        b().MEditRename.onClick();
        HWND edit = reinterpret_cast<HWND>(SendMessageA(b().lstvScripts.Hwnd(), LVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(edit, nullptr);
        SetWindowTextA(edit, text.c_str());
        formtest::Key(edit, WM_KEYDOWN, VK_RETURN);
        Pump();
    }

    void ExpectEditCommands(bool on) {
        for (auto* m : {&b().MEditEdit, &b().MEditDelete, &b().MEditRename, &b().MEditLoad})
            EXPECT_EQ(m->Enabled(), on) << m->Name();
        EXPECT_TRUE(b().MEditNew.Enabled());
        EXPECT_TRUE(b().MBFileImportJournal.Enabled());
    }

    std::vector<std::string> Asked() {
        std::vector<std::string> v;
        for (const auto& a : fx.prompts.asked) v.push_back(a.kind + ":" + a.text);
        return v;
    }
    std::vector<std::string> ShellCalls() {
        std::vector<std::string> v;
        for (const auto& c : fx.shell.calls) v.push_back(c.what + " " + c.a);
        return v;
    }
};

TEST_F(Browser, TreeAndListFollowTheFolders) {
    OpenBrowser();
    EXPECT_EQ(b().Caption(), "Vowlark Script Browser");
    // The tree: every category, hidden ones too, never a system folder.
    auto* top = b().trvDirs.FindNode(root);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text, "Scripts");
    for (const std::string& key : {classic, classic + "\\Folder.txt", root + "\\Hidden Cat", mine,
                                   root + "\\Caf" + kEacute + " Songs"})
        EXPECT_NE(b().trvDirs.FindNode(key), nullptr) << key;
    EXPECT_EQ(b().trvDirs.FindNode(root + "\\System Cat"), nullptr);
    EXPECT_EQ(b().trvDirs.NodeCount(), 6);
    EXPECT_EQ(b().trvDirs.FindNode(classic + "\\Folder.txt")->text, "Folder.txt");

    // The root is selected with its own scripts listed, the first one selected
    // but not previewed.
    EXPECT_EQ(SelectedFolder(), root);
    EXPECT_EQ(Items(), std::vector<std::string>{"Root Script.txt"});
    EXPECT_EQ(Status(), root + "\\Root Script.txt");
    EXPECT_EQ(Preview(), "");
    ExpectEditCommands(true);

    // Another folder chosen with the keyboard: its scripts, hidden ones too;
    // no system file, no other extension, no folder.
    SelectFolder(classic);
    const std::string accented = std::string("\xC9t") + kEacute + " Vows.txt";
    EXPECT_EQ(Items(), (std::vector<std::string>{"Secret.txt", "Vows One.txt", accented}));
    EXPECT_EQ(Status(), classic + "\\Secret.txt");
    for (int i = 0; i < b().lstvScripts.ItemCount(); ++i) {
        auto* item = b().lstvScripts.ItemAt(i);
        EXPECT_EQ(item->key, classic + "\\" + item->text);
        EXPECT_EQ(item->toolTip, item->key);
    }
    // The info tip the list asks for when the mouse rests on an item.
    char tip[MAX_PATH] = {};
    NMLVGETINFOTIPA ask{};
    ask.hdr.hwndFrom = b().lstvScripts.Hwnd();
    ask.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(ask.hdr.hwndFrom));
    ask.hdr.code = LVN_GETINFOTIPA;
    ask.pszText = tip;
    ask.cchTextMax = sizeof tip;
    ask.iItem = 1;
    SendMessageA(b().Hwnd(), WM_NOTIFY, ask.hdr.idFrom, reinterpret_cast<LPARAM>(&ask));
    EXPECT_EQ(std::string(tip), classic + "\\Vows One.txt");

    // An empty folder: nothing selected, the commands that need a script off.
    SelectFolder(mine);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Status(), "<none>");
    ExpectEditCommands(false);

    // A folder removed after the tree was built lists nothing.
    SelectFolder(classic);
    b().Unload();
    RemoveDirectoryA((root + "\\Caf" + kEacute + " Songs").c_str());
    OpenBrowser();
    EXPECT_EQ(b().trvDirs.FindNode(root + "\\Caf" + kEacute + " Songs"), nullptr);
}

// However the user picks a category, the list, the status bar and so Load
// follow it.
TEST_F(Browser, EveryWayOfChoosingACategoryListsItsScripts) {
    const auto click = [&](const std::string& key) {
        RECT r{};
        const HTREEITEM item = b().trvDirs.FindNode(key)->item;
        std::memcpy(&r, &item, sizeof item);  // the item goes in, its rectangle comes out
        SendMessageA(b().trvDirs.Hwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        Press(b().trvDirs.Hwnd(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    const auto type = [&](const std::string& letters) {
        for (char ch : letters) formtest::Key(b().trvDirs.Hwnd(), WM_CHAR, static_cast<unsigned char>(ch));
        Pump();
    };
    struct Way {
        const char* how;
        std::function<void()> choose;
    };
    const std::vector<Way> ways = {
        {"the arrow keys", [&] { SelectFolder(classic); }},
        {"a left click on its name", [&] { click(classic); }},
        {"its first letters typed", [&] { type("Cl"); }},
        {"its sub-category folded away with the mouse",
         [&] {
             SelectFolder(classic + "\\Folder.txt");
             RECT r{};
             const HTREEITEM item = b().trvDirs.FindNode(classic)->item;
             std::memcpy(&r, &item, sizeof item);
             SendMessageA(b().trvDirs.Hwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
             const int indent = static_cast<int>(SendMessageA(b().trvDirs.Hwnd(), TVM_GETINDENT, 0, 0));
             // The button left of its picture.
             Press(b().trvDirs.Hwnd(), r.left - 16 - indent / 2 - 2, (r.top + r.bottom) / 2);
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.how);
        OpenBrowser();
        ASSERT_EQ(SelectedFolder(), root);
        w.choose();
        EXPECT_EQ(SelectedFolder(), classic);
        EXPECT_EQ(Items().size(), 3u);
        EXPECT_EQ(Status(), classic + "\\Secret.txt");
        b().Unload();
    }
}

TEST_F(Browser, WithoutAScriptFolderOnlyTheRootShows) {
    RemoveDirectoryA((root + "\\Caf" + kEacute + " Songs").c_str());
    MoveFileA(root.c_str(), (app + "\\elsewhere").c_str());
    OpenBrowser();
    EXPECT_EQ(b().trvDirs.NodeCount(), 1);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Status(), "<none>");
    ExpectEditCommands(false);
}

TEST_F(Browser, PreviewShowsTheClickedScriptOnly) {
    OpenBrowser();
    SelectFolder(classic);
    ClickItem(1);
    EXPECT_EQ(Status(), classic + "\\Vows One.txt");
    // Each line as read, each followed by CR LF.
    EXPECT_EQ(Preview(), "@!Welcome\r\n  Welcome, #groom#  \r\n\r\nBye\r\n");

    ClickItem(2);  // an empty script
    EXPECT_EQ(Preview(), "");

    // A script gone since the list was filled: an empty preview, never the
    // previous script's text under this one's path.
    ClickItem(1);
    ASSERT_FALSE(Preview().empty());
    DeleteFileA((classic + "\\Secret.txt").c_str());
    ClickItem(0);
    EXPECT_EQ(Status(), classic + "\\Secret.txt");
    EXPECT_EQ(Preview(), "");

    // The arrow keys move the selection: the status bar, which the commands
    // act on, and the preview follow it.
    formtest::Key(b().lstvScripts.Hwnd(), WM_KEYDOWN, VK_DOWN);
    Pump();
    EXPECT_EQ(Status(), classic + "\\Vows One.txt");
    EXPECT_EQ(Preview(), "@!Welcome\r\n  Welcome, #groom#  \r\n\r\nBye\r\n");
}

TEST_F(Browser, RightClickPopsUpTheMenuOfTheSelection) {
    OpenBrowser();
    SelectFolder(classic);
    {
        PopupChooser choose;
        ClickItem(1, true);
    }
    EXPECT_EQ(PopupChooser::texts(), (std::vector<std::string>{"&Edit Script", "&Delete Script", "&Rename Script...",
                                                               "", "&Load Selected Script"}));
    EXPECT_EQ(ShellCalls(), std::vector<std::string>{"shell:open " + classic + "\\Vows One.txt"});

    SelectFolder(mine);
    {
        PopupChooser choose;
        ClickEmpty(true);
    }
    EXPECT_EQ(PopupChooser::texts(), std::vector<std::string>{"&New Script..."});
    // Its item makes a new script, as File > New Script... does.
    EXPECT_EQ(Asked(), std::vector<std::string>{"input:Please input a name for your new script."});

    // A left click pops up nothing.
    fx.prompts.asked.clear();
    ClickEmpty(false);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(Browser, NewScriptCopiesTheTemplate) {
    const std::string exists = "\"" + mine + "\\taken.txt\" is the name of an existing script. Please select a "
                               "different name.";
    const std::string badName = "Cannot create the requested script file. Please make sure you didn't use any "
                                "characters that are not allowed in filenames.";
    const std::string cannotEdit = "Error: cannot edit the new script file. Either your default association for "
                                   ".txt file is wrong, or you are running out of memory.";
    const struct {
        std::optional<std::string> typed;
        std::string created;  // "" none
        std::vector<std::string> messages;
    } cases[] = {
        {"  Duzavuz ", "Duzavuz.txt", {}},
        {"Loud.TXT", "Loud.TXT", {}},
        {"old.txt.bak", "old.txt.bak", {cannotEdit}},  // made, but only a .txt file is opened
        {"vows.txt.bat", "vows.txt.bat", {cannotEdit}},
        {"taken", "", {exists}},
        {std::nullopt, "", {}},
        {"   ", "", {}},
        {"sub\\x", "", {badName}},
        {"a/b", "", {badName}},
        {"c:x", "", {badName}},
        {"what?", "", {badName}},
        {"..", "", {badName}},
        {std::string("tab\there"), "", {badName}},
        {" .txt", "", {badName}},  // nothing before the extension
        {"..txt", "", {badName}},
        // A path longer than the system's limit could never be opened again.
        {std::string(240, 'v'), "", {"Cannot create the requested script file."}},
    };
    MakeFile(mine + "\\Taken.txt", "mine");
    MakeFile(mine + "\\Other.txt", "other");
    OpenBrowser();
    SelectFolder(mine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or("<cancel>"));
        fx.prompts.asked.clear();
        fx.shell.calls.clear();
        fx.prompts.inputAnswers.push_back(c.typed);
        b().MEditNew.onClick();
        ASSERT_FALSE(fx.prompts.asked.empty());
        EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark|Untitled");
        EXPECT_EQ(fx.prompts.Messages(), c.messages);
        if (c.created.empty()) {
            EXPECT_TRUE(fx.shell.calls.empty());
            continue;
        }
        const std::string path = mine + "\\" + c.created;
        EXPECT_EQ(ReadBytes(path), "@template\r\nHi #groom#\r\n");
        // The list is refilled with its first script selected, not the new one.
        EXPECT_EQ(Status(), mine + "\\" + Items().front());
        EXPECT_EQ(ShellCalls(), c.messages.empty() ? std::vector<std::string>{"shell:open " + path}
                                                    : std::vector<std::string>{});
    }
    EXPECT_EQ(ReadBytes(mine + "\\Taken.txt"), "mine");

    // The shell cannot open it.
    fx.prompts.asked.clear();
    fx.shell.shellResult = 31;
    fx.prompts.inputAnswers.push_back("Fresh");
    b().MEditNew.onClick();
    EXPECT_TRUE(Exists(mine + "\\Fresh.txt"));
    EXPECT_EQ(fx.prompts.Messages(), std::vector<std::string>{cannotEdit});

    // No template: nothing made, and the message names the program folder.
    fx.prompts.asked.clear();
    DeleteFileA((app + "\\Template.scr").c_str());
    fx.prompts.inputAnswers.push_back("Another");
    b().MEditNew.onClick();
    EXPECT_FALSE(Exists(mine + "\\Another.txt"));
    EXPECT_EQ(fx.prompts.Messages(),
              std::vector<std::string>{"Cannot create the requested script file. Please make sure the Template.scr "
                                       "file exists in your Vowlark installation directory \"" + app + "\"."});
    EXPECT_EQ(fx.prompts.asked.back().style, platform::vbCritical);

    // A hidden file of that name is not overwritten.
    MakeFile(app + "\\Template.scr", "@template\r\n");
    MakeFile(mine + "\\Ghost.txt", "keep me", FILE_ATTRIBUTE_HIDDEN);
    fx.prompts.asked.clear();
    fx.prompts.inputAnswers.push_back("Ghost");
    b().MEditNew.onClick();
    EXPECT_EQ(ReadBytes(mine + "\\Ghost.txt"), "keep me");
    EXPECT_EQ(fx.prompts.Messages(), std::vector<std::string>{"Cannot create the requested script file."});
}

TEST_F(Browser, EditOpensTheSelectedScriptInTheShell) {
    OpenBrowser();
    SelectFolder(classic);
    ClickItem(1);
    b().MEditEdit.onClick();
    ASSERT_EQ(fx.shell.calls.size(), 1u);
    EXPECT_EQ(fx.shell.calls[0].what, "shell:open");
    EXPECT_EQ(fx.shell.calls[0].a, classic + "\\Vows One.txt");
    EXPECT_EQ(fx.shell.calls[0].b, "");
    EXPECT_EQ(fx.shell.calls[0].n, 1u);
    EXPECT_TRUE(fx.prompts.asked.empty());

    fx.shell.shellResult = 2;
    b().MEditEdit.onClick();
    EXPECT_EQ(fx.prompts.Messages(),
              std::vector<std::string>{"Error: cannot edit the selected script file. Either your default association "
                                       "for .txt file is wrong, or you are running out of memory."});
    EXPECT_EQ(Status(), classic + "\\Vows One.txt");
}

TEST_F(Browser, RenameChangesTheNameInItsFolderOnly) {
    MakeFile(mine + "\\A.txt", "a");
    MakeFile(mine + "\\B.txt", "b");
    OpenBrowser();
    SelectFolder(mine);
    const auto failed = [](const std::string& name, const std::string& why) {
        return "Error, script file " + name + " cannot be renamed: " + why;
    };
    const struct {
        std::string typed;
        std::string renamedTo;  // "" kept
        std::string why;
    } cases[] = {
        {"B.txt", "", "a file of that name already exists."},
        {"b.TXT", "", "a file of that name already exists."},
        {"..\\A.txt", "", "the new name is not a valid file name."},
        {"x/y.txt", "", "the new name is not a valid file name."},
        {"c:A.txt", "", "the new name is not a valid file name."},
        {"...", "", "the new name is not a valid file name."},
        {".txt", "", "the new name is not a valid file name."},
        {std::string(250, 'r') + ".txt", "", "the new name is too long."},
        {"Zed.txt", "Zed.txt", ""},
        {"Zed notes", "Zed notes", ""},  // exactly as typed: no longer a listed script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fx.prompts.asked.clear();
        const std::string before = Status();
        const std::string oldName = before.substr(mine.size() + 1);
        Rename(c.typed);
        if (c.renamedTo.empty()) {
            EXPECT_EQ(fx.prompts.Messages(), std::vector<std::string>{failed(oldName, c.why)});
            EXPECT_TRUE(Exists(before));
            EXPECT_EQ(Status(), before);
            EXPECT_EQ(b().lstvScripts.SelectedItem()->text, oldName);
        } else {
            EXPECT_TRUE(fx.prompts.asked.empty());
            EXPECT_FALSE(Exists(before));
            EXPECT_TRUE(Exists(mine + "\\" + c.renamedTo));
            // Rebuilt from the folder, its first script selected.
            EXPECT_EQ(Status(), mine + "\\" + Items().front());
        }
    }
    // A became Zed.txt; then B, first in the list, became "Zed notes".
    EXPECT_EQ(Items(), std::vector<std::string>{"Zed.txt"});
    EXPECT_EQ(ReadBytes(mine + "\\Zed.txt"), "a");
    EXPECT_EQ(ReadBytes(mine + "\\Zed notes"), "b");
    EXPECT_FALSE(Exists(root + "\\A.txt"));

    // A change of letter case alone is no clash (Wine may keep the old case).
    Rename("zed.TXT");
    EXPECT_TRUE(fx.prompts.asked.empty());
    EXPECT_EQ(Items().size(), 1u);
    EXPECT_TRUE(Exists(mine + "\\zed.TXT"));
}

TEST_F(Browser, DeleteAsksFirstAndReportsAFailure) {
    MakeFile(mine + "\\A.txt", "a");
    MakeFile(mine + "\\B.txt", "b");
    OpenBrowser();
    SelectFolder(mine);
    const std::string a = mine + "\\A.txt";

    fx.prompts.msgAnswers = {platform::vbNo};
    b().MEditDelete.onClick();
    EXPECT_EQ(fx.prompts.Messages(), std::vector<std::string>{"Do you really want to delete " + a});
    EXPECT_EQ(fx.prompts.asked[0].style, platform::vbQuestion | platform::vbYesNo);
    EXPECT_TRUE(Exists(a));

    // Locked against deletion: said so, and the list is refilled all the same.
    fx.prompts.asked.clear();
    SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_EQ(Status(), a);
    fx.prompts.msgAnswers = {platform::vbYes};
    b().MEditDelete.onClick();
    EXPECT_EQ(fx.prompts.Messages(), (std::vector<std::string>{"Do you really want to delete " + a, "Cannot delete " + a}));
    EXPECT_TRUE(Exists(a));
    SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_NORMAL);

    fx.prompts.asked.clear();
    b().MEditDelete.onClick();
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(fx.prompts.Messages().size(), 1u);
    EXPECT_EQ(Items(), std::vector<std::string>{"B.txt"});
    EXPECT_EQ(Status(), mine + "\\B.txt");
}

TEST_F(Browser, LoadMakesTheScriptTheMainWindowsOwn) {
    fx.settings.Set("Options", "Last Script", "");
    Open();
    main().txtGroom.Text("Bob");
    main().txtGroom.onLostFocus();
    main().MOptionsTranslate.onClick();
    ASSERT_TRUE(main().MOptionsTranslate.Checked());

    OpenBrowser();
    SelectFolder(mine);
    ClickEmpty(false);
    Press(b().lstvScripts.Hwnd(), 5, 5, false, true);  // a double click on an empty list
    EXPECT_TRUE(b().Loaded());
    b().MEditLoad.onClick();
    EXPECT_TRUE(b().Loaded());

    SelectFolder(classic);
    ClickItem(1);
    ClickItem(1, false, true);
    EXPECT_FALSE(b().Loaded());
    EXPECT_EQ(gScript.sFileName, classic + "\\Vows One.txt");
    EXPECT_EQ(main().txtFile.Text(), "Vows One");
    ASSERT_EQ(main().lstDuzavuz.ListCount(), 3);
    EXPECT_EQ(main().lstDuzavuz.List(1), "Welcome, Bob");
    EXPECT_FALSE(main().MOptionsTranslate.Checked());
    EXPECT_FALSE(main().lblTranslation.Visible());
    EXPECT_TRUE(fx.prompts.asked.empty());
    // A script removed since the list was filled loads as no script at all.
    OpenBrowser();
    SelectFolder(classic);
    ClickItem(1);
    DeleteFileA((classic + "\\Vows One.txt").c_str());
    b().MEditLoad.onClick();
    EXPECT_FALSE(b().Loaded());
    EXPECT_EQ(gScript.sFileName, "");
    EXPECT_EQ(main().lstDuzavuz.ListCount(), 0);
    EXPECT_TRUE(fx.prompts.asked.empty());
}

// What a load leaves in the main window.
struct MainState {
    std::string file, title, next;
    int lines = 0, currentRow = 0;
    bool speak = false;
    std::vector<std::string> messages;
    bool operator==(const MainState&) const = default;
};
void PrintTo(const MainState& s, std::ostream* os) {
    *os << "file '" << s.file << "' title '" << s.title << "' next '" << s.next << "' lines " << s.lines
        << " row " << s.currentRow << " speak " << s.speak << " messages " << s.messages.size();
}

// A script that is gone, or refused, leaves the main window the same whether
// it was loaded at start-up or from the browser: no script, nothing to speak.
TEST_F(Browser, AFailedLoadLeavesTheMainWindowAsAtStartUp) {
    const std::string good = WriteScript({"Friends, welcome.", "Bye."}, "Good.txt");
    const std::string gone = mine + "\\Gone.txt";
    const std::string huge = mine + "\\Huge.txt";
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> beforeLoad;  // between the list's fill and Load
    };
    const std::vector<Case> cases = {
        {"removed since the list was filled", gone, [&] { DeleteFileA(gone.c_str()); }},
        {"more rows than a script may have", huge, [] {}},
    };
    std::string rows;
    for (int i = 0; i < 32768; ++i) rows += "a\r\n";
    const auto state = [&] {
        MainState s{gScript.sFileName, main().txtFile.Text(), main().txtNext.Text(), main().lstDuzavuz.ListCount(),
                    gScript.CurrentRow, main().cmdSpeak.Enabled(), fx.prompts.Messages()};
        fx.prompts.asked.clear();
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFile(huge, rows);
        fx.settings.Set("Options", "Last Script", c.path);
        Open();
        const MainState atStartUp = state();
        EXPECT_EQ(atStartUp.file, "");
        EXPECT_FALSE(atStartUp.speak);
        main().Unload();

        fx.settings.Set("Options", "Last Script", good);
        Open();
        ASSERT_TRUE(main().cmdSpeak.Enabled());
        ASSERT_EQ(main().txtNext.Text(), "! Friends, welcome.");
        MakeFile(gone, "Hello\r\n");
        OpenBrowser();
        SelectFolder(mine);
        const std::vector<std::string> items = Items();
        const auto at = std::find(items.begin(), items.end(), fsx::FileNameOf(c.path));
        ASSERT_NE(at, items.end());
        ClickItem(static_cast<int>(at - items.begin()));
        ASSERT_EQ(Status(), c.path);
        c.beforeLoad();
        b().MEditLoad.onClick();
        EXPECT_FALSE(b().Loaded());
        EXPECT_EQ(state(), atStartUp);
        main().Unload();
    }
}

// A script that exists but cannot be read ends the program: told, released,
// ended with code 1, and the browser does nothing more (no unload, no option
// changed).
TEST_F(Browser, AFileThatCannotBeReadEndsTheProgramAndTheBrowserStops) {
    const std::string locked = mine + "\\Locked.txt";
    MakeFile(locked, "Hello\r\n");
    fx.settings.Set("Options", "Last Script", locked);
    Open();
    main().MOptionsTranslate.onClick();
    OpenBrowser();
    SelectFolder(mine);
    ClickItem(0);
    ASSERT_EQ(Status(), locked);
    std::vector<std::string> calls;
    mainwindow::gHooks.releaseHotkeysAndHook = [&] { calls.push_back("release"); };
    mainwindow::gHooks.endProgram = [&](int code) { calls.push_back("end " + std::to_string(code)); };
    HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    b().MEditLoad.onClick();
    CloseHandle(lock);
    EXPECT_EQ(fx.prompts.Messages(), std::vector<std::string>{"Error while reading Script file. Aborting execution."});
    EXPECT_EQ(calls, (std::vector<std::string>{"release", "end 1"}));
    EXPECT_EQ(fx.settings.Get("Options", "Last Script", "<unset>"), "");
    EXPECT_EQ(gScript.sFileName, "");
    EXPECT_TRUE(b().Loaded());
    EXPECT_TRUE(main().MOptionsTranslate.Checked());
    mainwindow::gHooks.releaseHotkeysAndHook = nullptr;
    b().Unload();
    main().Unload();
}

TEST_F(Browser, JournalImportAsksForTheFileThenRebuildsTheTree) {
    OpenBrowser();
    SelectFolder(classic);

    b().MBFileImportJournal.onClick();  // the dialog cancelled
    ASSERT_EQ(fx.prompts.asked.size(), 2u);
    EXPECT_EQ(fx.prompts.asked[0].text.substr(0, 44), "If you wish to only import a part of a long ");
    EXPECT_EQ(fx.prompts.asked[0].style, platform::vbInformation);
    EXPECT_EQ(fx.prompts.asked[1].kind, "open");
    EXPECT_EQ(fx.prompts.asked[1].title, "Please select the EF journal file you wish to import");
    EXPECT_EQ(fx.prompts.asked[1].text, "All Files (*.*)|*.*");
    EXPECT_EQ(fx.prompts.asked[1].style & OFN_HIDEREADONLY, static_cast<unsigned>(OFN_HIDEREADONLY));
    EXPECT_FALSE(forms::Instance<frmJournal>().Loaded());
    EXPECT_EQ(SelectedFolder(), classic);

    const std::string journal = app + "\\day one.txt";
    MakeFile(journal, "Mira: hello\r\n");
    fx.prompts.fileAnswers.push_back(journal);
    std::string caption;
    {
        formtest::ModalDriver<frmJournal> drive({[&](frmJournal& f) {
            caption = f.Caption();
            MakeFolder(root + "\\Imported");  // as an import into a new folder would
            f.Unload();
        }});
        b().MBFileImportJournal.onClick();
    }
    EXPECT_EQ(caption, "Import EF Journal (" + journal + ")");
    EXPECT_NE(b().trvDirs.FindNode(root + "\\Imported"), nullptr);
    EXPECT_EQ(SelectedFolder(), root);
}

TEST_F(Browser, EscExitAndCtrlXCloseIt) {
    OpenBrowser();
    formtest::Key(b().lstvScripts.Hwnd(), WM_KEYDOWN, VK_ESCAPE);
    Pump();
    EXPECT_FALSE(b().Loaded());
    OpenBrowser();
    b().MFileExit.onClick();
    EXPECT_FALSE(b().Loaded());

    // Ctrl+X is File > Exit.
    OpenBrowser();
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    formtest::Key(b().txtScript.Hwnd(), WM_KEYDOWN, 'X');
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    Pump();
    EXPECT_FALSE(b().Loaded());
}

// The browser over a generated folder of 40 categories and 2,000 scripts:
// the filled tree and list against a bare listing of the same folders, and
// the same window over an empty script folder, which is what making, showing
// and painting it costs whatever it lists. Medians of seven runs.
TEST_F(Browser, OpensQuicklyOverManyScripts) {
    const std::string big = root;
    for (int c = 0; c < 40; ++c) {
        const std::string cat = big + "\\Category " + std::to_string(c);
        MakeFolder(cat);
        for (int s = 0; s < 50; ++s) MakeFile(cat + "\\Script " + std::to_string(s) + ".txt", "@x\r\nHello\r\n");
    }
    const auto bareListing = [&] {
        int n = 0;
        const std::function<void(const std::string&)> walk = [&](const std::string& folder) {
            WIN32_FIND_DATAA d;
            HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &d);
            if (h == INVALID_HANDLE_VALUE) return;
            std::vector<std::string> subs;
            do {
                ++n;
                const std::string name = d.cFileName;
                if ((d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
                    subs.push_back(folder + "\\" + name);
            } while (FindNextFileA(h, &d));
            FindClose(h);
            for (const auto& s : subs) walk(s);
        };
        walk(big);
        return n;
    };
    // `after` runs outside the clock.
    const auto median = [](const std::function<void()>& f, const std::function<void()>& after = {}) {
        std::vector<double> ms;
        for (int round = 0; round < 7; ++round) {
            LARGE_INTEGER f0, t0, t1;
            QueryPerformanceFrequency(&f0);
            QueryPerformanceCounter(&t0);
            f();
            QueryPerformanceCounter(&t1);
            ms.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f0.QuadPart));
            if (after) after();
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    const auto open = [&] {
        b().Show();
        forms::DoEvents();
    };
    const auto close = [&] {
        b().Unload();
        ASSERT_FALSE(b().Loaded());  // nothing that its closing does loads it again
    };
    int entries = 0;
    const double bare = median([&] { entries = bareListing(); });
    const double opened = median(open, close);
    b().Show();
    EXPECT_EQ(b().trvDirs.NodeCount(), 46);
    const double refill = median([&] { b().FillFolderTree(); });
    // A category of 50 scripts chosen: its list against its own listing.
    const std::string category = big + "\\Category 3";
    ASSERT_NO_FATAL_FAILURE(SelectFolder(category));
    const double listing = median([&] { (void)browse::ScriptNames(category); });
    const double listed = median([&] {
        b().FillScriptList();
        UpdateWindow(b().lstvScripts.Hwnd());
    });
    EXPECT_EQ(b().lstvScripts.ItemCount(), 50);
    b().Unload();
    MoveFileA(big.c_str(), (app + "\\full").c_str());
    MakeFolder(big);
    const double empty = median(open, close);
    std::printf("[ figures  ] %d entries: bare listing %.1f ms; browser opened with its tree and list %.1f ms "
                "(ratio %.2f); the same window over an empty folder %.1f ms, so the browser's own work %.1f ms "
                "(ratio %.2f); the tree and list refilled %.1f ms (ratio %.2f); a category of 50 scripts listed "
                "and drawn %.1f ms against its listing %.2f ms\n",
                entries, bare, opened, opened / bare, empty, opened - empty, (opened - empty) / bare, refill,
                refill / bare, listed, listing);
    // A fill that repaints per node takes ten times the listing and more; a
    // list laid out anew for each script takes half a second for these.
    EXPECT_LT(refill, 10 * bare + 20);
    EXPECT_LT(listed, 150);
}

}  // namespace
