// The input box: a prompt, an edit box holding a default, OK and Cancel.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace platform::win32 {

// Control ids of the input box, for whoever drives it from outside.
enum : int { kInputBoxEdit = 1000, kInputBoxPrompt = 1001 };

// Modal, owned by `owner`; the edit box's text on OK, nullopt on Cancel, Escape
// or the close box.
std::optional<std::string> ShowInputBox(HWND owner, const std::string& prompt, const std::string& title,
                                        const std::string& def);

}  // namespace platform::win32
