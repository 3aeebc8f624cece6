#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "doubles/doubles.h"
#include "model/modMain.h"
#include "platform/fs.h"

namespace {
constexpr platform::WindowHandle kOwner = 0x77;

class Launchers : public ::testing::Test {
protected:
    doubles::FakeServices fakes;
    doubles::TempDir tmp;
    std::string oldTmp;
    void SetUp() override {
        // The probe file goes to the temporary folder; watch a fresh one.
        const char* t = std::getenv("TMPDIR");
        oldTmp = t ? t : "";
        setenv("TMPDIR", tmp.path().c_str(), 1);
        modMain::gHelpFile = "/app/Vowlark.hlp";
    }
    void TearDown() override {
        if (oldTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp.c_str(), 1);
        modMain::gHelpFile.clear();
    }
    bool TempFolderEmpty() const { return std::filesystem::is_empty(tmp.path()); }
    void SetMailCommand(const std::string& command, std::uint32_t type = 1) {
        fakes.shell.regOk = true;
        fakes.shell.regValue.type = type;
        fakes.shell.regValue.data.assign(command.begin(), command.end());
        fakes.shell.regValue.data.push_back(0);
    }
};
}  // namespace

TEST_F(Launchers, HelpOpensTheContextOrTheContents) {
    doubles::HelpFileIn help{modMain::gAppPath};
    modMain::ShowFormHelp(kOwner, 9);
    modMain::ShowFormHelp(kOwner, 0);
    ASSERT_EQ(fakes.shell.calls.size(), 2u);
    EXPECT_EQ(fakes.shell.calls[0].a, "/app/Vowlark.hlp");
    EXPECT_EQ(fakes.shell.calls[0].b, "1");  // HELP_CONTEXT
    EXPECT_EQ(fakes.shell.calls[0].n, 9u);
    EXPECT_EQ(fakes.shell.calls[1].b, "3");  // HELP_CONTENTS
    EXPECT_EQ(fakes.shell.calls[1].n, 0u);
}

TEST_F(Launchers, WebPageOpensInTheBrowserOfAProbeFileThatIsDeletedAfterwards) {
    std::string probeSeen;
    modMain::OpenWebPage(kOwner, "http://example.invalid/");
    ASSERT_EQ(fakes.shell.calls.size(), 2u);
    const std::string probe = fakes.shell.calls[0].a;
    EXPECT_EQ(fakes.shell.calls[0].what, "find");
    EXPECT_EQ(fsx::FolderOf(probe), tmp.path());
    EXPECT_TRUE(text::StartsWith(fsx::FileNameOf(probe), "temphtm"));
    EXPECT_TRUE(probe.size() > 4 && probe.substr(probe.size() - 4) == ".HTM");
    EXPECT_EQ(fakes.shell.calls[1].what, "shell:open");
    EXPECT_EQ(fakes.shell.calls[1].a, fakes.shell.foundExe);
    EXPECT_EQ(fakes.shell.calls[1].b, "http://example.invalid/");
    EXPECT_EQ(fakes.shell.calls[1].n, 5u);
    EXPECT_TRUE(fakes.prompts.asked.empty());
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(Launchers, WebPageFailuresAreToldAndLeaveNoProbe) {
    struct Case {
        std::intptr_t find, shell;
        bool unwritable;
        std::string text, title;
    } cases[] = {
        {32, 42, false, "Could not find default web Browser", "Browser Not Found"},
        {42, 32, false, "Web Page not Opened", "URL Failed"},
        {42, 42, true, "Could not find default web Browser", "Browser Not Found"},
    };
    for (auto& c : cases) {
        doubles::FakeServices f;
        f.shell.findResult = c.find;
        f.shell.shellResult = c.shell;
        if (c.unwritable) setenv("TMPDIR", (tmp.path() + "/no/such/folder").c_str(), 1);
        modMain::OpenWebPage(kOwner, "http://example.invalid/");
        setenv("TMPDIR", tmp.path().c_str(), 1);
        ASSERT_EQ(f.prompts.asked.size(), 1u) << c.text;
        EXPECT_EQ(f.prompts.asked[0].text, c.text);
        EXPECT_EQ(f.prompts.asked[0].title, c.title);
        EXPECT_EQ(f.prompts.asked[0].style, platform::vbOKOnly | platform::vbExclamation);
        EXPECT_TRUE(TempFolderEmpty()) << c.text;
    }
}

TEST_F(Launchers, MailCommandGetsTheAddress) {
    struct Case {
        std::string command, started;
    } cases[] = {
        {"\"C:\\Mail\\mail.exe\" /m \"%1\"", "\"C:\\Mail\\mail.exe\" /m \"a@b.example\""},
        {"mail.exe %1 %1", "mail.exe a@b.example %1"},
        {"mail.exe", "mail.exe \"a@b.example\""},
    };
    for (auto& c : cases) {
        fakes.shell.calls.clear();
        SetMailCommand(c.command);
        modMain::OpenMailClient(kOwner, "a@b.example");
        ASSERT_EQ(fakes.shell.calls.size(), 2u);
        EXPECT_EQ(fakes.shell.calls[0].a, "mailto\\shell\\open\\command");
        EXPECT_EQ(fakes.shell.calls[0].b, "");
        EXPECT_EQ(fakes.shell.lastAccess, 0x20019u);  // KEY_READ: an ordinary user may open it
        EXPECT_EQ(fakes.shell.calls[1].what, "start");
        EXPECT_EQ(fakes.shell.calls[1].a, c.started);
    }
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(Launchers, MailErrors) {
    // No mail program registered: nothing is started.
    modMain::OpenMailClient(kOwner, "a@b.example");
    ASSERT_EQ(fakes.shell.calls.size(), 1u);
    // A command that cannot be started.
    SetMailCommand("mail.exe %1");
    fakes.shell.startOk = false;
    modMain::OpenMailClient(kOwner, "a@b.example");
    ASSERT_EQ(fakes.prompts.asked.size(), 2u);
    for (auto& a : fakes.prompts.asked) {
        EXPECT_EQ(a.text, "Error 0");
        EXPECT_EQ(a.title, "Mail Error");
        EXPECT_EQ(a.style, platform::vbOKOnly | platform::vbCritical);
    }
}

TEST_F(Launchers, RegistryValuesReadAsText) {
    std::string r = "stale";
    EXPECT_FALSE(modMain::GetRegistryValue(platform::RegRoot::ClassesRoot, "k", "", r));
    EXPECT_EQ(r, "");
    SetMailCommand("abc");
    EXPECT_TRUE(modMain::GetRegistryValue(platform::RegRoot::ClassesRoot, "k", "v", r));
    EXPECT_EQ(r, "abc");
    EXPECT_EQ(fakes.shell.calls.back().n, 1024u);
    fakes.shell.regValue.data = {'x', 'y'};  // stored without its NUL
    EXPECT_TRUE(modMain::GetRegistryValue(platform::RegRoot::ClassesRoot, "k", "v", r));
    EXPECT_EQ(r, "xy");
    SetMailCommand("\x01\x02", 4);  // not text
    EXPECT_TRUE(modMain::GetRegistryValue(platform::RegRoot::ClassesRoot, "k", "v", r));
    EXPECT_EQ(r, "");
}
