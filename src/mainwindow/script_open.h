// The main window's side of loading a script: the user is told what went
// wrong, and a file that cannot be read ends the program.
#pragma once

#include <string>
#include <vector>

#include "model/modScript.h"

namespace mainwindow {

// Shows the notices one after the other, in order.
void Tell(const std::vector<modScript::Notice>& notices);

// Loads path and makes it the current script (gScript, gIndexEntries). A
// missing file leaves no script and says nothing; a refused one is reported
// and leaves no script. A file that cannot be read clears "Last Script" (so
// the next start does not try it again), is reported, releases the hotkeys
// and the hook and asks for the end of the program: false then, and the
// caller returns at once, doing nothing more.
bool OpenScript(const std::string& path);

}  // namespace mainwindow
