// The book writer: types the marked rows of a text, one line each, into a
// book open in the game, optionally erasing its contents first; a write can
// be stopped at any time. The text comes from the main window's list or a
// file and can be exported.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/modSpeech.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"

class frmEFBook : public forms::Form {
public:
    frmEFBook();

    forms::ListBox lstBook{this, {.name = "lstBook", .left = 120, .top = 120, .width = 10695, .height = 1410,
                                  .multiSelect = 1,
                                  .toolTip = "Click on a row to start writing the book from a specific point of "
                                             "your text"}};
    forms::CommandButton cmdQuit{this, Button("cmdQuit", 0, "&Close", "Close EFBook")};
    forms::CommandButton cmdAll{this, Button("cmdAll", 1, "Select &All", "")};
    forms::CommandButton cmdNone{this, Button("cmdNone", 2, "Select &None", "", true)};
    forms::CommandButton cmdSelect{this, Button("cmdSelect", 3, "&Select File...", "Select a text file")};
    forms::CommandButton cmdCurrent{this, Button("cmdCurrent", 4, "&Load Current", "Load the current Vowlark script")};
    forms::CommandButton cmdWrite{this, Button("cmdWrite", 5, "&Write Book", "Write the current text to a book in EF",
                                               false, false)};
    forms::CommandButton cmdRow{this, Button("cmdRow", 6, "W&rite Row", "Write only the current row to the book",
                                             false, false)};
    forms::CommandButton cmdExport{this, Button("cmdExport", 7, "&Export...",
                                                "Export the current text to a standard ASCII file")};
    forms::CommandButton cdmHelp{this, Button("cdmHelp", 8, "&Help", "")};
    forms::CheckBox chkDelete{this, {.name = "chkDelete", .left = 120, .top = 1560, .width = 10695, .height = 255,
                                     .caption = "&Delete the existing contents of the book (note: this slows down "
                                                "the operation, so uncheck this option if the book is blank)",
                                     .toolTip = "Delete the current contents of the book first"}};

    // Row i is line i - 1 of lstBook (kept 0-based here).
    std::vector<std::string> mBookText;
    // 0 also while every line's mark is being changed.
    std::int32_t mBookRows = 0;
    std::int64_t mBookChars = 0;

    // A write is under way (cmdQuit then reads "&Stop").
    bool Writing() const;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    static forms::CommandButton::Args Button(const char* name, int slot, const char* caption, const char* tip,
                                             bool cancel = false, bool enabled = true) {
        return {.name = name, .left = 120 + 1200.0 * slot, .top = 1920, .width = 1095, .height = 375,
                .caption = caption, .cancel = cancel, .toolTip = tip, .enabled = enabled};
    }

    void cmdCurrent_Click();
    void cmdSelect_Click();
    void cmdAll_Click();
    void cmdNone_Click();
    void lstBook_Click();
    void cmdWrite_Click();
    void cmdRow_Click();
    void cmdQuit_Click();
    void cmdExport_Click();
    void cdmHelp_Click();
    void UpdateCaption();
    void UpdateButtons();

    // Fills the list with the rows, every line marked, none highlighted.
    void LoadRows(std::vector<std::string> rows);
    void MarkAll(bool on);
    void BeginWrite();
    void EndWrite();
    // Stop pressed, or the program closing: no row more.
    static bool Interrupted();
    // The game runs and no other sender is typing; otherwise says so (or
    // beeps) and false.
    bool ReadyToType(const modSpeech::TypingGuard& guard);

    bool mWriting = false;  // Writing(); the Close button's caption follows it
};

// Shows the book writer modeless, owned by `owner`; returns its window.
platform::WindowHandle ShowBookWriter(platform::WindowHandle owner);
