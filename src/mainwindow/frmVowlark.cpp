#include "mainwindow/frmVowlark.h"

#include <string>

#include "base/text.h"
#include "mainwindow/frmIndex.h"
#include "mainwindow/frmPopup.h"
#include "mainwindow/globals.h"
#include "mainwindow/integration.h"
#include "mainwindow/options_settings.h"
#include "mainwindow/patch_swap.h"
#include "mainwindow/saveas.h"
#include "mainwindow/script_open.h"
#include "mainwindow/speech_rules.h"
#include "mainwindow/tiny_layout.h"
#include "mainwindow/typing_report.h"
#include "mainwindow/unattended.h"
#include "model/modMain.h"
#include "model/modScript.h"
#include "model/modSpeech.h"
#include "model/script.h"
#include "platform/seam.h"

using mainwindow::CallHook;
using mainwindow::gHooks;

namespace {

const forms::Font kRegular{};
const forms::Font kBold{.bold = true};
constexpr forms::Colour kDarkBlue = 0x800000;
constexpr forms::Colour kLockedYellow = 65535;
constexpr forms::Colour kWhite = 16777215;
constexpr int kHelpContext = 3;
constexpr int kNavigateLimit = 100;

const char kCantSpeakTitle[] = "Can't speak, EF is not running :)";
const char kEndOfScript[] = "End of script, clicking on Speak again will start over.";
const char kRestoreQuestion[] = "Do you really want to restore selected rows to the default configuration?";
const char kLoadFirst[] = "Please load a script file first.";

// A tool window shown through a hook takes the main window's order.
void GiveOrder(platform::WindowHandle w) { forms::TopMost(reinterpret_cast<HWND>(w), MainOnTop()); }

std::string Option(const std::string& section, const std::string& key, const std::string& def) {
    return platform::Settings().GetSetting(modMain::gAppName, section, key, def);
}

const DuzavuzRow* RowAt(int rowNumber) { return gScript.Rows.Find(rowNumber); }

}  // namespace

frmVowlark& MainForm() { return forms::Instance<frmVowlark>(); }

// ---------------------------------------------------------------------------
// The walk sees the list through this.

class MainWalkHost : public speechrules::WalkHost {
public:
    explicit MainWalkHost(frmVowlark& f) : f_(f) {}
    int LineCount() override { return f_.lstDuzavuz.ListCount(); }
    speechrules::WalkLine Line(int i) override {
        speechrules::WalkLine l;
        if (const DuzavuzRow* r = RowAt(i + 1)) {
            l.isComment = r->IsComment;
            l.wtext = r->WText;
        }
        l.selected = f_.lstDuzavuz.Selected(i);
        return l;
    }
    bool PopupMessages() override { return f_.MOptionsPopup.Checked(); }
    bool SkipParty() override { return f_.MOptionsVevezizav.Checked(); }
    bool SkipEmote() override { return f_.MOptionsEmote.Checked(); }
    void ShowMessage(const std::string& t) override { f_.ShowPopup(t); }
    void RunCommand(int i) override { f_.RunCommandRow(i); }

private:
    frmVowlark& f_;
};

// ---------------------------------------------------------------------------
// Design.

