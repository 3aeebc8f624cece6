// The real program beside the stand-in: the screenshot hotkey, pressed as
// keys, writes a BMP of the stand-in into the run's folder, and a click on a
// button of the button bar types its line.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "common/bmp_file.h"
#include "common/e2e.h"
#include "common/pattern.h"
#include "common/vowlark.h"

namespace {

// The shots of a run in the program's folder; removed with the object.
class ShotsFolder {
public:
    ShotsFolder() : path_(e2e::BinPath("Screenshots")) { std::filesystem::remove_all(path_, ec_); }
    ~ShotsFolder() { std::filesystem::remove_all(path_, ec_); }
    // The run folders' files.
    std::vector<std::filesystem::path> Files() {
        std::vector<std::filesystem::path> v;
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec_);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec_))
            if (it->is_regular_file(ec_)) v.push_back(it->path());
        return v;
    }

private:
    std::string path_;
    std::error_code ec_;
};

TEST(ShotsAndBarsEndToEnd, ScreenshotHotkeySavesTheStandInAndAButtonTypesItsLine) {
    const std::string dir = vwk::MakeTempDir("shots");
    vwk::FreshSettings(vwk::CopyFixture("three.txt", dir, "Three.txt"));
    e2e::WriteSetting("Options", "Autoterminate Pending Speech", "0");
    e2e::WriteSetting("Screenshot", "Hotkey Enabled", "1");  // Ctrl+F7
    e2e::WriteSetting("Screenshot", "Control", "1");
    e2e::WriteSetting("Screenshot", "Key", "118");
    e2e::WriteSetting("Screenshot", "Remove Border", "1");
    e2e::WriteSetting("Button Bar", "Visible", "-1");  // left open in the last run
    ShotsFolder shots;

    vwk::Running run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    HWND bar = e2e::WaitForWindow("", "Vowlark Button Bar (right click any button to configure)", vwk::kWait,
                                  run.app.pid());
    ASSERT_NE(bar, nullptr);

    e2e::PressKeys({VK_CONTROL}, VK_F7);
    // The file appears once complete (the atomic writer's rename), alone.
    auto done = [&] {
        const auto files = shots.Files();
        return files.size() == 1 && files[0].filename() == "VWKSS0000.bmp";
    };
    ASSERT_TRUE(e2e::WaitUntil(done, vwk::kWait));
    const std::filesystem::path file = shots.Files()[0];
    EXPECT_EQ(file.parent_path().parent_path().filename().string(), "Screenshots");
    bmpfile::LoadedBmp b(file.string());
    ASSERT_TRUE(b.ok());
    RECT cr;
    GetClientRect(run.game.window(), &cr);
    EXPECT_EQ(b.width(), cr.right);
    EXPECT_EQ(b.height(), cr.bottom);
    // Below the label (the date, top left), every square shows the pattern.
    int bad = 0, seen = 0;
    for (int y = 3 * standin::kCell + standin::kCell / 2; y < cr.bottom; y += standin::kCell)
        for (int x = standin::kCell / 2; x < cr.right; x += standin::kCell, ++seen)
            if (b.at(x, y) != standin::PatternAt(x, y)) ++bad;
    EXPECT_GT(seen, 20);
    EXPECT_EQ(bad, 0);

    run.game.Forget();
    HWND smiles = e2e::FindChild(bar, "Button", ": smiles");
    ASSERT_NE(smiles, nullptr);
    ASSERT_TRUE(e2e::Click(smiles));
    ASSERT_TRUE(run.game.WaitForChars(10, vwk::kWait));
    EXPECT_EQ(run.game.Typed(), ": smiles \r");

    EXPECT_TRUE(vwk::CloseVowlark(run.app, run.main));
}

}  // namespace
