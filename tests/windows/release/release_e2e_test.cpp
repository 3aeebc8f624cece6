// The unpacked release zip (its folder in VOWLARK_RELEASE_DIR, set by
// check_zip.sh): the program starts there as a first-time user meets it, and
// the shipped sample script loads.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/e2e.h"
#include "common/vowlark.h"

namespace {

std::string ReleaseDir() {
    char buf[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableA("VOWLARK_RELEASE_DIR", buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
}

e2e::Process StartReleased(const std::string& dir) {
    auto p = e2e::Process::Start(e2e::Quote(dir + "\\Vowlark.exe"), dir);
    EXPECT_TRUE(p) << dir;
    return p;
}

HWND WaitShown(const std::string& caption, DWORD pid) { return e2e::WaitForWindow("", caption, vwk::kWait, pid); }

bool HasStatic(HWND w, const std::string& text) { return e2e::FindChild(w, "Static", text) != nullptr; }

class Release : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ReleaseDir();
        ASSERT_FALSE(dir.empty()) << "run through check_zip.sh";
    }
    std::string dir;
};

TEST_F(Release, FirstStartShowsATipTheAboutBoxThenTheMainWindow) {
    e2e::DeleteSettings();
    e2e::Process p = StartReleased(dir);
    HWND tip = WaitShown("Vowlark - Tip of the Day", p.pid());
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(HasStatic(tip, "Vowlark version 3.1.0"));
    for (HWND s : e2e::Children(tip, "Static"))
        EXPECT_EQ(e2e::GetText(s).find("file was not found"), std::string::npos) << "the tips were not found";

    // The about box, with the comments of the program's own version resource.
    e2e::ClickAsync(e2e::FindChild(tip, "Button", "&About Vowlark"));
    HWND about = WaitShown("About Vowlark", p.pid());
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(HasStatic(about, "Wedding scripts spoken into Emberfell, line by line."));
    EXPECT_TRUE(HasStatic(about, "Version 3.1.0"));
    e2e::ClickAsync(e2e::FindChild(about, "Button", "OK"));
    EXPECT_TRUE(e2e::WaitGone(about, vwk::kWait));

    // Closing the tip window: the welcome window of a first start, then the
    // main window.
    e2e::ClickAsync(e2e::FindChild(tip, "Button", "OK"));
    HWND intro = WaitShown("Vowlark release notes", p.pid());
    ASSERT_NE(intro, nullptr);
    e2e::ClickAsync(e2e::FindChild(intro, "Button", "OK"));
    HWND main = vwk::WaitForMainWindow(p.pid());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(vwk::CloseVowlark(p, main));
}

TEST_F(Release, TheShippedSampleScriptLoadsFromTheBrowser) {
    const std::string script = dir + "\\wedscripts\\Classic\\Classic Ceremony.txt";
    vwk::FreshSettings("");
    e2e::Process p = StartReleased(dir);
    HWND main = vwk::WaitForMainWindow(p.pid());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(e2e::ListCount(vwk::ScriptList(main)), 0);
    HWND browser = vwk::OpenBrowser(main, p.pid());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(vwk::LoadFromBrowser(browser, p.pid(), "Classic", "Classic Ceremony", script));
    bool titled = false;  // the script file box shows its title
    for (HWND box : e2e::Children(main, "Edit")) titled = titled || e2e::GetText(box) == "Classic Ceremony";
    EXPECT_TRUE(titled);
    const auto lines = e2e::ListLines(vwk::ScriptList(main));
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "@Classic Ceremony - a sample wedding script for Vowlark");
    EXPECT_TRUE(IsWindowEnabled(vwk::SpeakButton(main)));
    // Kept for the next start.
    EXPECT_TRUE(vwk::CloseVowlark(p, main));
    EXPECT_EQ(e2e::ReadSetting("Options", "Last Script"), script);
}

}  // namespace