frmVowlark::frmVowlark()
    : Form({.name = "frmVowlark",
            .caption = "Vowlark",
            .clientWidth = 8160,
            .clientHeight = 3225,
            .borderStyle = forms::BorderStyle::FixedSingle,
            .maxButton = false,
            .startUpPosition = forms::StartUpPosition::Manual,
            .helpContextID = kHelpContext,
            .font = kBold}),
      lblGroom(this, {.name = "lblGroom", .left = 120, .top = 120, .width = 975, .height = 255,
                      .caption = "&Groom Name", .wordWrap = false, .font = kRegular}),
      txtGroom(this, {.name = "txtGroom", .left = 120, .top = 360, .width = 2775, .height = 285,
                      .toolTip = "Enter here the groom name. Script will change as soon as the text box loses focus",
                      .font = kRegular}),
      Label2(this, {.name = "Label2", .left = 120, .top = 720, .width = 975, .height = 255,
                    .caption = "&Bride Name", .wordWrap = false, .font = kRegular}),
      txtBride(this, {.name = "txtBride", .left = 120, .top = 960, .width = 2775, .height = 285,
                      .toolTip = "Enter here the bridename. Script will change as soon as the text box loses focus",
                      .font = kRegular}),
      Label3(this, {.name = "Label3", .left = 120, .top = 1320, .width = 1695, .height = 255,
                    .caption = "S&cript File", .wordWrap = false, .font = kRegular}),
      lblDuzavuz(this, {.name = "lblDuzavuz", .left = 3000, .top = 120, .width = 1335, .height = 255,
                        .caption = "&Duzavuz Script", .wordWrap = false, .font = kRegular}),
      lstDuzavuz(this, {.name = "lstDuzavuz", .left = 3000, .top = 360, .width = 5055, .height = 2760,
                        .multiSelect = 1, .font = kRegular}),
      cmdSpeak(this, {.name = "cmdSpeak", .left = 120, .top = 2520, .width = 735, .height = 495,
                      .caption = "&Speak", .isDefault = true,
                      .toolTip = "Sends the selected text to the Emberfell window", .font = kRegular}),
      chkYell(this, {.name = "chkYell", .left = 960, .top = 2520, .width = 1335, .height = 255,
                     .caption = "&Yell ('!' Prefix)", .value = forms::vbChecked,
                     .toolTip = "Use ! (yell) in front of each sentence spoken", .font = kRegular}),
      txtNext(this, {.name = "txtNext", .left = 120, .top = 2160, .width = 2775, .height = 285,
                     .toolTip = "Next sentence to be spoken", .font = kRegular}),
      Label1(this, {.name = "Label1", .left = 120, .top = 1920, .width = 1695, .height = 255,
                    .caption = "&Next Sentence", .wordWrap = false, .font = kRegular}),
      lblPrefix(this, {.name = "lblPrefix", .left = 960, .top = 2760, .width = 495, .height = 255,
                       .caption = "&Prefix", .wordWrap = false, .font = kRegular}),
      txtPrefix(this, {.name = "txtPrefix", .left = 1440, .top = 2760, .width = 1455, .height = 285,
                       .toolTip = "Use this box to prefix every sentence with a text of your choice",
                       .font = kRegular}),
      txtFile(this, {.name = "txtFile", .left = 120, .top = 1560, .width = 2295, .height = 285,
                     .toolTip = "Current Script File", .font = kRegular}),
      cmdBrowse(this, {.name = "cmdBrowse", .left = 2400, .top = 1560, .width = 495, .height = 315,
                       .caption = "...", .toolTip = "Script Browser", .font = kRegular}),
      lblDebug(this, {.name = "lblDebug", .left = 1920, .top = 0, .width = 975, .height = 255,
                      .caption = "", .alignment = forms::Alignment::Right, .foreColor = forms::vbRed,
                      .backColor = forms::vbBlack, .useMnemonic = false, .visible = false, .font = kBold}),
      lblUnicode(this, {.name = "lblUnicode", .left = 1320, .top = 0, .width = 255, .height = 255,
                        .caption = "U", .alignment = forms::Alignment::Center, .foreColor = kDarkBlue,
                        .backColor = forms::vbRed, .useMnemonic = false, .toolTip = "Unicode text is disabled",
                        .visible = false, .font = kBold}),
      lblTranslation(this, {.name = "lblTranslation", .left = 1560, .top = 0, .width = 255, .height = 255,
                            .caption = "T", .alignment = forms::Alignment::Center, .foreColor = kDarkBlue,
                            .backColor = forms::vbRed, .useMnemonic = false,
                            .toolTip = "Special character translation is disabled", .visible = false,
                            .font = kBold}),
      tmrPatcch(this, {.name = "tmrPatcch", .interval = 200}),
      tmrLearn(this, {.name = "tmrLearn", .interval = 100, .enabled = false}),
      tmrSpeak(this, {.name = "tmrSpeak", .interval = 5000, .enabled = false}),
      MFile(this, {.name = "MFile", .caption = "&File"}),
      MFileSaveas(&MFile, {.name = "MFileSaveas", .caption = "Save Script As..."}),
      MFileScript(&MFile, {.name = "MFileScript", .caption = "&Script Browser"}),
      MFileWizard(&MFile, {.name = "MFileWizard", .caption = "&Duzavuz Script Wizard"}),
      MFileSep1(&MFile, {.name = "MFileSep1", .caption = "-"}),
      MFileQuit(&MFile, {.name = "MFileQuit", .caption = "E&xit"}),
      MView(this, {.name = "MView", .caption = "&View"}),
      MOptionsVertical(&MView, {.name = "MOptionsVertical", .caption = "&Vertical Layout"}),
      MOptionsTiny(&MView, {.name = "MOptionsTiny", .caption = "&Tiny Window"}),
      MViewIndex(&MView, {.name = "MViewIndex", .caption = "&Index Window"}),
      MViewButtonBar(&MView, {.name = "MViewButtonBar", .caption = "&Button Bar"}),
      MViewGestureBar(&MView, {.name = "MViewGestureBar", .caption = "&Gesture Bar"}),
      MViewEdit(&MView, {.name = "MViewEdit", .caption = "&Edit Window"}),
      MViewDynamic(&MView, {.name = "MViewDynamic", .caption = "&Dynamic Variables..."}),
      MViewAddressBook(&MView, {.name = "MViewAddressBook", .caption = "&Address Book...", .visible = false}),
      MViewEFBook(&MView, {.name = "MViewEFBook", .caption = "&EFBook"}),
      MOPtions(this, {.name = "MOPtions", .caption = "&Options"}),
      MOptionsTop(&MOPtions, {.name = "MOptionsTop", .caption = "&Always On Top"}),
      MOptionsPopup(&MOPtions, {.name = "MOptionsPopup", .caption = "&Popup Messages"}),
      MOptionsAuto(&MOPtions, {.name = "MOptionsAuto", .caption = "Autoter&minate Pending Speech", .checked = true}),
      MOptionsLearning(&MOPtions, {.name = "MOptionsLearning", .caption = "&Learning Mode"}),
      MOptionsTranslate(&MOPtions, {.name = "MOptionsTranslate", .caption = "Ena&ble Special Character Translation"}),
      MOptionsUnicode(&MOPtions, {.name = "MOptionsUnicode", .caption = "Enable &Unicode Characters", .checked = true}),
      MOptionsSep1(&MOPtions, {.name = "MOptionsSep1", .caption = "-"}),
      MOptionsEmote(&MOPtions, {.name = "MOptionsEmote", .caption = "Skip &Emote"}),
      MOptionsAddParty(&MOPtions, {.name = "MOptionsAddParty", .caption = "A&dd To Party..."}),
      MOptionsVevezizav(&MOPtions, {.name = "MOptionsVevezizav", .caption = "S&kip Party Messages"}),
      MOptionsSep2(&MOPtions, {.name = "MOptionsSep2", .caption = "-"}),
      MOptionsHotkey(&MOPtions, {.name = "MOptionsHotkey", .caption = "&Hotkeys And Screenshots..."}),
      MOptionsAutoPatch(&MOPtions, {.name = "MOptionsAutoPatch", .caption = "Aut&oPatch...", .visible = false}),
      MOptionsDefine(&MOPtions, {.name = "MOptionsDefine", .caption = "&Define User Variables..."}),
      MOptionsRestore(&MOPtions, {.name = "MOptionsRestore", .caption = "&Restore Default Selection"}),
      MOptionsUnattanded(&MOPtions, {.name = "MOptionsUnattanded", .caption = "U&nattended Speech..."}),
      MFileScreen(this, {.name = "MFileScreen", .caption = "&Screen"}),
      MScreenScresnshot(&MFileScreen, {.name = "MScreenScresnshot", .caption = "&Take Screenshot"}),
      MResize(this, {.name = "MResize", .caption = "&Resize", .visible = false}),
      MResizeOriginal(&MResize, {.name = "MResizeOriginal", .caption = "&Restore Original Size"}),
      MHelp(this, {.name = "MHelp", .caption = "&Help"}),
      MHelpContents(&MHelp, {.name = "MHelpContents", .caption = "&Contents..."}),
      MHelpSep1(&MHelp, {.name = "MHelpSep1", .caption = "-"}),
      MFileAbout(&MHelp, {.name = "MFileAbout", .caption = "&About Vowlark..."}),
      MHelpCredits(&MHelp, {.name = "MHelpCredits", .caption = "C&redits..."}) {
    // Speaking and the list.
    cmdSpeak.onClick = [this] { cmdSpeak_Click(); };
    lstDuzavuz.onClick = [this] { lstDuzavuz_Click(); };
    chkYell.onClick = [this] { lstDuzavuz_Click(); };
    txtPrefix.onChange = [this] { lstDuzavuz_Click(); };
    txtNext.onKeyDown = [this](int& keyCode, int shift) { NavigateList(keyCode, shift); };
    txtGroom.onChange = [this] { mGroomChanged = true; };
    txtBride.onChange = [this] { mBrideChanged = true; };
    txtGroom.onLostFocus = [this] { txtGroom_LostFocus(); };
    txtBride.onLostFocus = [this] { txtBride_LostFocus(); };
    cmdBrowse.onClick = [this] { MFileScript_Click(); };
    // While a line is spoken, the list's own clicks and keys would move in
    // the script under it.
    mScriptInputLock = std::make_unique<forms::MessageFilterScope>([this](HWND h, UINT msg, WPARAM w, LPARAM) {
        if (h != lstDuzavuz.Hwnd() || !modSpeech::TypingSession::Holds(modSpeech::Work::Speech)) return false;
        switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_KEYDOWN:
            if (msg == WM_KEYDOWN && w == VK_TAB) return false;
            platform::Prompts().Beep();
            return true;
        case WM_CHAR:
            return w != '\t';
        default:
            return false;
        }
    });

    // Timers.
    tmrPatcch.onTimer = [this] { tmrPatcch_Timer(); };
    tmrLearn.onTimer = [this] { tmrLearn_Timer(); };
    tmrSpeak.onTimer = [this] { tmrSpeak_Timer(); };

    // The tiny layout's pop-up menu comes from a right click on the speak group.
    auto resizeDown = [this](int button, int, double, double) { ResizeMouseDown(button); };
    cmdSpeak.onMouseDown = resizeDown;
    txtNext.onMouseDown = resizeDown;
    chkYell.onMouseDown = resizeDown;
    lblPrefix.onMouseDown = resizeDown;
    txtPrefix.onMouseDown = resizeDown;

    // Menus.
    MFileSaveas.onClick = [this] { MFileSaveas_Click(); };
    MFileScript.onClick = [this] { MFileScript_Click(); };
    MFileWizard.onClick = [this] { MFileWizard_Click(); };
    MFileQuit.onClick = [this] { MFileQuit_Click(); };
    MOptionsVertical.onClick = [this] { MOptionsVertical_Click(); };
    MOptionsTiny.onClick = [this] { MOptionsTiny_Click(); };
    MViewIndex.onClick = [this] { MViewIndex_Click(); };
    MViewButtonBar.onClick = [this] { MViewButtonBar_Click(); };
    MViewGestureBar.onClick = [this] { MViewGestureBar_Click(); };
    MViewEdit.onClick = [this] { MViewEdit_Click(); };
    MViewDynamic.onClick = [this] { MViewDynamic_Click(); };
    MViewAddressBook.onClick = [] {};
    MViewEFBook.onClick = [this] { MViewEFBook_Click(); };
    MOptionsTop.onClick = [this] { MOptionsTop_Click(); };
    MOptionsPopup.onClick = [this] { MOptionsPopup.Checked(!MOptionsPopup.Checked()); };
    MOptionsAuto.onClick = [this] { MOptionsAuto.Checked(!MOptionsAuto.Checked()); };
    MOptionsLearning.onClick = [this] { MOptionsLearning_Click(); };
    MOptionsTranslate.onClick = [this] { MOptionsTranslate_Click(); };
    MOptionsUnicode.onClick = [this] { MOptionsUnicode_Click(); };
    MOptionsEmote.onClick = [this] { MOptionsEmote.Checked(!MOptionsEmote.Checked()); };
    MOptionsAddParty.onClick = [this] { MOptionsAddParty_Click(); };
    MOptionsVevezizav.onClick = [this] { MOptionsVevezizav.Checked(!MOptionsVevezizav.Checked()); };
    MOptionsHotkey.onClick = [this] { MOptionsHotkey_Click(); };
    MOptionsAutoPatch.onClick = [] {};
    MOptionsDefine.onClick = [this] { MOptionsDefine_Click(); };
    MOptionsRestore.onClick = [this] { MOptionsRestore_Click(); };
    MOptionsUnattanded.onClick = [this] { MOptionsUnattanded_Click(); };
    MScreenScresnshot.onClick = [this] { MScreenScresnshot_Click(); };
    MResizeOriginal.onClick = [this] { RestoreOriginalSize(); };
    MHelpContents.onClick = [this] { MHelpContents_Click(); };
    MFileAbout.onClick = [this] { MFileAbout_Click(); };
    MHelpCredits.onClick = [this] { MHelpCredits_Click(); };

    // The unattended-speech dialog's OK starts it here.
    modUnattended::gStartUnattended = [this](std::int32_t interval) { StartUnattended(interval); };
}

