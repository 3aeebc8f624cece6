// The Win32 services behind the platform seam. The message pump is the
// program's own (the forms toolkit's): the services are given it, and run no
// loop of their own.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Processes pending messages; false once the message loop's quit was seen.
using Pump = bool (*)();

// Installs the Win32 game input, clock, settings, prompts and shell; the
// clock's DoEvents and the keystroke path's waits process messages through `pump`.
void InstallWin32Services(Pump pump);

// The installed pump (nothing when none is installed); false once the quit was seen.
bool PumpPending();

}  // namespace platform::win32
