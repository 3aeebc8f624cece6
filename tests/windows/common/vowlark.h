// The real Vowlark.exe driven from outside: settings that start it straight at
// the main window with a given script, and the main window's controls found
// the way a user sees them (captions, and the text boxes by their labels).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/e2e.h"

namespace vwk {

inline constexpr unsigned kWait = 15000;
// The Speak button's caption while the program is idle and while unattended
// speech runs.
inline constexpr const char* kSpeak = "&Speak";
inline constexpr const char* kStop = "&Stop";

// A file of tests/fixtures/e2e as a Windows path.
std::string FixturePath(const std::string& name);
// A new, empty folder in the temporary folder.
std::string MakeTempDir(const std::string& name);
// Copies a fixture into `dir` under `name`; returns the copy's path.
std::string CopyFixture(const std::string& fixture, const std::string& dir, const std::string& name);

// Letters and digits in an order that shows any lost, doubled or swapped
// character, and nothing the script syntax reads (no "#", "@", "&", "$").
std::string Letters(std::size_t length, unsigned seed = 0);

// No settings but those that keep the tip and the welcome window away, and
// "Last Script".
void FreshSettings(const std::string& script);

e2e::Process StartVowlark();
// The shown main window of that process (caption "Vowlark" with a menu bar);
// nullptr when it does not come.
HWND FindMainWindow(DWORD pid);
HWND WaitForMainWindow(DWORD pid, unsigned timeoutMs = kWait);
// A message box of the program (class #32770, caption "Vowlark"), shown.
HWND WaitForMessageBox(DWORD pid, unsigned timeoutMs = kWait);
// Presses OK in a message box and waits until it has gone.
bool DismissMessageBox(HWND box);

HWND ScriptList(HWND main);
HWND SpeakButton(HWND main);  // by either caption
// The text box just under a label.
HWND BoxUnderLabel(HWND main, const std::string& label);
HWND GroomBox(HWND main);
HWND BrideBox(HWND main);
HWND NextSentenceBox(HWND main);

// A left click into a control from outside (the messages sent, so the click,
// and the focus change it causes, are handled when this returns).
bool ClickInto(HWND control);
// WM_SYSCHAR with Alt held, as the keyboard sends for Alt+key.
void PostAltKey(HWND w, char key);
// Opens a menu by its mnemonic and chooses one of its items by its own:
// Alt+menuKey, then itemKey once the drop-down is open.
bool ChooseMenuItem(HWND main, DWORD pid, char menuKey, char itemKey);
// Characters as the keyboard delivers them to the focused control.
void TypeKeys(HWND w, const std::string& text);

// The script browser, opened with the main window's "..." button; nullptr
// when it does not come.
HWND OpenBrowser(HWND main, DWORD pid);
// In the open browser, by the keys a user would press: the category's name
// typed into the tree, the script's name into the list, until the status bar
// shows `path`; a failure says what went wrong.
::testing::AssertionResult SelectInBrowser(HWND browser, const std::string& category, const std::string& script,
                                           const std::string& path);
// The same, then Edit > Load Selected Script. True once the browser has
// closed; a failure says what went wrong.
::testing::AssertionResult LoadFromBrowser(HWND browser, DWORD pid, const std::string& category,
                                           const std::string& script, const std::string& path);

// The stand-in and the program up to its main window. Start() fails the test
// fatally when a piece does not come (ASSERT_NO_FATAL_FAILURE).
struct Running {
    e2e::StandIn game;
    e2e::Process app;
    HWND main = nullptr;
    HWND speak = nullptr;
    void Start();
};

// WM_CLOSE to the main window, then waits for the process to end.
bool CloseVowlark(e2e::Process& p, HWND main);

// One line of a list box (W call, as e2e::ListLines), for spot checks of
// long lists.
std::string ListLine(HWND list, int index);

}  // namespace vwk