// ---------------------------------------------------------------------------
// Script list and next sentence.

void frmVowlark::ShowLanguage() {
    frmIndex& index = forms::Instance<frmIndex>();
    if (gScript.sFileName.empty()) {
        txtFile.Text("");
        lstDuzavuz.Clear();
        index.lstIndex.Clear();
        return;
    }
    txtFile.Text(gScript.LanguageString);
    gListReady = false;
    lstDuzavuz.Clear();
    index.lstIndex.Clear();
    {
        std::size_t chars = 0;
        for (const DuzavuzRow& r : gScript.Rows) chars += r.WText.size() + 1;
        // One redraw at the end, storage reserved up front; the click handler
        // runs once afterwards, not once per line.
        auto fill = lstDuzavuz.BeginFill(gScript.Rows.Count(), static_cast<int>(chars < 0x7FFFFFF ? chars : 0x7FFFFFF));
        int lines = 0;
        for (const DuzavuzRow& r : gScript.Rows) {
            if (!fill.Add(r.WText)) break;
            ++lines;
        }
        // A line the list refused ends the fill as any failure here does:
        // silently, the list as far as filled.
        if (!MarkSpokenRows(fill, lines) || lines < gScript.Rows.Count()) return;
    }
    {
        auto fill = index.lstIndex.BeginFill(gIndexEntries.Count());
        for (const IndexEntry& e : gIndexEntries) index.lstIndex.AddItem(e.IText);
    }
    gListReady = true;
    if (lstDuzavuz.ListCount() > 0) {
        lstDuzavuz.ListIndex(0);
        index.cmdGoto.Enabled(true);
    } else {
        index.cmdGoto.Enabled(false);
    }
    lstDuzavuz_Click();
}

