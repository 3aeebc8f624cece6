// The script browser's folder scan and its rule for what may go to the shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/browse.h"
#include "model/modMain.h"
#include "doubles/doubles.h"
#include "platform/fs.h"

TEST(BrowseRules, OnlyATextFileGoesToTheShell) {
    const struct {
        const char* name;
        bool text;
    } cases[] = {
        {"vows.txt", true},   {"C:\\w\\My Scripts\\Vows.TXT", true}, {"a.b.txt", true},
        {"vows.txt.bat", false}, {"old.txt.bak", false},             {"vows", false},
        {".txt", false},      {"vows.txt.", false},                  {"C:\\w\\x.txt\\vows.exe", false},
    };
    for (const auto& c : cases) EXPECT_EQ(modMain::IsTextFileName(c.name), c.text) << c.name;
}

TEST(BrowseRules, FolderScanKeepsTheFirstFiveHundredSubfolders) {
    doubles::TempDir d;
    for (int i = 0; i < 501; ++i) fsx::MakeDir(d.Path("cat" + std::to_string(1000 + i)));
    d.Write("a.txt", "");
    d.Write("b.doc", "");
    fsx::MakeDir(d.Path("c.txt"));
    const auto folders = browse::SubfolderNames(d.path());
    ASSERT_EQ(folders.size(), browse::kMaxSubfolders);
    EXPECT_EQ(folders.front(), "c.txt");
    EXPECT_EQ(folders.back(), "cat1498");
    EXPECT_EQ(browse::ScriptNames(d.path()), std::vector<std::string>{"a.txt"});
}
