#include "authoring/frmJournal.h"

#include <vector>

#include "authoring/journal.h"
#include "base/text.h"
#include "mainwindow/saveas.h"
#include "model/modMain.h"
#include "platform/fs.h"
#include "platform/seam.h"

namespace {
constexpr std::uint32_t kPumpEveryMs = 10;
}  // namespace

frmJournal::frmJournal()
    : Form({.name = "frmJournal",
            .width = 6030,
            // Tall enough that the status bar leaves the Help button whole.
            .height = 2790,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .helpContextID = 5}) {
    txtCharName.onChange = [this] { UpdateOKButton(); };
    txtScriptName.onChange = [this] { UpdateOKButton(); };
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
    CancelButton.onClick = [this] { CancelButton_Click(); };
    cmdStop.onClick = [this] { cmdStop_Click(); };
    OKButton.onClick = [this] { OKButton_Click(); };
}

void frmJournal::Form_Load() {
    Caption("Import EF Journal (" + mJournalFile + ")");
    StatusBar.SimpleText("Please type the character name exactly as it appears in the EF journal");
    mStopRequested = false;
    mImporting = false;
    mCloseWhenDone = false;
}

// Closing while the import runs stops it; the window goes once the loop has ended.
void frmJournal::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    if (!mImporting) return;
    mStopRequested = true;
    mCloseWhenDone = true;
    cancel = 1;
}

void frmJournal::UpdateOKButton() {
    OKButton.Enabled(!mImporting && !text::Trim(txtCharName.Text()).empty() &&
                     !text::Trim(txtScriptName.Text()).empty());
}

void frmJournal::cdmHelp_Click() {
    forms::ShowHelp(*this);
}

void frmJournal::CancelButton_Click() { Unload(); }

void frmJournal::cmdStop_Click() {
    mStopRequested = true;
    cmdStop.Visible(false);
    CancelButton.Enabled(true);
}

// One import at a time: the boxes and OK stay disabled while the loop runs.
void frmJournal::Importing(bool on) {
    mImporting = on;
    txtCharName.Enabled(!on);
    txtScriptName.Enabled(!on);
    UpdateOKButton();
}

void frmJournal::OKButton_Click() {
    if (mImporting) return;
    auto& prompts = platform::Prompts();
    mStopRequested = false;
    CancelButton.Enabled(false);
    cmdStop.Visible(true);

    const std::string folder = modSaveAs::MyScriptsFolder();
    fsx::MakeDir(folder);  // usually there already; a real failure shows when writing

    std::vector<std::string> lines;
    if (!fsx::ReadTextLines(mJournalFile, lines)) {
        prompts.MsgBox("Error opening input file " + mJournalFile, platform::vbCritical, modMain::gAppTitle);
        Unload();
        return;
    }

    const std::string character = text::Trim(txtCharName.Text());
    const std::string scriptName = text::Trim(txtScriptName.Text());
    const std::string fileName = scriptName + ".txt";
    const std::string path = fsx::JoinPath(folder, fileName);
    const auto cannotOpen = [&] {
        prompts.MsgBox("Error opening script file " + path, platform::vbCritical, modMain::gAppTitle);
        Unload();
    };
    if (!fsx::IsPlainFileName(fileName)) return cannotOpen();
    const std::string existing = fsx::FindCaseInsensitive(folder, fileName);
    if (!existing.empty()) {
        // A folder, or a hidden or system file, is nothing to overwrite.
        if (!fsx::NormalFileExists(existing)) return cannotOpen();
        if (prompts.MsgBox(path + " already exists. Do you want to overwrite it?", platform::vbYesNo,
                           modMain::gAppTitle) != platform::vbYes)
            return;
    }

    std::vector<std::string> rows;
    Importing(true);
    // Every progress point shows its count, but processes messages only when a
    // few milliseconds have passed since it last did: under Wine that costs far
    // more than the twenty rows themselves, and the window answers just as well.
    auto& clock = platform::Clock();
    const auto total = static_cast<std::int32_t>(lines.size());
    std::uint32_t lastPump = clock.TickCount() - kPumpEveryMs;
    const journal::Counts counts = journal::Import(lines, character, mStopRequested, [&](std::int32_t read) {
        StatusBar.SimpleText(journal::ProgressText(read));
        if (read == total || clock.TickCount() - lastPump >= kPumpEveryMs) {
            lastPump = clock.TickCount();
            clock.DoEvents();
        }
    }, rows);
    Importing(false);

    // A stopped import keeps the rows it found, as a script of its own.
    if (!fsx::WriteLinesAtomic(existing.empty() ? path : existing, rows)) return cannotOpen();
    if (counts.stopped) {
        StatusBar.SimpleText("Aborted. Stop button pressed.");
        if (mCloseWhenDone) Unload();
        return;
    }
    prompts.MsgBox(journal::DoneText(counts.rowsWritten, character, scriptName), platform::vbOKOnly,
                   modMain::gAppTitle);
    Unload();
}