bool frmVowlark::LoadScriptFile(const std::string& path) {
    if (!mainwindow::OpenScript(path)) return false;
    ShowLoadedScript();
    return true;
}

void frmVowlark::ShowLoadedScript() {
    modScript::ExpandCustomVariables();
    ShowLanguage();
    if (lstDuzavuz.ListCount() > 0) {
        lstDuzavuz.ListIndex(0);
        return;
    }
    // A missing or refused file: no row is current, so Speak is disabled and
    // no sentence of the script shown before is left to speak.
    lstDuzavuz_Click();
    txtNext.Text("");
}

bool frmVowlark::MarkSpokenRows(forms::ListBox::FillGuard& fill, int lines) {
    const auto spoken = [](int line) {
        const DuzavuzRow* r = RowAt(line + 1);
        return r && !r->IsComment;
    };
    // One message per stretch of rows of one kind.
    for (int start = 0, end = 0; start < lines; start = end) {
        const bool on = spoken(start);
        while (end < lines && spoken(end) == on) ++end;
        if (!fill.Mark(start, end - 1, on)) return false;
    }
    return true;
}

void frmVowlark::lstDuzavuz_Click() {
    const int line = lstDuzavuz.ListIndex();
    gScript.CurrentRow = line + 1;
    cmdSpeak.Enabled(gScript.CurrentRow >= 1);
    if (!gListReady) return;
    if (line < 0) {
        txtNext.Text("");
        return;
    }
    txtNext.Text(SelectNewText());
    if (const DuzavuzRow* r = RowAt(gScript.CurrentRow)) {
        if (r->IndexPointer >= 0) forms::Instance<frmIndex>().lstIndex.ListIndex(r->IndexPointer - 1);
    }
}

std::string frmVowlark::SelectNewText() {
    const DuzavuzRow* r = RowAt(gScript.CurrentRow);
    if (!r) return "";
    gRowDelay = r->Delay;
    speechrules::SentenceInput in;
    in.prefix = txtPrefix.Text();
    in.yell = chkYell.Value() == forms::vbChecked;
    in.marked = lstDuzavuz.Selected(gScript.CurrentRow - 1);
    in.isComment = r->IsComment;
    in.wtext = r->WText;
    return speechrules::PrepareSentence(in, *gDynamicVars);
}

void frmVowlark::RefreshScript() {
    const int line = lstDuzavuz.ListIndex();
    modScript::ExpandCustomVariables();
    ShowLanguage();
    lstDuzavuz.ListIndex(line);
    // Setting the same line again may not count as a change.
    lstDuzavuz_Click();
}

std::string frmVowlark::ExpandVariables(const std::string& s) const {
    return speechrules::ExpandVariables(s, *gDynamicVars);
}

std::string frmVowlark::UnicodeTranslate(const std::string& s) const { return modMain::UnicodeTranslate(s); }

// ---------------------------------------------------------------------------
// Speaking a line.

void frmVowlark::cmdSpeak_Click() {
    if (AutoSpeechOn())
        StopAutoSpeech();
    else
        DoSpeechRow("");
}

void frmVowlark::SpeechHotkey() { cmdSpeak_Click(); }

void frmVowlark::MOptionsAddParty_Click() { DoSpeechRow("/add"); }

void frmVowlark::ApplyPendingNames() {
    // Enter presses the default Speak button without the name box losing the
    // focus: apply a typed name as leaving the box would.
    if (mGroomChanged) txtGroom_LostFocus();
    if (mBrideChanged) txtBride_LostFocus();
}

void frmVowlark::DoSpeechRow(const std::string& text) {
    // One line at a time, the whole road (line, learning, walk): a click,
    // hotkey or tick that arrives inside the wait or a pop-up of the walk, or
    // while another sender types, is refused like a second sender.
    const modSpeech::TypingGuard speaking(modSpeech::Work::Speech);
    if (!speaking.Acquired()) {
        platform::Prompts().Beep();
        return;
    }

    if (text.empty()) ApplyPendingNames();
    std::string line = text::Trim(text.empty() ? txtNext.Text() : text);
    if (line.empty()) {
        AdvanceRow();
        return;
    }
    if (!MOptionsUnicode.Checked()) line = modMain::UnicodeTranslate(line);

    modSpeech::SendOptions o;
    o.leadingEnter = speechrules::NeedsLeadingEnter(line, MOptionsAuto.Checked());
    o.leadInMs = 300;
    o.leadInProcessesMessages = true;
    o.keystrokes = MOptionsTranslate.Checked();
    o.guard = &speaking;
    // The script cannot change under the line (those commands are refused
    // meanwhile); what is learned belongs to the row that was spoken.
    const std::int32_t spokenRow = gScript.CurrentRow;
    const modSpeech::SendResult sent = modSpeech::SendLine(line, o);
    // The program is closing: nothing more happens.
    if (sent.status == modSpeech::SendResult::Busy || sent.status == modSpeech::SendResult::Stopped) return;
    mainwindow::ReportSend(sent);
    const bool typed = sent.typed();
    if (typed && MOptionsLearning.Checked()) {
        const std::int32_t d = speechrules::LearnedDelay(sent.started, gLearnStartTicks);
        if (DuzavuzRow* r = gScript.Rows.Find(spokenRow)) r->Delay = d;
        gLearnStartTicks = platform::Clock().TickCount();
        gScript.Dirty = true;
    }
    if (!typed) {
        if (AutoSpeechOn()) StopAutoSpeech();
        // A line that stalled has said how much of it went out.
        if (sent.status != modSpeech::SendResult::Stalled && MOptionsPopup.Checked())
            platform::Prompts().MsgBox(line, platform::vbInformation, kCantSpeakTitle);
    }
    if (text.empty())
        AdvanceRow();
    else
        mEndOfScript = false;
    if (mEndOfScript && MOptionsPopup.Checked())
        platform::Prompts().MsgBox(kEndOfScript, platform::vbOKOnly, modMain::gAppTitle);
}

