#include "tools/frmEdit.h"

#include <windows.h>

#include <string>

#include "mainwindow/frmVowlark.h"
#include "mainwindow/globals.h"
#include "mainwindow/speech_rules.h"
#include "mainwindow/typing_report.h"
#include "model/modMain.h"
#include "model/modSpeech.h"
#include "base/text.h"
#include "tools/hotkey_settings.h"
#include "tools/modEdit.h"

namespace {

constexpr int kVkPageUp = 33, kVkUp = 38, kVkPageDown = 34, kVkDown = 40;

// A chat line: the leading Enter (a "/" command, or autotermination on) with
// a plain 300 ms pause, the characters, then Enter.
void TypeChatLine(const std::string& line) {
    modSpeech::SendOptions o;
    o.leadingEnter = speechrules::NeedsLeadingEnter(line, MainForm().MOptionsAuto.Checked());
    o.leadInMs = 300;
    mainwindow::ReportSend(modSpeech::SendLine(line, o));
}

}  // namespace

frmEdit::frmEdit()
    : Form({.name = "frmEdit",
            .caption = "Vowlark Edit Box (use up/down to browse, Esc to clear and quit)",
            .clientWidth = 6135,
            .clientHeight = 285,
            .borderStyle = forms::BorderStyle::FixedToolWindow,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .helpContextID = 102}) {
    txtEdit.onKeyDown = [this](int& keyCode, int shift) { txtEdit_KeyDown(keyCode, shift); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    tmrMove.onTimer = [this] { tmrMove_Timer(); };
}

void frmEdit::Form_Load() {
    modEdit::gEditHistoryPos = modEdit::gEditHistoryNext;
    mLastGameLeft = -1;
    mLastGameBottom = -1;
    txtEdit.Text("");
    tmrMove.Enabled(true);
    if (tools::gEditSticky && GlueToGame(true)) return;
    forms::RestorePosition(*this, modMain::gAppName, "Edit Box");
}

void frmEdit::Form_Activate() { txtEdit.SetFocus(); }

void frmEdit::Form_Unload(int& /*cancel*/) { forms::StorePosition(*this, modMain::gAppName, "Edit Box"); }

bool frmEdit::GlueToGame(bool force) {
    const HWND game = reinterpret_cast<HWND>(modSpeech::FindGameWindow());
    RECT r;
    if (!game || !GetWindowRect(game, &r)) return false;
    if (!force && r.left == mLastGameLeft && r.bottom == mLastGameBottom) return true;
    mLastGameLeft = r.left;
    mLastGameBottom = r.bottom;
    Move(r.left * forms::TwipsPerPixelX(), r.bottom * forms::TwipsPerPixelY());
    return true;
}

void frmEdit::tmrMove_Timer() {
    if (tools::gEditSticky) GlueToGame(false);
}

void frmEdit::txtEdit_KeyDown(int& keyCode, int shift) {
    if (shift != 0 || !modEdit::HistoryStarted()) return;
    bool older;
    if (keyCode == kVkUp || keyCode == kVkPageUp)
        older = true;
    else if (keyCode == kVkDown || keyCode == kVkPageDown)
        older = false;
    else
        return;
    keyCode = 0;
    if (const auto text = modEdit::BrowseHistory(older)) {
        txtEdit.Text(*text);
        txtEdit.SelStart(static_cast<int>(text->size()));
    }
}

void frmEdit::cmdOK_Click() {
    const std::string line = txtEdit.Text();
    if (text::Trim(line).empty()) return;
    // Another sender is typing: the line stays in the box for a second try.
    if (modSpeech::TypingGuard::Busy()) {
        platform::Prompts().Beep();
        return;
    }
    modEdit::AddToHistory(line);
    txtEdit.Text("");
    TypeChatLine(line);
}

void frmEdit::cmdCancel_Click() {
    if (!text::Trim(txtEdit.Text()).empty()) {
        txtEdit.Text("");
        txtEdit.SetFocus();
        return;
    }
    Unload();
}

void ShowEditBox(platform::WindowHandle owner) {
    frmEdit& box = forms::Instance<frmEdit>();
    box.Show(forms::vbModeless, reinterpret_cast<HWND>(owner));
    box.TopMost(MainOnTop());
}

void UnloadEditBox() {
    frmEdit& box = forms::Instance<frmEdit>();
    if (box.Loaded()) box.Unload();
}
