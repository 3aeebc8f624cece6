// The in-game tools plug into the main window here: the hotkeys and their
// hook, the hotkey dialog, the edit box, the book writer, the bars and
// screenshots.
#pragma once

namespace tools {

// Fills their hooks in mainwindow::gHooks and the hotkeys' actions; called
// once at start-up.
void InstallHooks();

}  // namespace tools