// ---------------------------------------------------------------------------
// Advancing and command rows.

void frmVowlark::AdvanceRow() {
    mEndOfScript = false;
    MainWalkHost host(*this);
    const speechrules::WalkResult r = speechrules::WalkToNextRow(host, lstDuzavuz.ListIndex());
    if (r.empty) {
        StopAutoSpeech();
        return;
    }
    if (r.wrapped) {
        StopAutoSpeech();
        mEndOfScript = true;
    }
    const int before = lstDuzavuz.ListIndex();
    lstDuzavuz.ListIndex(r.line);
    // Taking the line that is current already still prepares it again, so a
    // variable the walk changed shows in the next sentence.
    if (before == r.line) lstDuzavuz_Click();
}

void frmVowlark::RunCommandRow(int line) {
    const DuzavuzRow* r = RowAt(line + 1);
    if (!r) return;
    const speechrules::Command c = speechrules::ParseCommand(r->OriginalText);
    switch (c.kind) {
        case speechrules::CommandKind::TranslationOff:
            SetTranslation(false);
            break;
        case speechrules::CommandKind::TranslationOn:
            SetTranslation(true);
            break;
        case speechrules::CommandKind::Screenshot:
            CallHook(gHooks.takeScreenshot);
            break;
        case speechrules::CommandKind::None:
            break;
        default: {
            // Errors show whatever the pop-up option says.
            const std::string error = speechrules::ApplyToVariables(c, *gDynamicVars);
            if (!error.empty()) ShowPopup(error);
            break;
        }
    }
}

void frmVowlark::ShowPopup(const std::string& text) {
    const bool wasRunning = tmrSpeak.Enabled();
    if (wasRunning) {
        tmrSpeak.Enabled(false);
        mAutoPausedByPopup = true;
    }
    StepBackAround([&text] { forms::Instance<frmPopup>().ShowMessage(text); }, MainOnTop);
    // Unattended speech stopped while the message was open stays stopped.
    if (wasRunning && mAutoPausedByPopup) tmrSpeak.Enabled(true);
    mAutoPausedByPopup = false;
}

// ---------------------------------------------------------------------------
// Speech options.

void frmVowlark::SetTranslation(bool on) {
    MOptionsTranslate.Checked(on);
    lblTranslation.Visible(on);
}

void frmVowlark::MOptionsTranslate_Click() { SetTranslation(!MOptionsTranslate.Checked()); }

void frmVowlark::MOptionsUnicode_Click() {
    MOptionsUnicode.Checked(!MOptionsUnicode.Checked());
    lblUnicode.Visible(!MOptionsUnicode.Checked());
}

void frmVowlark::MOptionsRestore_Click() {
    const int current = lstDuzavuz.ListIndex();
    if (platform::Prompts().MsgBox(kRestoreQuestion, platform::vbYesNo, modMain::gAppTitle) == platform::vbYes) {
        auto fill = lstDuzavuz.BeginFill();
        MarkSpokenRows(fill, lstDuzavuz.ListCount());
    }
    lstDuzavuz.ListIndex(-1);
    lstDuzavuz.ListIndex(current);
    lstDuzavuz_Click();
}

void frmVowlark::MOptionsTop_Click() {
    MOptionsTop.Checked(!MOptionsTop.Checked());
    SetMainOnTop(MOptionsTop.Checked());
    TopMost(MainOnTop());
}

void frmVowlark::MOptionsVertical_Click() {
    MOptionsVertical.Checked(!MOptionsVertical.Checked());
    ArrangeLayout();
}

void frmVowlark::ArrangeLayout() {
    const double marginY = Height() - lstDuzavuz.Height() - lstDuzavuz.Top();
    const double marginX = Width() - lstDuzavuz.Left() - lstDuzavuz.Width();
    if (MOptionsVertical.Checked()) {
        lstDuzavuz.Left(txtGroom.Left());
        lstDuzavuz.Width(txtGroom.Width());
        lstDuzavuz.Height(4170);
        lblDuzavuz.Left(lstDuzavuz.Left());
        lblDuzavuz.Top(cmdSpeak.Top() + 1.3 * cmdSpeak.Height());
        lstDuzavuz.Top(lblDuzavuz.Top() + lblDuzavuz.Height());
    } else {
        lstDuzavuz.Left(txtGroom.Left() + txtGroom.Width() + 100);
        lstDuzavuz.Width(5295);
        lstDuzavuz.Height(2760);
        lblDuzavuz.Left(lstDuzavuz.Left());
        lblDuzavuz.Top(lblGroom.Top());
        lstDuzavuz.Top(lblDuzavuz.Top() + lblDuzavuz.Height());
    }
    Height(lstDuzavuz.Top() + lstDuzavuz.Height() + marginY);
    Width(lstDuzavuz.Left() + lstDuzavuz.Width() + marginX);
    const double sw = forms::Screen::Width(), sh = forms::Screen::Height();
    if (sw - Left() < Width()) Left(sw - Width());
    if (sh - Top() < Height()) Top(sh - Height());
}

// ---------------------------------------------------------------------------
// Unattended speech and learning mode.

bool frmVowlark::Speaking() const { return modSpeech::TypingSession::Holds(modSpeech::Work::Speech); }

bool frmVowlark::AutoSpeechOn() const { return tmrSpeak.Enabled() || mAutoPausedByPopup; }

