// Synthesized keystrokes in the "{ENTER}" text syntax:
//   plain characters          typed with the shift state the keyboard needs; a
//                             character with no key goes as a Unicode keystroke
//   + ^ %                     Shift, Ctrl, Alt held around the next key or group
//   ( )                       a group: "+(ab)" is Shift held around a and b
//   ~                         Enter
//   {NAME} {NAME n}           a named key, n times: {ENTER} {TAB} {BACKSPACE} ...
//   {+} {^} {%} {~} {(} {)} {{} {}} {[} {]} {x n}
//                             the character itself, n times
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::win32 {

// The SendInput events of a keystroke text, modifiers pressed and released
// around each key; nullopt when the text breaks the syntax (an unknown key
// name, an unclosed brace or group, a modifier with nothing after it).
std::optional<std::vector<INPUT>> ParseKeys(const std::string& keys);

// Sends the keystrokes to the foreground window and returns once its thread has
// had them: for a window of this thread the queue is pumped until empty; for
// another thread, until that thread has read its queue past them (at most a
// second). A text that breaks the syntax sends nothing and returns false. A
// long text goes in slices with this thread's messages processed between
// them; false when another window has come to the front in between (the rest
// is not sent), or when the system inserted fewer events than it was given
// (input blocked), or when `goOn`, asked after the messages between slices,
// said no. `chars`: how many characters of `keys` had all their keystrokes
// sent.
bool SendKeys(const std::string& keys, std::size_t& chars, const std::function<bool()>& goOn = {});
inline bool SendKeys(const std::string& keys) {
    std::size_t chars = 0;
    return SendKeys(keys, chars);
}

// Under Wine a window of another thread brought to the foreground is activated
// by that thread when it next reads its queue; until then there is no
// foreground window, or one without the keyboard focus, and keystrokes sent
// meanwhile are lost. Waits until the foreground window (`expected`, or any
// when null) has a thread with a focus window, at most a second; a window that
// keeps no focus (minimized) is given 100 ms.
void WaitForKeyboardFocus(HWND expected);

// SetForegroundWindow, then WaitForKeyboardFocus for that window.
bool BringToForeground(HWND w);

}  // namespace platform::win32
