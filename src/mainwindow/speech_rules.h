// The rules of the road of one spoken line that need no window: preparing the
// next sentence, expanding dynamic variables, command rows, the walk to the
// next row to speak and the learned pause. The main window reads its controls
// into these plain values and shows what comes back.
#pragma once

#include <cstdint>
#include <string>

#include "model/script.h"

namespace speechrules {

// What SelectNewText reads from the window and the current row.
struct SentenceInput {
    std::string prefix;      // txtPrefix, as typed
    bool yell = false;       // chkYell ticked
    bool marked = false;     // the current list line is selected
    bool isComment = false;  // the row is a comment row
    std::string wtext;       // the row's WText
};

// The sentence for a row: the lead-in (prefix or "! "), the special starts
// ("~", "/", ": ", "; ", "! ") and the dynamic variables expanded.
std::string PrepareSentence(const SentenceInput& in, const CustVars& dynamicVars);

// Replaces #name# references by the values of dynamic variables (names
// compared without regard to case, blanks inside the signs ignored). An
// undefined reference stays, without the blanks; two adjacent "#" end the scan.
std::string ExpandVariables(const std::string& s, const CustVars& dynamicVars);

// A command row, read from a comment row's OriginalText.
enum class CommandKind {
    None,             // no command (a plain comment or message)
    TranslationOff,   // {T0}
    TranslationOn,    // {T1}
    Screenshot,       // {SS}
    Define,           // {DEF name,value}
    Undefine,         // {UNDEF name}
    DefineSyntax,     // a DEF without a usable comma
    UndefineNoName,   // an UNDEF followed by blanks only
};

struct Command {
    CommandKind kind = CommandKind::None;
    std::string text;   // the command text c: the row without its first character, trimmed
    std::string name;   // Define / Undefine: trimmed, in capitals
    std::string value;  // Define: trimmed
};

Command ParseCommand(const std::string& originalText);

// Runs a Define or Undefine on the dynamic variables; other kinds change
// nothing. Returns the pop-up text of a malformed command, "" otherwise.
std::string ApplyToVariables(const Command& c, CustVars& dynamicVars);

// The pop-up text of a malformed command, "" for any other.
std::string CommandError(const Command& c);

// One list line as the walk sees it.
struct WalkLine {
    bool isComment = false;
    bool selected = false;
    std::string wtext;
};

// The window side of the walk: lines and option check marks are read when the
// walk needs them; message rows and command rows are handed back as they are
// passed, in list order.
class WalkHost {
public:
    virtual ~WalkHost() = default;
    virtual int LineCount() = 0;
    virtual WalkLine Line(int index) = 0;
    virtual bool PopupMessages() = 0;  // MOptionsPopup
    virtual bool SkipParty() = 0;      // MOptionsVevezizav
    virtual bool SkipEmote() = 0;      // MOptionsEmote
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void RunCommand(int index) = 0;
};

struct WalkResult {
    bool empty = false;    // no lines: nothing was walked
    int line = -1;         // the line to make current
    bool wrapped = false;  // the walk ended on line 0: end of the script
};

// From the current line (-1 none) to the next line to speak, wrapping to line
// 0, which is taken whatever it holds.
WalkResult WalkToNextRow(WalkHost& host, int current);

// The learned pause: the tick difference (modulo 2^32) rounded to the nearest
// 200 ms, halves up, at most 30000.
std::int32_t LearnedDelay(std::uint32_t lineTicks, std::uint32_t learnStartTicks);

// A leading Enter (and the wait after it) goes before the line when
// autotermination is on or the line begins with "/".
bool NeedsLeadingEnter(const std::string& line, bool autoterminate);

}  // namespace speechrules