void frmVowlark::StartUnattended(std::int32_t interval) {
    tmrLearn.Enabled(false);
    MOptionsLearning.Checked(false);
    gSpeakElapsed = 0;
    gSpeechInterval = interval;
    // A refused write only means the interval is not remembered.
    platform::Settings().SaveSetting(modMain::gAppName, "Options", "Speech Interval", std::to_string(interval));
    SetUnattended(true);
}

void frmVowlark::StopAutoSpeech() {
    if (AutoSpeechOn()) SetUnattended(false);
}

void frmVowlark::SetUnattended(bool on) {
    mAutoPausedByPopup = false;
    lblDebug.Visible(on);
    MFileAbout.Enabled(!on);
    MOptionsDefine.Enabled(!on);
    MOptionsRestore.Enabled(!on);
    MOptionsUnattanded.Caption(on ? "Stop &Unattended Speech" : "&Unattended Speech...");
    if (on) MOptionsLearning.Checked(false);
    MOptionsLearning.Enabled(!on);
    txtBride.Enabled(!on);
    txtGroom.Enabled(!on);
    MFileScript.Enabled(!on);
    cmdBrowse.Enabled(!on);
    cmdSpeak.Caption(on ? "&Stop" : "&Speak");
    if (on) tmrSpeak.Interval(modUnattended::kSpeechTimerInterval);
    tmrSpeak.Enabled(on);
    txtNext.BackColor(on ? kLockedYellow : kWhite);
    txtNext.Enabled(!on);
}

void frmVowlark::MOptionsUnattanded_Click() {
    if (gScript.sFileName.empty()) {
        platform::Prompts().MsgBox(kLoadFirst, platform::vbInformation, modMain::gAppTitle);
        return;
    }
    if (AutoSpeechOn()) {
        StopAutoSpeech();
        return;
    }
    StepBackAround([] { CallHook(gHooks.showUnattendedDialog); }, MainOnTop);
    lstDuzavuz_Click();
}

void frmVowlark::tmrSpeak_Timer() {
    const std::int32_t elapsed = gSpeakElapsed;
    const modUnattended::SpeechTickResult r = modUnattended::SpeechTick(gSpeakElapsed, gRowDelay, gSpeechInterval);
    lblDebug.Caption(r.countdown);
    if (!r.due) return;
    // Another sender is typing (the book writer): speak at the first tick after it.
    if (modSpeech::TypingGuard::Busy()) {
        gSpeakElapsed = elapsed;
        return;
    }
    DoSpeechRow("");
}

void frmVowlark::MOptionsLearning_Click() {
    MOptionsLearning.Checked(!MOptionsLearning.Checked());
    if (MOptionsLearning.Checked()) {
        gLearnStartTicks = platform::Clock().TickCount();
        tmrLearn.Enabled(true);
        lblDebug.Visible(true);
    } else {
        tmrLearn.Enabled(false);
        lblDebug.Visible(false);
    }
}

void frmVowlark::tmrLearn_Timer() { lblDebug.Caption(modUnattended::LearnClockText(gLearnStartTicks)); }

// ---------------------------------------------------------------------------
// Keyboard navigation and name boxes.

void frmVowlark::NavigateList(int keyCode, int shift) {
    const int n = lstDuzavuz.ListCount();
    if (n <= 0) return;
    const bool moves = ((keyCode == VK_END || keyCode == VK_HOME) && shift == forms::vbCtrlMask) ||
                       ((keyCode == VK_UP || keyCode == VK_DOWN) && shift == 0);
    if (moves && RefuseScriptChange()) return;
    if (keyCode == VK_END && shift == forms::vbCtrlMask) {
        lstDuzavuz.ListIndex(n - 1);
    } else if (keyCode == VK_HOME && shift == forms::vbCtrlMask) {
        lstDuzavuz.ListIndex(0);
    } else if ((keyCode == VK_UP || keyCode == VK_DOWN) && shift == 0) {
        int steps = 0;
        do {
            const int i = lstDuzavuz.ListIndex();
            int next = keyCode == VK_UP ? i - 1 : i + 1;
            if (next < 0) next = n - 1;
            if (next >= n) next = 0;
            lstDuzavuz.ListIndex(next);
            ++steps;
        } while (txtNext.Text().empty() && steps < kNavigateLimit);
    }
}

void frmVowlark::txtGroom_LostFocus() {
    if (!mGroomChanged) return;
    if (CustVar* v = gCustomVars->Item("groom")) v->VarValue = text::Trim(txtGroom.Text());
    RefreshScript();
    mGroomChanged = false;
}

void frmVowlark::txtBride_LostFocus() {
    if (!mBrideChanged) return;
    if (CustVar* v = gCustomVars->Item("bride")) v->VarValue = text::Trim(txtBride.Text());
    RefreshScript();
    mBrideChanged = false;
}

// ---------------------------------------------------------------------------
// Windows opened from the main window; Save As and the save prompt.

bool frmVowlark::SavePromptGoesOn() {
    return modSaveAs::SavePrompt([this](const std::string& name) { txtFile.Text(name); }) ==
           modSaveAs::PromptResult::GoOn;
}

void frmVowlark::MFileSaveas_Click() {
    modSaveAs::SaveScriptAs([this](const std::string& name) { txtFile.Text(name); });
}

bool frmVowlark::RefuseScriptChange() {
    if (!modSpeech::TypingSession::Holds(modSpeech::Work::Speech)) return false;
    platform::Prompts().Beep();
    return true;
}

void frmVowlark::MFileScript_Click() {
    if (RefuseScriptChange() || !SavePromptGoesOn()) return;
    StepBackAround([] { CallHook(gHooks.showScriptBrowser); }, MainOnTop);
}

void frmVowlark::MFileWizard_Click() {
    if (RefuseScriptChange() || !SavePromptGoesOn()) return;
    StepBackAround([] { CallHook(gHooks.showWizard); }, MainOnTop);
}

void frmVowlark::MFileQuit_Click() { Unload(); }

void frmVowlark::MViewIndex_Click() {
    frmIndex& index = forms::Instance<frmIndex>();
    index.Left(gIndexLeft);
    index.Top(gIndexTop);
    index.Show(forms::vbModeless, this);
    gIndexVisible = true;
}

