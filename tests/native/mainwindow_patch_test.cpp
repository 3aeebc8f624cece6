// The auto-patch file swap beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mainwindow/patch_swap.h"

namespace fs = std::filesystem;

namespace {

class PatchSwap : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vowlark_patch_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "AutoPatch");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    static void Write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(PatchSwap, DownloadReplacesTheProgramAndIsRemoved) {
    Write(dir / "VwkAutoPatch.exe", "old");
    Write(dir / "AutoPatch" / "VwkAutoPatch.exe", "new");
    EXPECT_EQ(patchswap::SwapDownloadedPatch(dir.string()), patchswap::SwapResult::Replaced);
    EXPECT_EQ(Read(dir / "VwkAutoPatch.exe"), "new");
    EXPECT_FALSE(fs::exists(dir / "AutoPatch" / "VwkAutoPatch.exe"));
}

TEST_F(PatchSwap, NoTargetYetStillCopies) {
    Write(dir / "AutoPatch" / "VwkAutoPatch.exe", "new");
    EXPECT_EQ(patchswap::SwapDownloadedPatch(dir.string()), patchswap::SwapResult::Replaced);
    EXPECT_EQ(Read(dir / "VwkAutoPatch.exe"), "new");
}

TEST_F(PatchSwap, NoDownloadTouchesNothing) {
    Write(dir / "VwkAutoPatch.exe", "old");
    EXPECT_EQ(patchswap::SwapDownloadedPatch(dir.string()), patchswap::SwapResult::NoDownload);
    EXPECT_EQ(Read(dir / "VwkAutoPatch.exe"), "old");
}

TEST_F(PatchSwap, FailedCopyKeepsTheDownload) {
    // A folder in the target's place can be neither removed as a file nor overwritten.
    fs::create_directories(dir / "VwkAutoPatch.exe" / "inside");
    Write(dir / "AutoPatch" / "VwkAutoPatch.exe", "new");
    EXPECT_EQ(patchswap::SwapDownloadedPatch(dir.string()), patchswap::SwapResult::CopyFailed);
    EXPECT_EQ(Read(dir / "AutoPatch" / "VwkAutoPatch.exe"), "new");
}

}  // namespace
