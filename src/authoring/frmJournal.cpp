#include "authoring/frmJournal.h"

#include <vector>

#include "authoring/journal.h"
#include "base/text.h"
#include "model/modMain.h"
#include "model/modSpeech.h"
#include "model/my_scripts.h"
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
    mCloseWhenDone = false;
}

bool frmJournal::Importing() { return modSpeech::TypingSession::Holds(modSpeech::Work::Import); }

// Closing while the import runs stops it; the window goes once the loop has ended.
void frmJournal::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    if (!Importing()) return;
    mStopRequested = true;
    mCloseWhenDone = true;
    cancel = 1;
}

void frmJournal::UpdateOKButton() {
    OKButton.Enabled(!Importing() && !text::Trim(txtCharName.Text()).empty() &&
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

// The boxes and OK stay disabled while the loop runs.
void frmJournal::LockBoxes(bool on) {
    txtCharName.Enabled(!on);
    txtScriptName.Enabled(!on);
    UpdateOKButton();
}

void frmJournal::OKButton_Click() {
    // One import at a time.
    if (Importing()) return;
    auto& prompts = platform::Prompts();
    mStopRequested = false;
    CancelButton.Enabled(false);
    cmdStop.Visible(true);

    const std::string folder = myscripts::MyScriptsFolder();
    fsx::MakeDir(folder);  // before the journal is read, even when it cannot be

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
    const std::string cannotOpen = "Error opening script file " + path;
    const myscripts::NewScriptTexts texts{modMain::gAppTitle, path + " already exists. Do you want to overwrite it?",
                                          cannotOpen, cannotOpen};
    const myscripts::NewScriptTarget target = myscripts::PrepareNewScript(fileName, texts);
    if (target.status == myscripts::NewScriptTarget::Declined) return;
    if (target.status == myscripts::NewScriptTarget::Refused) {
        Unload();
        return;
    }

    std::vector<std::string> rows;
    journal::Counts counts;
    bool closing = false;  // the program, while the loop ran
    {
        const modSpeech::TypingGuard importing(modSpeech::Work::Import);
        LockBoxes(true);
        // Every progress point shows its count, but processes messages only when a
        // few milliseconds have passed since it last did: under Wine that costs far
        // more than the twenty rows themselves, and the window answers just as well.
        auto& clock = platform::Clock();
        const auto total = static_cast<std::int32_t>(lines.size());
        std::uint32_t lastPump = clock.TickCount() - kPumpEveryMs;
        counts = journal::Import(lines, character, mStopRequested, [&](std::int32_t read) {
            StatusBar.SimpleText(journal::ProgressText(read));
            if (read == total || clock.TickCount() - lastPump >= kPumpEveryMs) {
                lastPump = clock.TickCount();
                // The program closing stops the import as the Stop button does.
                if (!modSpeech::TypingSession::Pump()) mStopRequested = true;
            }
        }, rows);
        closing = modSpeech::TypingSession::Closing();
    }
    LockBoxes(false);

    // A stopped import keeps the rows it found, as a script of its own.
    if (!myscripts::WriteNewScript(target, rows, texts)) {
        Unload();
        return;
    }
    if (counts.stopped) {
        StatusBar.SimpleText("Aborted. Stop button pressed.");
        if (mCloseWhenDone || closing) Unload();
        return;
    }
    prompts.MsgBox(journal::DoneText(counts.rowsWritten, character, scriptName), platform::vbOKOnly,
                   modMain::gAppTitle);
    Unload();
}
