// Import of a 10 MB journal (one character's lines among many others') in the
// real window with the real message pump, timed against reading the same
// file's lines. Printed for people; the test checks that the import stays
// responsive and shows its progress, and that it stays within sane bounds.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/frmJournal.h"
#include "base/text.h"
#include "doubles/doubles.h"
#include "model/modMain.h"
#include "platform/forms/forms.h"
#include "platform/fs.h"
#include "platform/win32/services_win32.h"

namespace {

constexpr std::size_t kJournalBytes = 10u << 20;
constexpr int kRuns = 3;

std::string WriteJournal(const doubles::TempDir& dir, int& miraLines) {
    std::string s;
    s.reserve(kJournalBytes + 200);
    miraLines = 0;
    for (int i = 1; s.size() < kJournalBytes; ++i) {
        if (i % 4 == 0) {
            ++miraLines;
            s += i % 20 == 0 ? "Mira: *smiles at the couple*\r\n"
                             : "Mira: Friends, we are gathered here to witness a union, line " + std::to_string(i) +
                                   "\r\n";
        } else {
            s += "Guest" + std::to_string(i % 37) + ": congratulations to the happy couple! (" + std::to_string(i) +
                 ")\r\n";
        }
    }
    return dir.Write("journal.txt", s);
}

DWORD Median(std::vector<DWORD> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Timer ticks seen while the import runs: they only arrive when it processes messages.
struct Watch {
    DWORD last = 0, longestGap = 0;
    int ticks = 0;
    bool progressShown = false;
};
Watch* gWatch = nullptr;

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
    if (!gWatch) return;
    const DWORD now = GetTickCount();
    if (gWatch->last) gWatch->longestGap = std::max(gWatch->longestGap, now - gWatch->last);
    gWatch->last = now;
    ++gWatch->ticks;
    const std::string status = forms::Instance<frmJournal>().StatusBar.SimpleText();
    if (status.rfind("Parsing file (row # ", 0) == 0) gWatch->progressShown = true;
}

TEST(JournalTiming, TenMegabyteImportAgainstReadingItsLines) {
    doubles::TempDir app;
    std::filesystem::create_directories(std::filesystem::path(app.path()) / "wedscripts" / "My Scripts");
    int miraLines = 0;
    const std::string journal = WriteJournal(app, miraLines);

    // The real clock and pump; only the closing notice is answered by a double.
    const platform::Services before = platform::Current();
    platform::win32::InstallWin32Services(&forms::DoEvents);
    const platform::Services real = platform::Current();
    doubles::FakePrompts prompts;
    platform::Install({real.game, real.clock, real.settings, &prompts, real.shell});
    const std::string savedApp = modMain::gAppPath;
    modMain::gAppPath = app.path();

    std::vector<DWORD> reads, imports;
    Watch watch;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<std::string> lines;
        DWORD t0 = GetTickCount();
        ASSERT_TRUE(fsx::ReadTextLines(journal, lines));
        reads.push_back(GetTickCount() - t0);

        frmJournal& f = forms::Instance<frmJournal>();
        f.mJournalFile = journal;
        f.Show();
        f.txtCharName.Text("Mira");
        f.txtScriptName.Text("run" + std::to_string(run));
        watch = Watch{};
        gWatch = &watch;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &OnTick);
        t0 = GetTickCount();
        f.OKButton.Value(true);
        imports.push_back(GetTickCount() - t0);
        KillTimer(nullptr, timer);
        gWatch = nullptr;
        EXPECT_FALSE(f.Loaded());
        EXPECT_GT(watch.ticks, 0);
        EXPECT_TRUE(watch.progressShown);
        EXPECT_LT(watch.longestGap, 250u) << "the window did not answer for that long";
        std::printf("journal run %d: import %lu ms, reading the lines %lu ms, longest wait for messages %lu ms\n",
                    run, imports.back(), reads.back(), watch.longestGap);
    }
    std::string script;
    ASSERT_EQ(fsx::ReadTextFile(app.Path("wedscripts\\My Scripts\\run0.txt"), script), fsx::ReadStatus::Ok);
    EXPECT_EQ(static_cast<int>(text::CountChar(script, '\n')), miraLines);
    EXPECT_EQ(prompts.Messages().size(), static_cast<std::size_t>(kRuns));

    const DWORD read = std::max<DWORD>(Median(reads), 1), import = Median(imports);
    std::printf("journal: import %lu ms, reading the lines %lu ms, ratio %.2f (10 MB, %d of the character's lines, "
                "medians of %d)\n",
                import, read, static_cast<double>(import) / read, miraLines, kRuns);
    RecordProperty("import_ms", static_cast<int>(import));
    RecordProperty("read_ms", static_cast<int>(read));
    EXPECT_LT(import, 20 * read + 2000);

    modMain::gAppPath = savedApp;
    platform::Install(before);
}

}  // namespace
