#include "tools/frmEFBook.h"

#include <windows.h>

#include "mainwindow/frmVowlark.h"
#include "mainwindow/typing_report.h"
#include "model/modMain.h"
#include "model/modSpeech.h"
#include "platform/fs.h"
#include "tools/book_rules.h"

namespace {

const char kFilter[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
const char kNoText[] = "No text selected";
const char kNotRunning[] = "Emberfell is not running!";
const char kInterrupted[] = "Interrupted by user.";
const char kStop[] = "&Stop";
const char kClose[] = "&Close";

int Message(const std::string& text, unsigned style) {
    return platform::Prompts().MsgBox(text, style, modMain::gAppTitle);
}

}  // namespace

frmEFBook::frmEFBook()
    : Form({.name = "frmEFBook",
            .caption = "EFBook",
            .clientWidth = 10890,
            .clientHeight = 2385,
            .borderStyle = forms::BorderStyle::FixedSingle,
            .minButton = false,
            .maxButton = false,
            .helpContextID = 7}) {
    lstBook.onClick = [this] { lstBook_Click(); };
    cmdQuit.onClick = [this] { cmdQuit_Click(); };
    cmdAll.onClick = [this] { cmdAll_Click(); };
    cmdNone.onClick = [this] { cmdNone_Click(); };
    cmdSelect.onClick = [this] { cmdSelect_Click(); };
    cmdCurrent.onClick = [this] { cmdCurrent_Click(); };
    cmdWrite.onClick = [this] { cmdWrite_Click(); };
    cmdRow.onClick = [this] { cmdRow_Click(); };
    cmdExport.onClick = [this] { cmdExport_Click(); };
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
}

bool frmEFBook::Writing() const { return mWriting; }

void frmEFBook::Form_Load() {
    mBookText.clear();
    mBookRows = 0;
    mBookChars = 0;
    forms::RestorePosition(*this, modMain::gAppName, "EFBook");
    UpdateCaption();
}

void frmEFBook::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    if (Writing()) cancel = 1;
}

void frmEFBook::Form_Unload(int& /*cancel*/) { forms::StorePosition(*this, modMain::gAppName, "EFBook"); }

void frmEFBook::UpdateCaption() {
    std::int64_t rows = 0, chars = 0;
    for (int i = 0; i < lstBook.ListCount() && i < static_cast<int>(mBookText.size()); ++i) {
        if (!lstBook.Selected(i)) continue;
        ++rows;
        chars += bookrules::RowChars(mBookText[static_cast<std::size_t>(i)]);
    }
    Caption(bookrules::Caption(rows, mBookRows, chars, mBookChars));
}

void frmEFBook::UpdateButtons() {
    const bool idle = !Writing();
    for (forms::CommandButton* b : {&cmdAll, &cmdNone, &cmdSelect, &cmdCurrent, &cmdWrite, &cmdRow, &cmdExport,
                                    &cdmHelp})
        b->Enabled(idle);
    if (idle) {
        cmdWrite.Enabled(lstBook.ListCount() > 0);
        cmdRow.Enabled(lstBook.ListCount() > 0);
    }
}

void frmEFBook::LoadRows(std::vector<std::string> rows) {
    mBookRows = 0;
    mBookChars = 0;
    mBookText = std::move(rows);
    {
        lstBook.Clear();
        auto fill = lstBook.BeginFill(static_cast<int>(mBookText.size()));
        for (const std::string& r : mBookText) {
            fill.Add(r);
            mBookChars += bookrules::RowChars(r);
        }
        fill.Mark(0, lstBook.ListCount() - 1, true);
    }
    lstBook.ListIndex(-1);
    mBookRows = static_cast<std::int32_t>(mBookText.size());
    UpdateButtons();
    UpdateCaption();
}

void frmEFBook::MarkAll(bool on) {
    if (lstBook.ListCount() > 0) lstBook.BeginFill().Mark(0, lstBook.ListCount() - 1, on);
}

void frmEFBook::cmdCurrent_Click() {
    const forms::ListBox& script = MainForm().lstDuzavuz;
    int n = script.ListCount();
    if (n > bookrules::kMaxRows) {
        Message("Script too long, size will be truncated.", platform::vbCritical);
        n = bookrules::kMaxRows;
    }
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) rows.push_back(script.List(i));
    LoadRows(std::move(rows));
}

void frmEFBook::cmdSelect_Click() {
    platform::FileDialogArgs args;
    args.title = "Please select the text file you wish to write";
    args.filter = kFilter;
    const auto path = platform::Prompts().FileOpen(args);
    if (!path) return;
    std::vector<std::string> lines;
    // A file that cannot be read leaves the loaded text as it was.
    if (!fsx::ReadTextLines(*path, lines)) {
        Message("Error, can't open input file " + *path, platform::vbCritical);
        return;
    }
    if (lines.size() > static_cast<std::size_t>(bookrules::kMaxRows)) lines.resize(bookrules::kMaxRows);
    LoadRows(std::move(lines));
}

void frmEFBook::cmdAll_Click() {
    mBookRows = 0;
    MarkAll(true);
    lstBook.ListIndex(-1);
    mBookRows = lstBook.ListCount();
    UpdateCaption();
}

