// The custom-variables file as the variables editor writes it, and what the
// editor refuses because the reader would drop or misread it at the next start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/script.h"

namespace varsfile {

// The reader splits a line at its first "=": a name cannot hold one.
bool NameAllowed(std::string_view name);
// The reader refuses a value holding "#".
bool ValueAllowed(std::string_view value);

inline constexpr char kNameRefused[] = "Error: a variable name cannot contain the '=' character.";
inline constexpr char kValueRefused[] = "Error: a variable value cannot contain the '#' character.";

// "name=value" for every variable after "groom" and "bride", in order.
std::vector<std::string> Lines(const CustVars& vars);

// "VARS.TXT" in the program's folder (an existing file of that name in any
// letter case).
std::string FilePath();

// Replaces the file with Lines(vars) whole; false, the old file untouched, on
// any failure.
bool Write(const CustVars& vars);

}  // namespace varsfile
