// Program-wide values and shared services: the program's folder and names, the
// version, the character translation table, and the help, web-page, mail and
// registry launchers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/seam.h"
#include "vowlark_build.h"

namespace modMain {

inline std::string gAppPath;                     // the program's folder (the app: the exe's folder)
inline const std::string gAppTitle = "Vowlark";  // message-box title
inline const std::string gAppName = "Vowlark";   // settings application name
inline std::string gHelpFile;                    // set by the main window's load; empty before

constexpr int kVersionMajor = VOWLARK_VERSION_MAJOR, kVersionMinor = VOWLARK_VERSION_MINOR,
              kVersionRevision = VOWLARK_VERSION_PATCH;

// "3.1.0".
std::string VersionText();

// Replacement text per ANSI code; identity until LoadUnicodeTable changes it.
inline std::array<std::string, 256> gUnicodeTable = [] {
    std::array<std::string, 256> t;
    for (int i = 0; i < 256; ++i) t[i] = std::string(1, static_cast<char>(i));
    return t;
}();

// Resets the table to the identity and applies "Unicode.ini" in gAppPath.
void LoadUnicodeTable();
// The pure part: applies the lines of a table file to gUnicodeTable.
void ApplyUnicodeTable(std::string_view data);
// Every character of s through gUnicodeTable.
std::string UnicodeTranslate(std::string_view s);

// The help file, in the program's folder.
inline constexpr const char* kHelpFileName = "Vowlark.hlp";

// Every help request passes the same test first: when the help file is not in
// the program's folder, the program says so itself and starts no viewer (the
// viewer's own message would keep the program waiting, and could open behind
// the topmost main window).

// WinHelp at the window's help context, or at the contents when it is 0.
void ShowFormHelp(platform::WindowHandle w, int helpContext);

// The help file opened through the shell (the Help menu's Contents).
void OpenHelpFile(platform::WindowHandle w);

// Closes the help window that `w` opened.
void CloseHelp(platform::WindowHandle w);

// Opens url in the default web browser, or says why not.
void OpenWebPage(platform::WindowHandle h, const std::string& url);

// Only a ".txt" file goes to the shell: anything else could be run.
bool IsTextFileName(const std::string& name);

// Opens a script in the user's text editor (the shell's "open" verb, `folder`
// as working directory, "" for none); when it is no ".txt" file or the shell
// fails, shows `failure` (critical, application title) and returns false.
bool OpenInEditor(platform::WindowHandle owner, const std::string& path, const std::string& folder,
                  const std::string& failure);

// Starts the default mail program with address, or says it could not.
void OpenMailClient(platform::WindowHandle h, const std::string& address);

// Reads a text value (valueName empty: the key's default value), for reading
// only. False, result empty, when it cannot be read.
bool GetRegistryValue(platform::RegRoot root, const std::string& subkey, const std::string& valueName,
                      std::string& result);

inline constexpr std::uint32_t kKeyRead = 0x20019;  // KEY_READ

}  // namespace modMain