void frmEFBook::cmdNone_Click() {
    mBookRows = 0;
    MarkAll(false);
    mBookRows = lstBook.ListCount();
    UpdateCaption();
}

void frmEFBook::lstBook_Click() {
    if (mBookRows != 0) UpdateCaption();
}

bool frmEFBook::ReadyToType(const modSpeech::TypingGuard& guard) {
    if (!modSpeech::FindGameWindow()) {
        Message(kNotRunning, platform::vbCritical);
        return false;
    }
    if (!guard.Acquired()) {
        platform::Prompts().Beep();
        return false;
    }
    return true;
}

void frmEFBook::BeginWrite() {
    modSpeech::gStopTyping = false;
    mWriting = true;
    cmdQuit.Caption(kStop);
    UpdateButtons();
}

void frmEFBook::EndWrite() {
    mWriting = false;
    cmdQuit.Caption(kClose);
    UpdateButtons();
}

bool frmEFBook::Interrupted() { return modSpeech::gStopTyping || modSpeech::TypingSession::Closing(); }

void frmEFBook::cmdWrite_Click() {
    if (lstBook.ListCount() == 0) {
        Message(kNoText, platform::vbCritical);
        return;
    }
    // Held for the whole write: no other sender between its rows.
    const modSpeech::TypingGuard guard;
    if (!ReadyToType(guard)) return;
    BeginWrite();
    const bool erase = chkDelete.Value() == forms::vbChecked;
    const char* question =
        erase ? "Please place your cursor in EF at the end of the book you want to write. The current contents of "
                "the book will be deleted. Please note that when the book is almost blank it may take several "
                "seconds since the contents are deleted to the moment the new text is written."
              : "Please place your cursor in EF at the insertion point in the book you want to write.";
    if (Message(question, platform::vbOKCancel) == platform::vbCancel) {
        EndWrite();
        return;
    }
    if (erase) mainwindow::ReportSend(modSpeech::EraseInGame(&guard));
    const int first = lstBook.ListIndex() >= 0 ? lstBook.ListIndex() + 1 : 1;
    // Stopped while erasing: not a character more.
    for (int row = first; row <= mBookRows && !Interrupted(); ++row) {
        if (lstBook.Selected(row - 1)) {
            mainwindow::ReportSend(modSpeech::TypeInGame(mBookText[static_cast<std::size_t>(row - 1)], &guard));
            platform::Clock().Sleep(250);
        }
    }
    EndWrite();
    // The program is closing: it says nothing more.
    if (modSpeech::TypingSession::Closing()) return;
    if (modSpeech::gStopTyping)
        Message(kInterrupted, platform::vbInformation);
    else
        Message("Completed.", platform::vbOKOnly);
}

void frmEFBook::cmdRow_Click() {
    if (lstBook.ListCount() == 0) {
        Message(kNoText, platform::vbCritical);
        return;
    }
    const int line = lstBook.ListIndex() >= 0 ? lstBook.ListIndex() : 0;
    const modSpeech::TypingGuard guard;
    if (lstBook.Selected(line) && !ReadyToType(guard)) return;
    BeginWrite();
    if (lstBook.Selected(line))
        mainwindow::ReportSend(modSpeech::TypeInGame(mBookText[static_cast<std::size_t>(line)], &guard));
    lstBook.ListIndex((line + 1) % lstBook.ListCount());
    EndWrite();
    if (modSpeech::gStopTyping && !modSpeech::TypingSession::Closing()) Message(kInterrupted, platform::vbInformation);
}

void frmEFBook::cmdQuit_Click() {
    if (Writing())
        modSpeech::gStopTyping = true;
    else
        Unload();
}

void frmEFBook::cmdExport_Click() {
    platform::FileDialogArgs args;
    args.title = "Please select the file you wish to save your text to";
    args.filter = kFilter;
    args.fileName = "Untitled.txt";
    args.flags = 0x200002;  // ask before overwriting; long file names
    const auto path = platform::Prompts().FileSave(args);
    if (!path) return;
    std::vector<bool> marked;
    for (int i = 0; i < static_cast<int>(mBookText.size()); ++i) marked.push_back(lstBook.Selected(i));
    const bookrules::Export e = bookrules::ExportRows(mBookText, marked);
    if (!fsx::WriteLinesAtomic(*path, e.lines)) {
        Message("Error, can't open output file", platform::vbCritical);
        return;
    }
    if (e.leftOut)
        Message("Warning: as some sentences in your test were not selected, only part of the contents has been "
                "exported to the output file. If you wish to export all of your text, please make sure that all "
                "sentences are selected first.",
                platform::vbInformation);
}

void frmEFBook::cdmHelp_Click() {
    forms::ShowHelp(*this);
}

platform::WindowHandle ShowBookWriter(platform::WindowHandle owner) {
    frmEFBook& book = forms::Instance<frmEFBook>();
    book.Show(forms::vbModeless, reinterpret_cast<HWND>(owner));
    return reinterpret_cast<platform::WindowHandle>(book.Hwnd());
}
