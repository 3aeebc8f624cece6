// Screenshots of the in-process stand-in through the real main window: the
// saved BMP's size and pixels, the label's corners, the file names, the
// failures, the preview, and the GDI objects over many shots.
#include <windows.h>

#include <fstream>
#include <set>

#include "common/bmp_file.h"
#include "common/gdi_count.h"
#include "common/pattern.h"
#include "common/standin.h"
#include "common/window_order.h"
#include "platform/fs.h"
#include "tools/frmSSPreview.h"
#include "tools_shots/shots_harness.h"

namespace {

using shotstest::kYellow;
using shotstest::NoWaitClock;
using shotstest::ReadBytes;
using shotstest::Shots;

TEST_F(Shots, WholeWindowAndClientAreaAreSavedWithTheirSizesAndThePattern) {
    mwtest::RealInput real;
    standin::GameWindow game;
    OpenMain();
    SYSTEMTIME before;
    GetLocalTime(&before);
    RECT wr, cr;
    GetWindowRect(game.hwnd(), &wr);
    GetClientRect(game.hwnd(), &cr);

    Shoot();
    ASSERT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(fx.prompts.beeps, 1);
    EXPECT_EQ(tools::gLastShotFile, ShotPath("VWKSS0000.bmp"));
    {
        bmpfile::LoadedBmp b(ShotPath("VWKSS0000.bmp"));
        ASSERT_TRUE(b.ok());
        EXPECT_EQ(b.width(), wr.right - wr.left);
        EXPECT_EQ(b.height(), wr.bottom - wr.top);
        EXPECT_EQ(PatternMismatches(b, ClientOrigin(game.hwnd()), cr.right, cr.bottom), 0);
    }
    tools::gShotNoBorder = true;
    Shoot();
    EXPECT_EQ(fx.prompts.beeps, 2);
    {
        bmpfile::LoadedBmp b(ShotPath("VWKSS0001.bmp"));
        ASSERT_TRUE(b.ok());
        EXPECT_EQ(b.width(), cr.right);
        EXPECT_EQ(b.height(), cr.bottom);
        EXPECT_EQ(PatternMismatches(b, {0, 0}, cr.right, cr.bottom), 0);
    }
    // An ordinary 24-bit file, its size what the headers say.
    const std::string bytes = ReadBytes(ShotPath("VWKSS0001.bmp"));
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 54), shots::BmpHeaders(cr.right, cr.bottom, 24));
    EXPECT_EQ(bytes.size(), 54 + shots::BmpRowBytes(cr.right, 24) * static_cast<std::size_t>(cr.bottom));

    // One folder for the run, named by the time of its first command.
    SYSTEMTIME after;
    GetLocalTime(&after);
    std::set<std::string> stamps;
    for (const SYSTEMTIME& t : {before, after})
        stamps.insert(shots::RunStamp({t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond}));
    EXPECT_EQ(stamps.count(tools::gShotRunStamp), 1u) << tools::gShotRunStamp;
    EXPECT_EQ(fsx::ListDir(shots::ShotsFolder(app), "*", fsx::ListKind::FoldersAndHidden),
              std::vector<std::string>{tools::gShotRunStamp});
    EXPECT_EQ(fsx::ListDir(RunDir(), "*", fsx::ListKind::FilesAndHidden),
              (std::vector<std::string>{"VWKSS0000.bmp", "VWKSS0001.bmp"}));
}

