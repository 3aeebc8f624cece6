// The seam between the program and the window system. Portable code talks only
// to these interfaces; a process installs the Win32 set at start, a test
// installs doubles (tests/doubles).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// <windows.h> turns these into their ...A names; the seam's methods keep the plain ones.
#ifdef WinHelp
#undef WinHelp
#endif
#ifdef ShellExecute
#undef ShellExecute
#endif
#ifdef FindExecutable
#undef FindExecutable
#endif

namespace platform {

using WindowHandle = std::uintptr_t;  // an HWND's value; 0 means none

// Message-box styles and answers: the same numbers as the Win32 MB_ and ID values.
enum MsgStyle : unsigned {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Finding the game client and typing into it.
class IGameInput {
public:
    virtual ~IGameInput() = default;
    // A top-level window of that class, no title given; 0 when none.
    virtual WindowHandle FindTopLevel(const std::string& className) = 0;
    virtual bool SetForeground(WindowHandle w) = 0;
    virtual WindowHandle Foreground() = 0;
    // PostMessage(w, WM_CHAR, code, lParam).
    virtual bool PostChar(WindowHandle w, unsigned code, std::intptr_t lParam) = 0;
    // Synthesized keystrokes in the "{ENTER}" syntax; returns once they are
    // processed. False when the text breaks the syntax, when the system took
    // fewer keys than it was given, when another window came to the front, or
    // when `goOn` (asked between the slices of a long text, once this thread's
    // messages were processed) said no; `chars`: how many characters of `keys`
    // had all their keystrokes sent.
    virtual bool SendKeys(const std::string& keys, std::size_t& chars, const std::function<bool()>& goOn) = 0;
    bool SendKeys(const std::string& keys) {
        std::size_t chars = 0;
        return SendKeys(keys, chars, {});
    }
};

// Time and the message pump.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::uint32_t TickCount() = 0;
    virtual void Sleep(unsigned ms) = 0;  // a plain wait that processes nothing
    // Processes pending window messages; false once the message loop's quit
    // has been seen (it stays queued for the loop).
    virtual bool DoEvents() = 0;
};

// Per-user settings: app / section / key -> text.
class ISettings {
public:
    virtual ~ISettings() = default;
    virtual std::string GetSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& def) = 0;
    // False when the store refused the value (it keeps what it had).
    virtual bool SaveSetting(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& value) = 0;
};

struct FileDialogArgs {
    std::string title;
    std::string filter;      // "Text files (*.txt)|*.txt|All files (*.*)|*.*"
    int filterIndex = 1;
    std::string initialDir;
    std::string fileName;    // initial name
    std::string defaultExt;
    unsigned flags = 0;      // OFN_ flags
};

// Everything that asks the user something.
class IPrompts {
public:
    virtual ~IPrompts() = default;
    virtual int MsgBox(const std::string& text, unsigned style, const std::string& title) = 0;
    // nullopt when the user cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& def) = 0;
    virtual std::optional<std::string> FileOpen(const FileDialogArgs& args) = 0;
    virtual std::optional<std::string> FileSave(const FileDialogArgs& args) = 0;
    // COLORREF in, COLORREF out; nullopt when cancelled.
    virtual std::optional<std::uint32_t> ChooseColour(std::uint32_t initial) = 0;
    // The short default sound of a refused request.
    virtual void Beep() = 0;
};

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine };

struct RegValue {
    std::uint32_t type = 0;          // REG_SZ = 1, ...
    std::vector<unsigned char> data;  // raw bytes as stored
};

// Shell, processes, help and the registry reads outside the settings store.
class IShell {
public:
    virtual ~IShell() = default;
    // Result as ShellExecuteA: more than 32 means success.
    virtual std::intptr_t ShellExecute(WindowHandle owner, const std::string& verb, const std::string& file,
                                       const std::string& params, const std::string& dir, int show) = 0;
    // Result as FindExecutableA; the program's path in `result`.
    virtual std::intptr_t FindExecutable(const std::string& file, const std::string& dir, std::string& result) = 0;
    // CreateProcess with a normal, focused window.
    virtual bool StartProcess(const std::string& commandLine) = 0;
    virtual bool WinHelp(WindowHandle w, const std::string& helpFile, unsigned command, std::uintptr_t data) = 0;
    // Opens root\subkey with `access`, reads the value (bufferSize bytes at most), closes the key.
    // False when the key cannot be opened or the value cannot be read into the buffer.
    virtual bool RegQuery(RegRoot root, const std::string& subkey, std::uint32_t access,
                          const std::string& valueName, std::size_t bufferSize, RegValue& out) = 0;
};

struct Services {
    IGameInput* game = nullptr;
    IClock* clock = nullptr;
    ISettings* settings = nullptr;
    IPrompts* prompts = nullptr;
    IShell* shell = nullptr;
};

// Installs the services the process uses; returns the previous set (tests restore it).
Services Install(const Services& s);
const Services& Current();

inline IGameInput& Game() { return *Current().game; }
inline IClock& Clock() { return *Current().clock; }
inline ISettings& Settings() { return *Current().settings; }
inline IPrompts& Prompts() { return *Current().prompts; }
inline IShell& Shell() { return *Current().shell; }

}  // namespace platform
