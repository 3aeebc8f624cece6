// Program-wide state of the welcome windows, and the windows they open that
// live elsewhere (the program wires them at start).
#pragma once

#include <functional>

// False until the start-up tip window has handed over to the main window;
// true from then on. The tip window is its only writer.
inline bool gMainFormShown = false;

namespace welcome {

// Shows the main window modeless without owner; its load runs inside the call.
inline std::function<void()> gShowMainWindow;

// Show the about box and the credits window modally (nothing until they are
// wired).
inline std::function<void()> gShowAboutBox;
inline std::function<void()> gShowCredits;

// Wires the welcome windows (tip, welcome, about, credits, ship) to each other
// and to the main window's hooks; the program calls it once at start.
void InstallHooks();

}  // namespace welcome
