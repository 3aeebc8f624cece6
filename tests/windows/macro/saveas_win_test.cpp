// Save As on the real file system: targets that Windows will not replace keep
// their content and the script stays dirty.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/e2e.h"
#include "doubles/doubles.h"
#include "mainwindow/saveas.h"
#include "model/modMain.h"
#include "model/my_scripts.h"
#include "platform/fs.h"

namespace {

class SaveAsOnWindows : public ::testing::Test {
protected:
    doubles::FakeServices fx;
    std::string app, folder, target;

    void SetUp() override {
        app = e2e::TempPath("vowlark-saveas");
        CreateDirectoryA(app.c_str(), nullptr);
        CreateDirectoryA((app + "\\wedscripts").c_str(), nullptr);
        folder = app + "\\wedscripts\\My Scripts";
        CreateDirectoryA(folder.c_str(), nullptr);
        target = folder + "\\Vows.txt";
        modMain::gAppPath = app;
        gScript = DuzavuzScript{};
        gScript.sFileName = app + "\\Church.txt";
        gScript.Rows = {{.Delay = 4200, .OriginalText = "I do", .WText = "I do"}};
        gScript.Dirty = true;
        ASSERT_TRUE(fsx::WriteLinesAtomic(target, {"old"}));
    }
    void TearDown() override {
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::string p = folder + "\\" + fd.cFileName;
                SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(p.c_str());
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA(folder.c_str());
        RemoveDirectoryA((app + "\\wedscripts").c_str());
        RemoveDirectoryA(app.c_str());
        gScript = DuzavuzScript{};
    }
    std::string Content(const std::string& path) {
        return doubles::TempDir::Read(path);
    }
    int FilesInFolder() {
        int n = 0;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return 0;
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        return n;
    }
    void ExpectRefused() {
        EXPECT_EQ(fx.prompts.Messages().back(), "Error: cannot create Vows.txt");
        EXPECT_EQ(fx.prompts.asked.back().style, unsigned(platform::vbCritical));
        EXPECT_EQ(Content(target), "old\r\n");
        EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left
        EXPECT_TRUE(gScript.Dirty);
        EXPECT_EQ(gScript.sFileName, app + "\\Church.txt");
    }
};

}  // namespace

TEST_F(SaveAsOnWindows, ALockedTargetIsLeftAlone) {
    HANDLE lock = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    fx.prompts.inputAnswers.push_back(std::string("Vows"));
    fx.prompts.msgAnswers = {platform::vbYes};
    EXPECT_EQ(modSaveAs::SaveScriptAs(nullptr), modSaveAs::SaveResult::Failed);
    CloseHandle(lock);
    ExpectRefused();
}

TEST_F(SaveAsOnWindows, AReadOnlyTargetIsLeftAlone) {
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    fx.prompts.inputAnswers.push_back(std::string("Vows"));
    fx.prompts.msgAnswers = {platform::vbYes};
    EXPECT_EQ(modSaveAs::SaveScriptAs(nullptr), modSaveAs::SaveResult::Failed);
    ExpectRefused();
}

TEST_F(SaveAsOnWindows, AHiddenTargetIsNotOverwrittenUnasked) {
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN);
    fx.prompts.inputAnswers.push_back(std::string("Vows"));
    EXPECT_EQ(modSaveAs::SaveScriptAs(nullptr), modSaveAs::SaveResult::Failed);
    EXPECT_EQ(fx.prompts.Messages().size(), 1u);  // no overwrite question for a file the lookup does not see
    ExpectRefused();
}

TEST_F(SaveAsOnWindows, AnAnsiNameIsSavedUnderThatName) {
    const std::string name = "Hochzeit J\xFCrgen";  // u with diaeresis in code page 1252
    {
        // Wine without a UTF-8 locale cannot store such a name at all.
        std::string probe = app + "\\" + name + ".probe";
        HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) GTEST_SKIP() << "the file system here takes no non-ASCII names";
        CloseHandle(h);
        DeleteFileA(probe.c_str());
    }
    fx.prompts.inputAnswers.push_back(name);
    std::string shown;
    EXPECT_EQ(modSaveAs::SaveScriptAs([&](const std::string& n) { shown = n; }), modSaveAs::SaveResult::Saved);
    EXPECT_EQ(shown, name + ".txt");
    EXPECT_EQ(Content(folder + "\\" + name + ".txt"), "$4200$,I do\r\n");
    EXPECT_EQ(gScript.sFileName, folder + "\\" + name + ".txt");
    EXPECT_FALSE(gScript.Dirty);
}

TEST_F(SaveAsOnWindows, DeviceNamesAreRefusedBeforeTheOverwriteQuestion) {
    // The system reports every device name as an existing file.
    for (const char* name : {"CON", "nul.txt", "COM1.txt", "lpt9", "Aux .txt", "prn."}) {
        fx.prompts.asked.clear();
        fx.prompts.inputAnswers.push_back(std::string(name));
        fx.prompts.msgAnswers = {platform::vbYes};
        EXPECT_EQ(modSaveAs::SaveScriptAs(nullptr), modSaveAs::SaveResult::Failed) << name;
        EXPECT_EQ(fx.prompts.Messages(),
                  std::vector<std::string>{"Error: cannot create " + myscripts::WithTxtExtension(name)});
    }
    EXPECT_EQ(Content(target), "old\r\n");
    EXPECT_EQ(FilesInFolder(), 1);
    EXPECT_TRUE(gScript.Dirty);
}
