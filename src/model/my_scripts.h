// The user's own scripts: the "My Scripts" folder, the name a typed script
// name becomes, and the one way Save As, the wizard and the journal import put
// a new script there.
#pragma once

#include <string>
#include <vector>

namespace myscripts {

// A typed script name gets ".txt" unless it holds ".TXT" in any case.
std::string WithTxtExtension(const std::string& name);

// gAppPath, "wedscripts", "My Scripts".
std::string MyScriptsFolder();

// How one command words its questions and failures, all under one title.
struct NewScriptTexts {
    std::string title;
    std::string overwrite;    // asked (Yes/No) before an existing script is replaced
    std::string refused;      // the name or its path cannot be written, or a folder or hidden file holds it
    std::string writeFailed;  // the file could not be written
};

struct NewScriptTarget {
    enum Status {
        Ready,     // path may be written
        Declined,  // No to the overwrite question: nothing shown, nothing written
        Refused,   // texts.refused was shown
    } status = Refused;
    std::string path;  // Ready: where the script goes (an existing script keeps its letter case)
};

// Makes "My Scripts" (a failure shows when writing), checks that fileName is
// a plain file name whose full path is not too long there, and asks before an
// existing script would be replaced.
NewScriptTarget PrepareNewScript(const std::string& fileName, const NewScriptTexts& texts);

// Writes the lines, each followed by CR LF, to a Ready target in one piece;
// on failure shows texts.writeFailed and the old file, if any, stays whole.
bool WriteNewScript(const NewScriptTarget& target, const std::vector<std::string>& lines,
                    const NewScriptTexts& texts);

}  // namespace myscripts
