#include "mainwindow/frmIndex.h"

#include "base/text.h"
#include "mainwindow/frmVowlark.h"
#include "mainwindow/globals.h"
#include "model/modMain.h"
#include "model/script.h"

namespace {
constexpr int kHelpContext = 3;
const forms::Font kRegular{};
}  // namespace

frmIndex::frmIndex()
    : Form({.name = "frmIndex",
            .caption = "Paragraph Index",
            .clientWidth = 3015,
            .clientHeight = 3375,
            .borderStyle = forms::BorderStyle::FixedSingle,
            .maxButton = false,
            .startUpPosition = forms::StartUpPosition::Manual,
            .helpContextID = kHelpContext}),
      lblIndex(this, {.name = "lblIndex", .left = 120, .top = 120, .width = 2775, .height = 255,
                      .caption = "&Paragraphs", .font = kRegular}),
      lstIndex(this, {.name = "lstIndex", .left = 120, .top = 360, .width = 2775, .height = 2400,
                      .font = kRegular}),
      cmdGoto(this, {.name = "cmdGoto", .left = 120, .top = 2880, .width = 1335, .height = 375,
                     .caption = "&Goto", .font = kRegular}),
      cdmHelp(this, {.name = "cdmHelp", .left = 1560, .top = 2880, .width = 1335, .height = 375,
                     .caption = "&Help", .font = kRegular}),
      MoveTimer(this, {.name = "MoveTimer", .interval = 500}) {
    cmdGoto.onClick = [this] { SelectIndex(); };
    lstIndex.onDblClick = [this] { SelectIndex(); };
    cdmHelp.onClick = [this] { forms::ShowHelp(*this); };
    MoveTimer.onTimer = [this] { MoveTimer_Timer(); };
}

void frmIndex::SelectIndex() {
    const int line = lstIndex.ListIndex();
    if (line < 0) return;
    const IndexEntry* entry = gIndexEntries.Find(line + 1);
    if (!entry || MainForm().RefuseScriptChange()) return;
    MainForm().lstDuzavuz.ListIndex(entry->ScriptPointer - 1);
}

void frmIndex::Form_QueryUnload(int& cancel, int unloadMode) {
    Hide();
    if (unloadMode == forms::vbFormControlMenu) {
        // The user closed it: stay loaded and hidden, list and place intact.
        cancel = 1;
        gIndexVisible = false;
    }
}

void frmIndex::MoveTimer_Timer() {
    if (!Visible() || WindowState() == forms::vbMinimized) return;
    gIndexLeft = text::ToInt16(Left());
    gIndexTop = text::ToInt16(Top());
}