void frmVowlark::MViewButtonBar_Click() {
    GiveOrder(CallHook(gHooks.showButtonBar, reinterpret_cast<platform::WindowHandle>(Hwnd())));
}

void frmVowlark::MViewGestureBar_Click() {
    GiveOrder(CallHook(gHooks.showGestureBar, reinterpret_cast<platform::WindowHandle>(Hwnd())));
}

void frmVowlark::MViewEFBook_Click() {
    GiveOrder(CallHook(gHooks.showBookWriter, reinterpret_cast<platform::WindowHandle>(Hwnd())));
}

void frmVowlark::MViewEdit_Click() {
    CallHook(gHooks.showEditBox, reinterpret_cast<platform::WindowHandle>(Hwnd()));
}

void frmVowlark::MViewDynamic_Click() {
    StepBackAround([] { CallHook(gHooks.showDynamicVariables); }, MainOnTop);
}

void frmVowlark::MOptionsHotkey_Click() {
    StepBackAround([] { CallHook(gHooks.showHotkeyOptions); }, MainOnTop);
}

void frmVowlark::MOptionsDefine_Click() {
    StepBackAround([] { CallHook(gHooks.showVariablesEditor); }, MainOnTop);
    RefreshScript();
    lstDuzavuz_Click();
}

void frmVowlark::MScreenScresnshot_Click() { CallHook(gHooks.takeScreenshot); }

void frmVowlark::MHelpContents_Click() { modMain::OpenHelpFile(reinterpret_cast<platform::WindowHandle>(Hwnd())); }

void frmVowlark::MFileAbout_Click() {
    const std::string phrase = text::UCase(txtNext.Text());
    if (phrase == "PLUMB TEAKS!" || phrase == "! PLUMB TEAKS!") {
        forms::TopMost(reinterpret_cast<HWND>(CallHook(gHooks.showShip)), true);
        return;
    }
    StepBackAround([] { CallHook(gHooks.showAbout); }, MainOnTop);
}

void frmVowlark::MHelpCredits_Click() {
    StepBackAround([] { CallHook(gHooks.showCredits); }, MainOnTop);
}

// ---------------------------------------------------------------------------
// Tiny layout and title bar.

void frmVowlark::MOptionsTiny_Click() {
    SetBorderStyle(forms::BorderStyle::FixedDialog);
    modTinyLayout::NormalGeometry g;
    g.groomTop = lblGroom.Top();
    g.speakLeft = cmdSpeak.Left();
    g.speakTop = cmdSpeak.Top();
    g.speakHeight = cmdSpeak.Height();
    g.yellTop = chkYell.Top();
    g.yellHeight = chkYell.Height();
    g.nextLeft = txtNext.Left();
    g.nextTop = txtNext.Top();
    g.nextWidth = txtNext.Width();
    g.nextHeight = txtNext.Height();
    g.windowWidth = Width();
    g.windowHeight = Height();
    const modTinyLayout::Saved saved = modTinyLayout::Remember(g);
    mSavedHeight = saved.height;
    mSavedWidth = saved.width;
    mTinySpeakTop = saved.speakTop;
    mSavedNextTop = saved.nextTop;
    {
        MFile.Visible(false);
        MOPtions.Visible(false);
        for (forms::Control* c : Controls())
            if (c->HasVisible()) c->Visible(false);
        for (forms::MenuItem* m : Menus()) m->Visible(false);
        cmdSpeak.Visible(true);
        txtNext.Visible(true);
        chkYell.Visible(true);
        lblPrefix.Visible(true);
        txtPrefix.Visible(true);
        const modTinyLayout::Placement p = modTinyLayout::Tiny(g);
        cmdSpeak.Top(p.speakTop);
        chkYell.Top(p.yellTop);
        lblPrefix.Top(p.prefixTop);
        txtPrefix.Top(p.prefixTop);
        txtNext.Top(p.nextTop);
        Height(0);
        Width(p.windowWidth);
        ShowTitleBar(false);
        Height(p.windowHeight);
    }
}

void frmVowlark::RestoreOriginalSize() {
    if (mTinySpeakTop == 0) return;
    {
        ShowTitleBar(true);
        for (forms::Control* c : Controls())
            if (c->HasVisible()) c->Visible(true);
        lblDebug.Visible(tmrLearn.Enabled() || AutoSpeechOn());
        for (forms::MenuItem* m : Menus()) m->Visible(true);
        MResize.Visible(false);
        MViewAddressBook.Visible(false);
        MOptionsAutoPatch.Visible(false);
        const modTinyLayout::Placement p =
            modTinyLayout::Restore({mTinySpeakTop, mSavedWidth, mSavedHeight, mSavedNextTop}, chkYell.Height());
        cmdSpeak.Top(p.speakTop);
        mTinySpeakTop = 0;
        chkYell.Top(p.yellTop);
        lblPrefix.Top(p.prefixTop);
        txtPrefix.Top(p.prefixTop);
        txtNext.Top(p.nextTop);
        txtNext.SelStart(0);  // shown from its first character, however the tiny window left it scrolled
        lblTranslation.Visible(MOptionsTranslate.Checked());
        lblUnicode.Visible(!MOptionsUnicode.Checked());
        Height(p.windowHeight);
        Width(p.windowWidth);
    }
    mTinySpeakTop = 0;
}

void frmVowlark::ShowTitleBar(bool show) {
    gTitleBarHidden = !show;
    std::uint32_t style = WindowStyle();
    if (show) {
        Caption(Tag());
        style = modTinyLayout::TitleBarStyle(style, true, {ControlBox(), MaxButton(), MinButton(), !Caption().empty()});
    } else {
        Tag(Caption());
        Caption("");
        style = modTinyLayout::TitleBarStyle(style, false, {});
    }
    WindowStyle(style);
    Refresh();
    Form_Resize();
}

void frmVowlark::ResizeMouseDown(int button) {
    if (mTinySpeakTop != 0 && button == forms::vbRightButton) PopupMenu(MResize, forms::vbPopupMenuRightButton);
}

void frmVowlark::Form_MouseDown(int button, int, double, double) { ResizeMouseDown(button); }

