// The authoring windows as the rest of the program reaches them.
#pragma once

#include <string>

namespace authoring {

// Fills the main window's hooks for the authoring dialogs; src/app calls it once.
void InstallHooks();

// The journal import over `journalFile` (full path), modal; returns when it has closed.
void ShowJournalImport(const std::string& journalFile);

}  // namespace authoring
