// The Duzavuz Script Wizard's generator: a header with the couple's party IDs,
// the chosen comment and party blocks, then one section template per chosen
// section, its "[", "]" and "*" lines rewritten by the options.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "platform/seam.h"

namespace wizardgen {

inline constexpr int kSectionCount = 9;
// The sections in the order the script holds them; each names its template.
inline constexpr std::array<std::string_view, kSectionCount> kSectionTags = {
    "Greetings", "Bride", "History", "Vows", "Idos", "Rings", "RingVows", "Blessing", "Thanks"};
inline constexpr std::array<std::string_view, 2> kStyleTags = {"Standard", "Formal"};

inline const std::string kTitle = "Duzavuz Script Wizard";

struct Choices {
    std::string language = "Language";  // the language folder under "Wizard"
    std::string style = "Standard";
    std::array<bool, kSectionCount> sections{true, true, true, true, true, true, true, true, true};
    bool emotes = true;
    bool verbose = true;
    bool tellGroom = false;
    bool tellBride = false;
};

// gAppPath, "Wizard", the language.
std::string TemplateFolder(const std::string& language);
// <folder>\<tag><style>.scr
std::string TemplatePath(const std::string& folder, std::string_view tag, std::string_view style);

// A template line as the script gets it; nullopt when the options leave it out.
std::optional<std::string> RewriteTemplateLine(const std::string& line, const Choices& c);

// The whole script. False, with `missing` set to the template's path, when a
// template a chosen section needs cannot be read (nothing is built then).
bool BuildScript(const Choices& c, std::string_view longDate, std::vector<std::string>& lines,
                 std::string& missing);

// What Finish leaves the wizard to do.
enum class FinishOutcome {
    StayOpen,     // overwrite declined, or the script cannot be created
    ShowNameStep, // no name given
    Close,        // written, or a failure that ends the wizard
};

// Finish: checks the name, asks before replacing a script, builds the script,
// writes it in one piece into "My Scripts", congratulates and, when asked,
// opens it in the editor. `owner` is the wizard's window.
FinishOutcome Finish(const Choices& c, const std::string& typedName, bool edit, std::string_view longDate,
                     platform::WindowHandle owner);

}  // namespace wizardgen
