#include "model/modMain.h"

#include "base/text.h"
#include "platform/fs.h"

namespace modMain {

namespace {
constexpr unsigned kHelpContext = 1;   // HELP_CONTEXT
constexpr unsigned kHelpContents = 3;  // HELP_CONTENTS
constexpr unsigned kHelpQuit = 2;      // HELP_QUIT
constexpr int kShowNormal = 5;         // SW_SHOW
constexpr int kShowNormalWindow = 1;   // SW_SHOWNORMAL
constexpr std::uint32_t kRegSz = 1;    // REG_SZ
constexpr std::intptr_t kShellFailedMax = 32;

// Deletes the file when the scope ends, however it ends.
struct RemoveOnExit {
    std::string path;
    ~RemoveOnExit() { fsx::RemoveFile(path); }
};
}  // namespace

std::string VersionText() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

void ApplyUnicodeTable(std::string_view data) {
    text::ForEachLine(data, [](std::string_view raw) {
        std::string_view t = text::TrimView(raw);
        if (t.size() > 2) gUnicodeTable[static_cast<unsigned char>(t[0])] = std::string(t.substr(2));
    });
}

void LoadUnicodeTable() {
    for (int i = 0; i < 256; ++i) gUnicodeTable[i] = std::string(1, static_cast<char>(i));
    const std::string path = fsx::ResolvePath(fsx::JoinPath(gAppPath, "Unicode.ini"));
    if (path.empty()) return;
    std::string data;
    // A read that fails part way still applies the lines read before it.
    if (fsx::ReadTextFile(path, data) == fsx::ReadStatus::OpenFailed) return;
    ApplyUnicodeTable(data);
}

std::string UnicodeTranslate(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) out += gUnicodeTable[static_cast<unsigned char>(c)];
    return out;
}

namespace {
// The test every help request passes first.
bool HelpFileThere() {
    const std::string path = fsx::JoinPath(gAppPath, kHelpFileName);
    if (!fsx::ResolvePath(path).empty()) return true;
    platform::Prompts().MsgBox("Help is not available: the help file \"" + path + "\" cannot be found.",
                               platform::vbOKOnly | platform::vbInformation, gAppTitle);
    return false;
}
}  // namespace

void ShowFormHelp(platform::WindowHandle w, int helpContext) {
    if (!HelpFileThere()) return;
    if (helpContext != 0)
        platform::Shell().WinHelp(w, gHelpFile, kHelpContext, static_cast<std::uintptr_t>(helpContext));
    else
        platform::Shell().WinHelp(w, gHelpFile, kHelpContents, 0);
}

void OpenHelpFile(platform::WindowHandle w) {
    // Whatever the shell answers, nothing is reported.
    if (HelpFileThere()) platform::Shell().ShellExecute(w, "open", gHelpFile, "", gAppPath, kShowNormalWindow);
}

void CloseHelp(platform::WindowHandle w) { platform::Shell().WinHelp(w, gHelpFile, kHelpQuit, 0); }

void OpenWebPage(platform::WindowHandle h, const std::string& url) {
    // The probe goes to the user's temporary folder under a name of its own:
    // the root of drive C: is often not writable, and a fixed name collides.
    RemoveOnExit probe{fsx::UniqueTempName("temphtm", ".HTM")};
    std::string browser;
    bool found = fsx::WriteLinesAtomic(probe.path, {"<HTML> <\\HTML>"}) &&
                 platform::Shell().FindExecutable(probe.path, "", browser) > kShellFailedMax;
    if (!found) {
        platform::Prompts().MsgBox("Could not find default web Browser",
                                   platform::vbOKOnly | platform::vbExclamation, "Browser Not Found");
        return;
    }
    if (platform::Shell().ShellExecute(h, "open", browser, url, "", kShowNormal) <= kShellFailedMax)
        platform::Prompts().MsgBox("Web Page not Opened", platform::vbOKOnly | platform::vbExclamation,
                                   "URL Failed");
}

bool IsTextFileName(const std::string& name) {
    const std::string file = fsx::FileNameOf(name);
    const std::size_t dot = file.rfind('.');
    return dot != std::string::npos && dot > 0 && text::IEquals(file.substr(dot), ".txt");
}

bool OpenInEditor(platform::WindowHandle owner, const std::string& path, const std::string& folder,
                  const std::string& failure) {
    if (IsTextFileName(path) &&
        platform::Shell().ShellExecute(owner, "open", path, "", folder, kShowNormalWindow) > kShellFailedMax)
        return true;
    platform::Prompts().MsgBox(failure, platform::vbCritical, gAppTitle);
    return false;
}

void OpenMailClient(platform::WindowHandle, const std::string& address) {
    std::string command;
    if (!GetRegistryValue(platform::RegRoot::ClassesRoot, "mailto\\shell\\open\\command", "", command))
        command.clear();
    bool started = false;
    // Without a registered mail program there is nothing to start: running
    // the bare address as a command line could start whatever bears its name.
    if (!command.empty()) {
        if (command.find("%1") != std::string::npos)
            command = text::ReplaceFirst(command, "%1", address);
        else
            command += " \"" + address + "\"";
        started = platform::Shell().StartProcess(command);
    }
    if (!started)
        platform::Prompts().MsgBox("Error 0", platform::vbOKOnly | platform::vbCritical, "Mail Error");
}

bool GetRegistryValue(platform::RegRoot root, const std::string& subkey, const std::string& valueName,
                      std::string& result) {
    platform::RegValue value;
    // Read access only: an ordinary user may not open HKEY_CLASSES_ROOT keys for writing.
    if (!platform::Shell().RegQuery(root, subkey, kKeyRead, valueName, 1024, value)) {
        result.clear();
        return false;
    }
    std::size_t n = value.data.size();
    if (n > 0 && value.data[n - 1] == 0) --n;
    if (value.type == kRegSz)
        result.assign(reinterpret_cast<const char*>(value.data.data()), n);
    else
        result.clear();
    return true;
}

}  // namespace modMain
