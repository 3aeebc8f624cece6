// The file layer on the real Windows file system.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/e2e.h"
#include "doubles/doubles.h"
#include "platform/fs.h"

namespace {

class Files : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        folder = e2e::TempPath("vowlark-files");
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    void TearDown() override {
        for (const auto& name : Names()) {
            SetFileAttributesA(Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(Path(name).c_str());
            RemoveDirectoryA(Path(name).c_str());
        }
        RemoveDirectoryA(folder.c_str());
    }
    std::string Path(const std::string& name) const { return folder + "\\" + name; }
    // Every entry, hidden ones included.
    std::vector<std::string> Names() const {
        std::vector<std::string> v;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return v;
        do {
            std::string n = fd.cFileName;
            if (n != "." && n != "..") v.push_back(n);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        return v;
    }
};

}  // namespace

TEST_F(Files, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* what;
        std::string (*arrange)(const std::string& folder);  // gives the target
        bool oldFile;
    } cases[] = {
        {"read-only target",
         [](const std::string& f) {
             std::string t = f + "\\Vows.txt";
             fsx::WriteFileAtomic(t, "old\r\n");
             SetFileAttributesA(t.c_str(), FILE_ATTRIBUTE_READONLY);
             return t;
         },
         true},
        {"a folder of that name",
         [](const std::string& f) {
             CreateDirectoryA((f + "\\Vows.txt").c_str(), nullptr);
             return f + "\\Vows.txt";
         },
         false},
        {"missing folder", [](const std::string& f) { return f + "\\gone\\Vows.txt"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string target = c.arrange(folder);
        const auto before = Names();
        EXPECT_FALSE(fsx::WriteLinesAtomic(target, {"new"}));
        EXPECT_EQ(Names(), before);
        if (c.oldFile) {
            EXPECT_EQ(doubles::TempDir::Read(target), "old\r\n");
        }
    }
}

TEST_F(Files, ALockedTargetIsNotReplaced) {
    const std::string target = Path("Vows.txt");
    ASSERT_TRUE(fsx::WriteFileAtomic(target, "old\r\n"));
    HANDLE lock = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(fsx::WriteFileAtomic(target, "new"));
    CloseHandle(lock);
    EXPECT_EQ(doubles::TempDir::Read(target), "old\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"Vows.txt"});
    EXPECT_TRUE(fsx::WriteFileAtomic(target, "new"));
    EXPECT_EQ(doubles::TempDir::Read(target), "new");
}

// The reader's own conversion gives what the system's code page 1252 gives
// for every character of the basic plane.
TEST_F(Files, Utf16TextReadsAsTheSystemConvertsIt) {
    std::wstring all;
    for (wchar_t u = 1; u != 0; ++u)
        if (u < 0xD800 || u > 0xDFFF) all += u;
    std::string bytes = "\xFF\xFE";
    for (wchar_t u : all) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    ASSERT_TRUE(fsx::WriteFileAtomic(Path("all.txt"), bytes));
    std::string ours;
    ASSERT_EQ(fsx::ReadTextFile(Path("all.txt"), ours), fsx::ReadStatus::Ok);

    std::string system(all.size(), '\0');
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, all.data(), static_cast<int>(all.size()), system.data(),
                                static_cast<int>(system.size()), "?", &usedDefault);
    ASSERT_EQ(n, static_cast<int>(all.size()));
    ASSERT_EQ(ours.size(), system.size());
    int differences = 0;
    for (std::size_t i = 0; i < all.size() && differences < 10; ++i) {
        if (ours[i] != system[i]) {
            ++differences;
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(all[i]) << ": ours "
                          << static_cast<unsigned>(static_cast<unsigned char>(ours[i])) << ", system's "
                          << static_cast<unsigned>(static_cast<unsigned char>(system[i]));
        }
    }
}
