// What a screenshot of a 1280 x 1024 window costs beyond its fixed waits:
// TakeScreenshot (find, activate, name, the window order, copy, label, save)
// against a bare BitBlt of the same window and the same BMP written with
// plain file calls, in one run.
#include <algorithm>
#include <cstdio>

#include "common/e2e.h"
#include "common/standin.h"
#include "tools_shots/shots_harness.h"

namespace {

using e2e::NowMs;

// The whole window copied and written as a 24-bit BMP, nothing else; with
// `atomic` through the program's writer (a temporary file flushed to disk,
// then renamed), otherwise with one plain write.
bool BareShot(HWND w, const std::string& path, bool atomic) {
    RECT r;
    GetWindowRect(w, &r);
    const int cx = r.right - r.left, cy = r.bottom - r.top;
    HDC src = GetWindowDC(w);
    HDC mem = CreateCompatibleDC(src);
    HBITMAP bmp = CreateCompatibleBitmap(src, cx, cy);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, cx, cy, src, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    std::string data = shots::BmpHeaders(cx, cy, 24);
    data.resize(54 + shots::BmpRowBytes(cx, 24) * static_cast<std::size_t>(cy));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const int rows = GetDIBits(mem, bmp, 0, static_cast<UINT>(cy), data.data() + 54, &info, DIB_RGB_COLORS);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(w, src);
    if (atomic) return rows == cy && fsx::WriteFileAtomic(path, data);
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok = f != INVALID_HANDLE_VALUE && WriteFile(f, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    return rows == cy && ok && written == data.size();
}

using ShotsBench = shotstest::Shots;

TEST_F(ShotsBench, OneLabelledShotOfA1280By1024WindowAgainstABareCopyAndWrite) {
    mwtest::RealInput real;
    shotstest::NoWaitClock clock(platform::Clock());
    const platform::Services saved = platform::Current();
    platform::Install({saved.game, &clock, saved.settings, saved.prompts, saved.shell});
    standin::GameWindow game("Emberfell", 1280, 1024);
    OpenMain();
    main().txtGroom.Text("Ann");
    main().txtBride.Text("Bob");
    tools::gShotLabel = true;
    ASSERT_TRUE(fsx::MakeDir(shots::ShotsFolder(app)));
    const std::string bare = fsx::JoinPath(shots::ShotsFolder(app), "bare.bmp");

    const int rounds = 7;
    double shotMs = 1e9, bareMs = 1e9, atomicMs = 1e9;
    for (int r = 0; r < rounds; ++r) {
        double t0 = NowMs();
        Shoot();
        shotMs = std::min(shotMs, NowMs() - t0);
        ASSERT_TRUE(fsx::NormalFileExists(tools::gLastShotFile));
        fsx::RemoveFile(tools::gLastShotFile);
        formtest::Pump();

        t0 = NowMs();
        ASSERT_TRUE(BareShot(game.hwnd(), bare, false));
        bareMs = std::min(bareMs, NowMs() - t0);
        fsx::RemoveFile(bare);
        formtest::Pump();

        t0 = NowMs();
        ASSERT_TRUE(BareShot(game.hwnd(), bare, true));
        atomicMs = std::min(atomicMs, NowMs() - t0);
        fsx::RemoveFile(bare);
        formtest::Pump();
    }
    platform::Install(saved);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const double ratio = shotMs / bareMs;
    // The rest of the difference is the window order around the copy and the
    // activation, which the capture needs.
    std::printf("screenshot of 1280 x 1024: %.2f ms; bare copy and write: %.2f ms (%.2f ms through the atomic "
                "writer); ratio %.2f\n",
                shotMs, bareMs, atomicMs, ratio);
    RecordProperty("shot_ms", std::to_string(shotMs));
    RecordProperty("bare_ms", std::to_string(bareMs));
    RecordProperty("atomic_ms", std::to_string(atomicMs));
    RecordProperty("ratio", std::to_string(ratio));
    // Loose bound: a slow machine must not fail the suite, a fault (a wait
    // left in, a second copy) must.
    EXPECT_LT(ratio, 5.0);
}

}  // namespace
