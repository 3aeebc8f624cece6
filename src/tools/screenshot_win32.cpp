#include "tools/screenshot.h"

#include <windows.h>

#include "base/text.h"
#include "mainwindow/frmVowlark.h"
#include "model/modMain.h"
#include "model/modSpeech.h"
#include "platform/fs.h"
#include "platform/seam.h"
#include "tools/frmSSPreview.h"
#include "tools/hotkey_settings.h"
#include "tools/modGDI.h"
#include "tools/shots.h"

namespace tools {

namespace {

shots::LocalTime Now() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond};
}

std::string LocaleText(LCTYPE what) {
    char buf[96] = {};
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, what, buf, sizeof buf) > 0 ? buf : "";
}

// The weekday and month names and the time separator of the user's settings;
// the English ones where the system gives none.
shots::DateNames RegionalNames() {
    shots::DateNames n;
    // LOCALE_SDAYNAME1 is Monday.
    for (int d = 0; d < 7; ++d)
        if (std::string s = LocaleText(LOCALE_SDAYNAME1 + static_cast<LCTYPE>((d + 6) % 7)); !s.empty())
            n.days[static_cast<std::size_t>(d)] = s;
    for (int m = 0; m < 12; ++m)
        if (std::string s = LocaleText(LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(m)); !s.empty())
            n.months[static_cast<std::size_t>(m)] = s;
    if (std::string s = LocaleText(LOCALE_STIME); !s.empty()) n.timeSeparator = s;
    return n;
}

modGDI::Label CaptionLabel() {
    frmVowlark& main = MainForm();
    shots::LabelParts parts;
    parts.names = gShotNames;
    parts.date = gShotDate;
    parts.comment = gShotComment;
    if (gShotNames) {
        parts.groom = text::Trim(main.txtGroom.Text());
        parts.bride = text::Trim(main.txtBride.Text());
    }
    if (gShotDate) parts.dateText = shots::LabelDate(Now(), RegionalNames());
    parts.commentText = gShotCommentText;
    return {gShotLabel, shots::LabelText(parts), gShotLabelPos, static_cast<COLORREF>(gShotTextColor)};
}

void Fail(const std::string& why) { platform::Prompts().MsgBox(why, platform::vbCritical, modMain::gAppTitle); }

void ShowPreview(const modGDI::ShotPicture& shot) {
    forms::Instance<frmSSPreview>().ShowShot(shot.image, gLastShotFile);
}

}  // namespace

void ResetScreenshotRun() {
    gShotCounter = 0;
    gShotRunStamp.clear();
}

void TakeScreenshot() {
    // The waits below process messages: a second request could arrive there.
    const modSpeech::TypingGuard capturing(modSpeech::Work::Capture);
    if (!capturing.Acquired()) return;

    if (gShotRunStamp.empty()) gShotRunStamp = shots::RunStamp(Now());
    const platform::WindowHandle game = modSpeech::FindGameWindow();
    auto& prompts = platform::Prompts();
    if (!game) {
        if (MainForm().MOptionsPopup.Checked())
            prompts.MsgBox("Emberfell is not running!", platform::vbInformation, modMain::gAppTitle);
        return;
    }
    if (!platform::Game().SetForeground(game)) {
        Fail("Error: cannot activate EF window");
        return;
    }
    // The program closing ends the capture here, and nothing is saved.
    if (!modSpeech::TypingSession::Pump()) return;
    platform::Clock().Sleep(100);

    const std::string folder = shots::RunFolder(modMain::gAppPath, gShotRunStamp);
    const std::string file = shots::NextFreeFile(folder, shots::BaseNameToUse(gShotBaseName), gShotCounter,
                                                 fsx::PathTaken);
    gLastShotFile = file;
    // Refused before anything is captured or made: a path that long could not be opened again.
    if (fsx::CheckTarget(file) != fsx::Target::Ok) {
        Fail("The screenshot could not be saved as " + file + ".");
        return;
    }
    // Only these two are made: the program's own folder must be there.
    if (!fsx::MakeDir(shots::ShotsFolder(modMain::gAppPath)) || !fsx::MakeDir(folder)) {
        Fail("The screenshot could not be saved as " + file + ": its folder cannot be made.");
        return;
    }

    const HWND main = MainForm().Hwnd();
    modGDI::ShotPicture shot = modGDI::CaptureWindowShot(reinterpret_cast<HWND>(game), main, gShotNoBorder,
                                                         CaptionLabel(), gShotPreview ? ShowPreview : nullptr);
    if (modSpeech::TypingSession::Closing()) return;
    if (shot.Empty()) {
        Fail("The screenshot could not be saved as " + file + ": the game window could not be captured.");
        return;
    }
    if (!modGDI::SaveBmp(shot, file)) {
        Fail("The screenshot could not be saved as " + file + ".");
        return;
    }
    // The beep says the file is there.
    if (!gShotPreview) prompts.Beep();
}

}  // namespace tools