// The label's yellow lies in its corner's box, aligned to its side; a corner
// outside 0 to 3 shows none. "&" is drawn as itself.
TEST_F(Shots, LabelGoesToEachCornerOfBothCaptures) {
    mwtest::RealInput real;
    standin::GameWindow game;
    OpenMain();
    main().txtGroom.Text("  Ann  ");
    main().txtBride.Text("Bob");
    tools::gShotLabel = true;
    tools::gShotDate = false;
    HDC dc = GetDC(game.hwnd());
    SIZE extent;
    const std::string text = "Ann and Bob";
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
    ReleaseDC(game.hwnd(), dc);

    for (bool client : {true, false}) {
        tools::gShotNoBorder = client;
        for (int corner : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(client ? "client " : "whole ") + std::to_string(corner));
            tools::gShotLabelPos = static_cast<std::int16_t>(corner);
            Shoot();
            bmpfile::LoadedBmp b(tools::gLastShotFile);
            ASSERT_TRUE(b.ok());
            const shots::LabelBox box = shots::LabelPlace(corner, b.width(), b.height(), extent.cy, client ? 0 : 20);
            const RECT y = b.Bounds(kYellow);
            ASSERT_LE(y.left, y.right) << "no label";
            EXPECT_GE(y.left, box.left);
            EXPECT_LT(y.right, box.right);
            EXPECT_GE(y.top, box.top);
            EXPECT_LT(y.bottom, box.bottom);
            // Trimmed names: the text starts at the left edge or ends at the right one.
            if (box.align == 0) EXPECT_LE(y.left, box.left + 3);
            else EXPECT_GE(y.right, box.right - 4);
            EXPECT_LT(y.right - y.left, extent.cx + 4);
        }
    }
    for (int corner : {-1, 4}) {
        tools::gShotLabelPos = static_cast<std::int16_t>(corner);
        Shoot();
        bmpfile::LoadedBmp b(tools::gLastShotFile);
        ASSERT_TRUE(b.ok());
        EXPECT_LT(b.Bounds(kYellow).right, 0) << corner;
    }

    // Eight ampersands stay eight: twice as wide as four.
    tools::gShotLabelPos = 0;
    tools::gShotNames = false;
    tools::gShotComment = true;
    auto width = [&](const char* comment) {
        tools::gShotCommentText = comment;
        Shoot();
        bmpfile::LoadedBmp b(tools::gLastShotFile);
        const RECT y = b.Bounds(kYellow);
        return y.right - y.left + 1;
    };
    const LONG four = width("&&&&"), eight = width("&&&&&&&&");
    EXPECT_GT(four, 8);
    EXPECT_GT(eight, four * 17 / 10);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(Shots, NumbersGoOnPastFilesThatExistAndTheBaseNameMustBeOneName) {
    mwtest::RealInput real;
    standin::GameWindow game;
    OpenMain();
    tools::gShotRunStamp = "2001-06-03 7-05-09 PM";
    ASSERT_TRUE(fsx::MakeDir(shots::ShotsFolder(app)));
    ASSERT_TRUE(fsx::MakeDir(RunDir()));
    std::ofstream(ShotPath("VWKSS0001.bmp"), std::ios::binary) << "keep";
    ASSERT_TRUE(fsx::MakeDir(ShotPath("VWKSS0002.bmp")));
    for (int i = 0; i < 3; ++i) Shoot();
    EXPECT_EQ(tools::gShotCounter, 5);
    EXPECT_EQ(ReadBytes(ShotPath("VWKSS0001.bmp")), "keep");
    EXPECT_TRUE(bmpfile::LoadedBmp(ShotPath("VWKSS0000.bmp")).ok());
    EXPECT_TRUE(bmpfile::LoadedBmp(ShotPath("VWKSS0003.bmp")).ok());
    EXPECT_TRUE(bmpfile::LoadedBmp(ShotPath("VWKSS0004.bmp")).ok());

    struct Case {
        const char* base;
        const char* file;
    };
    const Case cases[] = {{"Wedding & party", "Wedding & party0005.bmp"},
                          {"", "0006.bmp"},
                          {"..\\..\\escape", "VWKSS0007.bmp"},
                          {"C:\\Windows\\x", "VWKSS0008.bmp"},
                          {"NUL", "VWKSS0009.bmp"}};
    for (const Case& c : cases) {
        tools::gShotBaseName = c.base;
        Shoot();
        EXPECT_EQ(tools::gLastShotFile, ShotPath(c.file));
        EXPECT_TRUE(fsx::NormalFileExists(ShotPath(c.file))) << c.file;
    }
    EXPECT_EQ(fsx::ListDir(app, "*", fsx::ListKind::FoldersAndHidden), std::vector<std::string>{"Screenshots"});
    EXPECT_EQ(fx.prompts.beeps, 8);
}

// A game input whose window cannot be brought forward.
class RefusingGame : public doubles::FakeGame {
public:
    bool SetForeground(platform::WindowHandle) override { return false; }
};

