// The version resource of a program file.
#pragma once

#include <string>

namespace platform::win32 {

// The "Comments" text of the file's version resource (US English, Unicode
// block, as the program's resource writes it); "" when it has none.
std::string VersionComments(const std::string& exePath);

// The running program's own file.
std::string OwnExePath();

}  // namespace platform::win32
