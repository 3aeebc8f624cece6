// The main window: the name boxes, the loaded script's list, the next sentence
// with its Speak button, the speech options, and the start-up and shut-down of
// the program's state. Geometry in twips, as designed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/options_settings.h"
#include "platform/forms/forms.h"

class frmVowlark : public forms::Form {
public:
    frmVowlark();

    // ---- Operations other windows use.
    // Refills the script list and the paragraph index from gScript.
    void ShowLanguage();
    // Makes the file the current script (the browser's Load): read, its
    // variables expanded, shown as at start-up. False when the file could not
    // be read and the program is ending: the caller does nothing more.
    bool LoadScriptFile(const std::string& path);
    // The current line changed: records it and prepares the next sentence.
    void lstDuzavuz_Click();
    // The sentence for the current row (also sets gRowDelay).
    std::string SelectNewText();
    // Row texts rebuilt from the custom variables, list shown at the same line.
    void RefreshScript();
    std::string ExpandVariables(const std::string& s) const;
    std::string UnicodeTranslate(const std::string& s) const;
    // Speaks the next sentence (text empty) or the given text. A call that
    // arrives while another is still running does nothing.
    void DoSpeechRow(const std::string& text);
    // Ends unattended speech; nothing when it is not running.
    void StopAutoSpeech();
    // The speech hotkey: stops unattended speech while it runs, otherwise speaks.
    void SpeechHotkey();
    // Unattended speech is on (tmrSpeak running, or paused for a pop-up).
    bool AutoSpeechOn() const;
    // DoSpeechRow is running (inside its wait or a pop-up of the walk).
    bool Speaking() const;
    // While a line is spoken, commands that load, replace or move in the
    // script are refused with a beep, like a second sender: true then.
    bool RefuseScriptChange();
    // Starts unattended speech with a confirmed interval (the dialog's OK).
    void StartUnattended(std::int32_t interval);
    // Special-character translation on or off: its check mark and its label.
    void SetTranslation(bool on);

    // ---- Controls, in tab order.
    forms::Label lblGroom;
    forms::TextBox txtGroom;
    forms::Label Label2;
    forms::TextBox txtBride;
    forms::Label Label3;
    forms::Label lblDuzavuz;
    forms::ListBox lstDuzavuz;
    forms::CommandButton cmdSpeak;
    forms::CheckBox chkYell;
    forms::TextBox txtNext;
    forms::Label Label1;
    forms::Label lblPrefix;
    forms::TextBox txtPrefix;
    forms::TextBox txtFile;
    forms::CommandButton cmdBrowse;
    forms::Label lblDebug;
    forms::Label lblUnicode;
    forms::Label lblTranslation;
    forms::Timer tmrPatcch;
    forms::Timer tmrLearn;
    forms::Timer tmrSpeak;

    // ---- Menus.
    forms::MenuItem MFile;
    forms::MenuItem MFileSaveas, MFileScript, MFileWizard, MFileSep1, MFileQuit;
    forms::MenuItem MView;
    forms::MenuItem MOptionsVertical, MOptionsTiny, MViewIndex, MViewButtonBar, MViewGestureBar, MViewEdit,
        MViewDynamic, MViewAddressBook, MViewEFBook;
    forms::MenuItem MOPtions;
    forms::MenuItem MOptionsTop, MOptionsPopup, MOptionsAuto, MOptionsLearning, MOptionsTranslate,
        MOptionsUnicode, MOptionsSep1, MOptionsEmote, MOptionsAddParty, MOptionsVevezizav, MOptionsSep2,
        MOptionsHotkey, MOptionsAutoPatch, MOptionsDefine, MOptionsRestore, MOptionsUnattanded;
    forms::MenuItem MFileScreen;
    forms::MenuItem MScreenScresnshot;
    forms::MenuItem MResize;
    forms::MenuItem MResizeOriginal;
    forms::MenuItem MHelp;
    forms::MenuItem MHelpContents, MHelpSep1, MFileAbout, MHelpCredits;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_DblClick() override;
    void Form_Resize() override {}
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    friend class MainWalkHost;

    // Speaking and advancing.
    void cmdSpeak_Click();
    void MOptionsAddParty_Click();
    void AdvanceRow();
    void RunCommandRow(int line);
    void ShowPopup(const std::string& text);
    void ApplyPendingNames();

    // Options.
    void MOptionsTop_Click();
    void MOptionsVertical_Click();
    void MOptionsTranslate_Click();
    void MOptionsUnicode_Click();
    void MOptionsRestore_Click();
    void ArrangeLayout();

    // Unattended speech and learning mode.
    void MOptionsUnattanded_Click();
    void MOptionsLearning_Click();
    void tmrSpeak_Timer();
    void tmrLearn_Timer();

    // Navigation and name boxes.
    void NavigateList(int keyCode, int shift);
    void txtGroom_LostFocus();
    void txtBride_LostFocus();

    // Windows opened from here, save prompt, tiny layout.
    void MFileSaveas_Click();
    void MFileScript_Click();
    void MFileWizard_Click();
    void MFileQuit_Click();
    void MViewIndex_Click();
    void MViewButtonBar_Click();
    void MViewGestureBar_Click();
    void MViewEdit_Click();
    void MViewDynamic_Click();
    void MViewEFBook_Click();
    void MOptionsHotkey_Click();
    void MOptionsDefine_Click();
    void MScreenScresnshot_Click();
    void MHelpContents_Click();
    void MFileAbout_Click();
    void MHelpCredits_Click();
    bool SavePromptGoesOn();
    void MOptionsTiny_Click();
    void RestoreOriginalSize();
    // The script just read, expanded and shown with its first line current;
    // without rows nothing is left to speak.
    void ShowLoadedScript();
    void ShowTitleBar(bool show);
    // Spoken rows marked, comments unmarked, for the first `lines` lines.
    bool MarkSpokenRows(forms::ListBox::FillGuard& fill, int lines);
    // What unattended speech locks while it runs and gives back when it stops.
    void SetUnattended(bool on);
    // The option menu items stored in "Options", with their fields.
    std::vector<std::pair<bool optionsettings::Options::*, forms::MenuItem*>> MenuFlags();
    void ResizeMouseDown(int button);

    void tmrPatcch_Timer();

    // Form fields.
    bool mEndOfScript = false;
    bool mFirstActivation = false;
    std::int32_t mPatchTicks = 0;
    bool mGroomChanged = false;
    bool mBrideChanged = false;
    std::int32_t mTinySpeakTop = 0;
    std::int32_t mSavedWidth = 0;
    std::int32_t mSavedHeight = 0;
    std::int32_t mSavedNextTop = 0;

    // Keeps the list's own clicks and keys out while a line is spoken.
    std::unique_ptr<forms::MessageFilterScope> mScriptInputLock;
    // Unattended speech paused while a pop-up of the walk is open.
    bool mAutoPausedByPopup = false;
};

// The one main window.
frmVowlark& MainForm();