TEST_F(Shots, FailuresAreReportedByNameAndNeverBeeped) {
    OpenMain();
    // No game window: a notice only with pop-up messages on; the stamp is set.
    fx.game.windows.clear();
    Shoot();
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(tools::gShotRunStamp.empty());
    const std::string stamp = tools::gShotRunStamp;
    main().MOptionsPopup.Checked(true);
    Shoot();
    ASSERT_EQ(fx.prompts.asked.size(), 1u);
    EXPECT_EQ(fx.prompts.asked[0].text, "Emberfell is not running!");
    EXPECT_EQ(fx.prompts.asked[0].style, platform::vbInformation);
    EXPECT_EQ(fx.prompts.asked[0].title, "Vowlark");
    EXPECT_EQ(tools::gShotCounter, 0);
    EXPECT_EQ(tools::gShotRunStamp, stamp);

    // Activation refused: nothing named or counted.
    RefusingGame refusing;
    refusing.windows["Emberfell"] = kGame;
    {
        const platform::Services saved = platform::Current();
        platform::Install({&refusing, saved.clock, saved.settings, saved.prompts, saved.shell});
        Shoot();
        platform::Install(saved);
    }
    ASSERT_EQ(fx.prompts.asked.size(), 2u);
    EXPECT_EQ(fx.prompts.asked[1].text, "Error: cannot activate EF window");
    EXPECT_EQ(fx.prompts.asked[1].style, platform::vbCritical);
    EXPECT_EQ(tools::gShotCounter, 0);
    EXPECT_EQ(tools::gLastShotFile, "");

    // A game "window" that is no window: the capture fails.
    fx.game.windows["Emberfell"] = kGame;
    Shoot();
    ASSERT_EQ(fx.prompts.asked.size(), 3u);
    EXPECT_EQ(fx.prompts.asked[2].text, "The screenshot could not be saved as " + ShotPath("VWKSS0000.bmp") +
                                            ": the game window could not be captured.");
    EXPECT_EQ(fx.prompts.asked[2].style, platform::vbCritical);
    EXPECT_EQ(tools::gShotCounter, 1);

    // The run folder's place is taken by a file.
    mwtest::RealInput real;
    standin::GameWindow game;
    tools::gShotRunStamp = "taken";
    ASSERT_TRUE(fsx::MakeDir(shots::ShotsFolder(app)));
    std::ofstream(RunDir(), std::ios::binary) << "x";
    Shoot();
    ASSERT_EQ(fx.prompts.asked.size(), 4u);
    EXPECT_EQ(fx.prompts.asked[3].text,
              "The screenshot could not be saved as " + ShotPath("VWKSS0001.bmp") + ": its folder cannot be made.");
    EXPECT_EQ(tools::gShotCounter, 2);

    // A path too long to be opened again: refused before anything is made.
    tools::gShotRunStamp = std::string(250 - shots::ShotsFolder(app).size() - 1, 's');
    Shoot();
    ASSERT_EQ(fx.prompts.asked.size(), 5u);
    EXPECT_EQ(fx.prompts.asked[4].text, "The screenshot could not be saved as " + ShotPath("VWKSS0002.bmp") + ".");
    EXPECT_FALSE(fsx::PathTaken(RunDir()));
    EXPECT_EQ(tools::gShotCounter, 3);
    EXPECT_EQ(fx.prompts.beeps, 0);
}

// Through the menu, the hotkey and a "{SS}" row; the game window is topmost
// and the main window not while it is copied; a request then is ignored.
TEST_F(Shots, ThreeRoadsTheWindowOrderAndNoSecondCaptureMeanwhile) {
    StoreHotkey("Screenshot", "Hotkey Enabled", true, false, false, 117);  // Ctrl+F6
    mwtest::RealInput real;
    NoWaitClock clock(platform::Clock());
    const platform::Services saved = platform::Current();
    platform::Install({saved.game, &clock, saved.settings, saved.prompts, saved.shell});
    standin::GameWindow game;
    Open({"Hello", "@{SS}", "Bye"});
    ASSERT_EQ(gWindowZOrder, -1);  // "Always On Top": the main window ends topmost
    windoworder::OwnedWindowsLent lent(main().Hwnd());

    bool sawOrder = false;
    clock.onDoEvents = [&] {
        if (Topmost(game.hwnd()) && !Topmost(main().Hwnd())) sawOrder = true;
        tools::TakeScreenshot();  // ignored: a capture runs
    };
    Shoot();
    EXPECT_TRUE(sawOrder);
    EXPECT_FALSE(Topmost(game.hwnd()));
    EXPECT_TRUE(Topmost(main().Hwnd()));
    // The order changed, the keyboard stays with the game.
    EXPECT_EQ(GetForegroundWindow(), game.hwnd());
    clock.onDoEvents = nullptr;
    EXPECT_EQ(tools::gShotCounter, 1);

    SendHotkey(Id(tools::HotkeyKind::Screenshot), 2, 117);
    EXPECT_EQ(tools::gShotCounter, 2);
    main().cmdSpeak.Value(true);  // "Hello", then the walk passes "{SS}"
    formtest::Pump();
    EXPECT_EQ(tools::gShotCounter, 3);
    platform::Install(saved);
    EXPECT_EQ(fsx::ListDir(RunDir(), "*.bmp", fsx::ListKind::NormalFiles),
              (std::vector<std::string>{"VWKSS0000.bmp", "VWKSS0001.bmp", "VWKSS0002.bmp"}));
    EXPECT_EQ(fx.prompts.beeps, 3);
}