void frmVowlark::Form_MouseMove(int button, int, double, double) {
    if (mTinySpeakTop == 0 || button != forms::vbLeftButton) return;
    ReleaseCapture();
    SendMessageA(Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void frmVowlark::Form_DblClick() { RestoreOriginalSize(); }

// ---------------------------------------------------------------------------
// Start-up and shut-down.

std::vector<std::pair<bool optionsettings::Options::*, forms::MenuItem*>> frmVowlark::MenuFlags() {
    using O = optionsettings::Options;
    return {{&O::onTop, &MOptionsTop},           {&O::vertical, &MOptionsVertical},
            {&O::popup, &MOptionsPopup},         {&O::autoterminate, &MOptionsAuto},
            {&O::skipEmote, &MOptionsEmote},     {&O::skipParty, &MOptionsVevezizav}};
}

void frmVowlark::Form_Load() {
    CallHook(gHooks.resetEditBoxHistory);
    mFirstActivation = true;
    mPatchTicks = 0;
    // A run starts in the normal layout with nothing pending.
    mGroomChanged = mBrideChanged = false;
    mTinySpeakTop = 0;
    mEndOfScript = mAutoPausedByPopup = false;
    // A close asked for while work was running comes back once it has ended.
    modSpeech::TypingSession::gCloseWhenDone = [this] {
        if (Loaded()) PostMessageA(Hwnd(), WM_CLOSE, 0, 0);
    };
    gTitleBarHidden = false;
    gListReady = false;
    gDynamicVars = std::make_shared<CustVars>();
    modScript::CheckLastUsedVersion();
    modMain::gHelpFile = modMain::gAppPath + "\\" + modMain::kHelpFileName;
    if (Option("Options", "Last Installed Version", "") != modMain::VersionText()) CallHook(gHooks.showWelcomeModal);
    modMain::LoadUnicodeTable();
    chkYell.Top(cmdSpeak.Top());

    const optionsettings::Options o = optionsettings::ReadOptions(
        [](const std::string& key, const std::string& def) { return Option("Options", key, def); });
    gScript = DuzavuzScript{};
    gSpeechInterval = o.speechInterval;
    for (const auto& [flag, item] : MenuFlags()) item->Checked(o.*flag);
    SetMainOnTop(o.onTop);
    TopMost(MainOnTop());
    ArrangeLayout();
    // Clamped into the screen, and still in reach of the title bar (a window
    // taller than the screen is not): otherwise the design place.
    const std::int32_t x = optionsettings::ClampPosition(o.x, forms::Screen::Width(), Width());
    const std::int32_t y = optionsettings::ClampPosition(o.y, forms::Screen::Height(), Height());
    if (forms::TitleBarReachable(*this, x, y)) Move(x, y);

    frmIndex& index = forms::Instance<frmIndex>();
    index.Load();
    std::int32_t ix = optionsettings::ClampPosition(o.indexX, forms::Screen::Width(), index.Width());
    std::int32_t iy = optionsettings::ClampPosition(o.indexY, forms::Screen::Height(), index.Height());
    if (forms::TitleBarReachable(index, ix, iy)) {
        index.Move(ix, iy);
    } else {
        ix = text::ToInt32(index.Left());
        iy = text::ToInt32(index.Top());
    }
    gIndexLeft = text::ToInt16(ix);
    gIndexTop = text::ToInt16(iy);
    gIndexVisible = o.indexVisible;
    if (gIndexVisible) index.Show(forms::vbModeless, this);

    CallHook(gHooks.readEditBoxSticky);
    gListReady = false;
    gIndexEntries.clear();
    // A script that cannot be read ends the program: nothing more is set up.
    if (!mainwindow::OpenScript(o.lastScript)) return;
    mainwindow::Tell(modScript::LoadCustomVariables(txtGroom.Text(), txtBride.Text()));
    ShowLoadedScript();

    CallHook(gHooks.readHotkeyAndScreenshotSettings);
    CallHook(gHooks.registerHotkeysAndHook, reinterpret_cast<platform::WindowHandle>(Hwnd()));
    CallHook(gHooks.resetScreenshotRun);
}

void frmVowlark::Form_Activate() {
    if (!mFirstActivation) return;
    mFirstActivation = false;
    if (text::ReadFlag(Option("Button Bar", "Visible", "0")))
        GiveOrder(CallHook(gHooks.showButtonBar, platform::WindowHandle{0}));
    if (text::ReadFlag(Option("Gesture Bar", "Visible", "0")))
        GiveOrder(CallHook(gHooks.showGestureBar, platform::WindowHandle{0}));
}

void frmVowlark::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    if (modSpeech::TypingSession::AnyWork()) {
        // Closing in the middle of typing, an import or a capture: the work
        // stops at its next step, and the close comes back then.
        modSpeech::TypingSession::RequestClose();
        cancel = 1;
        return;
    }
    if (!SavePromptGoesOn()) cancel = 1;
}

void frmVowlark::Form_Unload(int& /*cancel*/) {
    CallHook(gHooks.unloadButtonBar);
    CallHook(gHooks.unloadGestureBar);
    optionsettings::Options o;
    o.x = text::ToInt32(Left());
    o.y = text::ToInt32(Top());
    for (const auto& [flag, item] : MenuFlags()) o.*flag = item->Checked();
    o.lastScript = gScript.sFileName;
    o.indexX = gIndexLeft;
    o.indexY = gIndexTop;
    o.indexVisible = gIndexVisible;
    optionsettings::WriteOptions(o, [](const std::string& key, const std::string& value) {
        return platform::Settings().SaveSetting(modMain::gAppName, "Options", key, value);
    });
    forms::Instance<frmIndex>().Unload();
    CallHook(gHooks.releaseHotkeysAndHook);
    CallHook(gHooks.unloadEditBox);
    CallHook(gHooks.mainWindowClosed);
}

void frmVowlark::tmrPatcch_Timer() {
    ++mPatchTicks;
    if (mPatchTicks != patchswap::kSwapTick) return;
    tmrPatcch.Enabled(false);
    patchswap::SwapDownloadedPatch(modMain::gAppPath);
}
