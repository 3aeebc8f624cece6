// The real program started as a user starts it: the tip window first, the
// welcome window after an upgrade, then the main window; a second start is
// refused while the first runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/e2e.h"
#include "common/vowlark.h"

namespace {

using vwk::kWait;

e2e::Process StartProgram() {
    auto p = vwk::StartVowlark();
    EXPECT_TRUE(p);
    return p;
}

// A window of that caption once it is shown (its load has run to its end).
HWND WaitForShown(const std::string& caption, DWORD pid) {
    HWND found = nullptr;
    e2e::WaitUntil(
        [&] {
            for (HWND w : e2e::TopLevels("", caption, pid))
                if (IsWindowVisible(w)) found = w;
            return found != nullptr;
        },
        kWait);
    return found;
}

bool EverShown(const std::string& caption, DWORD pid) {
    for (HWND w : e2e::TopLevels("", caption, pid))
        if (IsWindowVisible(w)) return true;
    return false;
}

void CloseProgram(e2e::Process& p, HWND main) {
    EXPECT_TRUE(vwk::CloseVowlark(p, main)) << "the program did not end with its main window";
}

TEST(StartUp, FirstRunGoesThroughTipAndWelcomeToTheMainWindowAndRefusesASecondCopy) {
    e2e::DeleteSettings();
    e2e::Process first = StartProgram();

    HWND tip = WaitForShown("Vowlark - Tip of the Day", first.pid());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(e2e::ReadSetting("Options", "Show Tips at Startup"), "1");
    HWND check = e2e::FindChild(tip, "Button", "&Show Tips at Startup");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(EverShown("Vowlark", first.pid())) << "main window before the tip closed";

    // Closing the tip window loads the main window, whose load shows the
    // welcome window first and waits for it.
    e2e::ClickAsync(e2e::FindChild(tip, "Button", "OK"));
    HWND intro = WaitForShown("Vowlark release notes", first.pid());
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(IsWindowVisible(tip));
    e2e::Click(e2e::FindChild(intro, "Button", "&Do not show this window again"));
    e2e::ClickAsync(e2e::FindChild(intro, "Button", "OK"));
    HWND main = vwk::WaitForMainWindow(first.pid());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(e2e::WaitGone(tip, kWait));
    EXPECT_EQ(e2e::ReadSetting("Options", "Last Installed Version"), "3.1.0");

    // A second start while the first runs: the message, then that copy ends.
    e2e::Process second = StartProgram();
    HWND box = e2e::WaitForWindow("#32770", "Vowlark", kWait, second.pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(box), "You cannot run two instances of Vowlark at a same time");
    EXPECT_FALSE(EverShown("Vowlark - Tip of the Day", second.pid()));
    e2e::ClickAsync(e2e::FindChild(box, "Button", "OK"));
    EXPECT_TRUE(second.Wait(kWait));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_TRUE(first.Running());

    CloseProgram(first, main);
}

TEST(StartUp, TipsOffAndWelcomeSeenStartStraightAtTheMainWindow) {
    e2e::DeleteSettings();
    e2e::WriteSetting("Options", "Show Tips at Startup", "0");
    e2e::WriteSetting("Options", "Last Installed Version", "3.1.0");
    e2e::Process p = StartProgram();
    HWND main = vwk::WaitForMainWindow(p.pid());
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(EverShown("Vowlark - Tip of the Day", p.pid()));
    EXPECT_FALSE(EverShown("Vowlark release notes", p.pid()));
    EXPECT_EQ(e2e::ReadSetting("Options", "Show Tips at Startup"), "0");
    CloseProgram(p, main);
}

// A stored script that cannot be read: the error, then the program ends with
// code 1 before its main window ever shows, and forgets the script.
TEST(StartUp, AScriptThatCannotBeReadEndsTheProgramBeforeItsMainWindow) {
    const std::string dir = vwk::MakeTempDir("vowlark_fatal_" + std::to_string(GetCurrentProcessId()));
    const std::string script = dir + "\\Vows.scr";  // no ".TXT" in the name: no title
    {
        HANDLE f = CreateFileA(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        CloseHandle(f);
    }
    vwk::FreshSettings(script);
    e2e::Process p = StartProgram();
    HWND box = e2e::WaitForWindow("#32770", "Application error", kWait, p.pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(box), "Error while reading Script file. Aborting execution.");
    EXPECT_EQ(e2e::ReadSetting("Options", "Last Script"), "");
    EXPECT_FALSE(EverShown("Vowlark", p.pid()));
    e2e::ClickAsync(e2e::FindChild(box, "Button", "OK"));
    bool mainShown = false;
    EXPECT_TRUE(e2e::WaitUntil(
        [&] {
            mainShown = mainShown || EverShown("Vowlark", p.pid());
            return !p.Running();
        },
        kWait, 1))
        << "the program did not end";
    EXPECT_FALSE(mainShown);
    EXPECT_EQ(p.ExitCode(), 1u);
    // Its shut-down did not run: nothing of the main window was saved.
    EXPECT_EQ(e2e::ReadSetting("Options", "X Position"), std::nullopt);
    DeleteFileA(script.c_str());
    RemoveDirectoryA(dir.c_str());
}

// The same from the browser's Load: the browser's modal wait gives way and the
// program ends with code 1, its shut-down not run.
TEST(StartUp, AScriptThatCannotBeReadFromTheBrowserEndsTheProgram) {
    const std::string name = "Locked " + std::to_string(GetCurrentProcessId());
    const std::string file = e2e::BinDir() + "\\wedscripts\\My Scripts\\" + name + ".txt";
    struct Remove {
        std::string path;
        HANDLE lock = INVALID_HANDLE_VALUE;
        ~Remove() {
            if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
            DeleteFileA(path.c_str());
        }
    } remove{file};
    {
        HANDLE f = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(f, "Hello\r\n", 7, &written, nullptr);
        CloseHandle(f);
    }
    vwk::FreshSettings("");
    e2e::Process p = StartProgram();
    HWND main = vwk::WaitForMainWindow(p.pid());
    ASSERT_NE(main, nullptr);
    HWND browser = vwk::OpenBrowser(main, p.pid());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(vwk::SelectInBrowser(browser, "My Scripts", name, file));
    // Listed, but no longer readable.
    remove.lock = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(remove.lock, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(vwk::ChooseMenuItem(browser, p.pid(), 'E', 'L'));
    HWND box = e2e::WaitForWindow("#32770", "Application error", kWait, p.pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(box), "Error while reading Script file. Aborting execution.");
    e2e::ClickAsync(e2e::FindChild(box, "Button", "OK"));
    ASSERT_TRUE(p.Wait(kWait)) << "the program did not end";
    EXPECT_EQ(p.ExitCode(), 1u);
    EXPECT_EQ(e2e::ReadSetting("Options", "Last Script"), "");
    EXPECT_EQ(e2e::ReadSetting("Options", "X Position"), std::nullopt);
}

}  // namespace