// The preview shows the picture and the path before the file is written;
// every way of closing it lets the save go on, without a beep.
TEST_F(Shots, PreviewShowsThePictureAndPathBeforeTheFileIsWritten) {
    mwtest::RealInput real;
    standin::GameWindow game;
    OpenMain();
    tools::gShotPreview = true;
    tools::gShotNoBorder = true;
    RECT cr;
    GetClientRect(game.hwnd(), &cr);

    using Close = std::function<void(frmSSPreview&)>;
    auto click = [](HWND w) {
        SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    };
    const std::vector<std::pair<const char*, Close>> closers = {
        {"Close", [](frmSSPreview& p) { formtest::Click(p.OKButton); }},
        {"picture", [&](frmSSPreview& p) { click(p.picScreenShot.Hwnd()); }},
        {"path", [&](frmSSPreview& p) { click(p.lblComment.Hwnd()); }},
        {"form", [&](frmSSPreview& p) { click(p.Hwnd()); }},
        {"Esc", [](frmSSPreview& p) { formtest::Key(p.OKButton.Hwnd(), WM_KEYDOWN, VK_ESCAPE); }},
        {"Enter", [](frmSSPreview& p) { formtest::Key(p.OKButton.Hwnd(), WM_KEYDOWN, VK_RETURN); }},
    };
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        bool checked = false;
        formtest::ModalDriver<frmSSPreview> drive({[&](frmSSPreview& p) {
            checked = true;
            EXPECT_EQ(p.Caption(), "Vowlark Screenshot - Press Close or click anywhere in the window to exit");
            EXPECT_EQ(p.lblComment.Caption(), tools::gLastShotFile);
            EXPECT_FALSE(fsx::NormalFileExists(tools::gLastShotFile)) << "written before the preview closed";
            EXPECT_EQ(p.HelpContextID(), 9);
            // The picture box shows the capture at full size, with the design's margins.
            RECT pr;
            GetClientRect(p.picScreenShot.Hwnd(), &pr);
            EXPECT_GE(pr.right, cr.right);
            EXPECT_GE(pr.bottom, cr.bottom);
            HDC dc = GetDC(p.picScreenShot.Hwnd());
            const int x = standin::kCell / 2, y = standin::kCell * 3 / 2;
            EXPECT_EQ(GetPixel(dc, x, y), standin::PatternAt(x, y));
            ReleaseDC(p.picScreenShot.Hwnd(), dc);
            RECT fr, br;
            GetClientRect(p.Hwnd(), &fr);
            GetWindowRect(p.picScreenShot.Hwnd(), &br);
            const int px = static_cast<int>(120 / forms::TwipsPerPixelX());
            EXPECT_NEAR(fr.right - (br.right - br.left), 2 * px + 1, 2 + 135 / forms::TwipsPerPixelX() - px);
        },
                                                   close});
        Shoot();
        EXPECT_TRUE(checked);
        EXPECT_FALSE(drive.LeftOpen());
        EXPECT_FALSE(forms::Instance<frmSSPreview>().Loaded());
        bmpfile::LoadedBmp b(tools::gLastShotFile);
        EXPECT_TRUE(b.ok());
    }
    EXPECT_EQ(fx.prompts.beeps, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(Shots, AThousandShotsLeaveTheGdiObjectCountWhereItStarted) {
    mwtest::RealInput real;
    NoWaitClock clock(platform::Clock());
    const platform::Services saved = platform::Current();
    platform::Install({saved.game, &clock, saved.settings, saved.prompts, saved.shell});
    standin::GameWindow game("Emberfell", 120, 90);
    OpenMain();
    tools::gShotLabel = true;  // the label's path too
    Shoot();                   // the first one makes what lives for the run
    const DWORD start = gdicount::GdiObjects();
    ASSERT_GT(start, 0u);
    for (int i = 1; i < 1000; ++i) {
        Shoot();
        if (i % 100 == 0) {
            for (const std::string& f : fsx::ListDir(RunDir(), "*.bmp", fsx::ListKind::NormalFiles))
                fsx::RemoveFile(fsx::JoinPath(RunDir(), f));
        }
    }
    formtest::Pump();
    EXPECT_LE(gdicount::GdiObjects(), start);
    EXPECT_GE(gdicount::GdiObjects() + 1, start);
    EXPECT_EQ(tools::gShotCounter, 1000);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    platform::Install(saved);
}

}  // namespace
