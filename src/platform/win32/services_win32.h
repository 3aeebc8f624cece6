// The Win32 services behind the platform seam, and the message pump the whole
// program shares (main loop and DoEvents alike).
#pragma once

#include <windows.h>

namespace platform::win32 {

// Installs the Win32 game input, clock, settings, prompts and shell.
void InstallWin32Services();

// A hook run on every message before TranslateMessage/DispatchMessage, in the
// main loop and in DoEvents; it returns true when it has handled the message
// (IsDialogMessage for Tab keys, for instance). nullptr removes it.
using MessageFilter = bool (*)(MSG&);
void SetMessageFilter(MessageFilter filter);

// Processes every pending message of this thread. A WM_QUIT met on the way is
// posted again so the main loop still ends; returns false then.
bool PumpPending();

// The main message loop; returns the WM_QUIT exit code.
int RunMessageLoop();

}  // namespace platform::win32
