// Win32 implementations of the platform seam.
#include "platform/win32/services_win32.h"

#include <commdlg.h>
#include <shellapi.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The Win32 headers map these names to their A functions; the seam's methods
// keep the plain names.
#undef ShellExecute
#undef FindExecutable
#undef WinHelp

#include "platform/seam.h"
#include "platform/win32/handles.h"
#include "platform/win32/inputbox.h"
#include "platform/win32/sendkeys.h"

namespace platform::win32 {
namespace {

Pump gPump = nullptr;

HWND ToHwnd(WindowHandle w) { return reinterpret_cast<HWND>(w); }
WindowHandle FromHwnd(HWND w) { return reinterpret_cast<WindowHandle>(w); }
const char* OrNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

// The help viewer answers a request only once it has dealt with it, its own
// message boxes included; requests go to it from a thread of their own, in
// order, so the program never waits on it. The thread lives as long as the
// process (it may be waiting on the viewer when the program ends).
class HelpRequests {
public:
    static HelpRequests& Instance() {
        static auto* requests = new HelpRequests();
        return *requests;
    }
    void Post(std::function<void()> request) {
        {
            std::lock_guard<std::mutex> lock(m_);
            queue_.push_back(std::move(request));
        }
        ready_.notify_one();
    }

private:
    HelpRequests() { std::thread([this] { Run(); }).detach(); }
    void Run() {
        for (;;) {
            std::function<void()> next;
            {
                std::unique_lock<std::mutex> lock(m_);
                ready_.wait(lock, [this] { return !queue_.empty(); });
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            next();
        }
    }
    std::mutex m_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
};

class GameInput final : public IGameInput {
public:
    WindowHandle FindTopLevel(const std::string& className) override {
        return FromHwnd(FindWindowA(className.c_str(), nullptr));
    }
    bool SetForeground(WindowHandle w) override { return BringToForeground(ToHwnd(w)); }
    WindowHandle Foreground() override { return FromHwnd(GetForegroundWindow()); }
    bool PostChar(WindowHandle w, unsigned code, std::intptr_t lParam) override {
        // PostMessage to no window would queue the character for this thread.
        return w != 0 && PostMessageA(ToHwnd(w), WM_CHAR, code, lParam) != FALSE;
    }
    using IGameInput::SendKeys;
    bool SendKeys(const std::string& keys, std::size_t& chars, const std::function<bool()>& goOn) override {
        return win32::SendKeys(keys, chars, goOn);
    }
};

class Clock final : public IClock {
public:
    std::uint32_t TickCount() override { return GetTickCount(); }
    void Sleep(unsigned ms) override { ::Sleep(ms); }
    bool DoEvents() override { return PumpPending(); }
};

// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>: where
// earlier versions kept their settings. The registry compares key names without
// regard to case, which gives the store its case-insensitive application names.
std::string SettingsKey(const std::string& app, const std::string& section) {
    return "Software\\VB and VBA Program Settings\\" + app + "\\" + section;
}

class Settings final : public ISettings {
public:
    std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& def) override {
        if (app.empty() || section.empty()) return def;
        UniqueHKey k;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKey(app, section).c_str(), 0, KEY_QUERY_VALUE, k.put()) !=
            ERROR_SUCCESS)
            return def;
        DWORD type = 0, size = 0;
        if (RegQueryValueExA(k.get(), key.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return def;
        std::string value(size, '\0');
        if (RegQueryValueExA(k.get(), key.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
            ERROR_SUCCESS)
            return def;
        value.resize(size);
        while (!value.empty() && value.back() == '\0') value.pop_back();
        return value;
    }

    bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override {
        if (app.empty() || section.empty()) return false;
        UniqueHKey k;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey(app, section).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, k.put(), nullptr) != ERROR_SUCCESS)
            return false;
        return RegSetValueExA(k.get(), key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    }
};

// "a|b|c|d" -> "a\0b\0c\0d\0\0"
std::string DialogFilter(const std::string& filter) {
    std::string s = filter;
    for (auto& c : s)
        if (c == '|') c = '\0';
    s.append(2, '\0');
    return s;
}

std::optional<std::string> FileDialog(const FileDialogArgs& a, bool save) {
    std::vector<char> name(32768, '\0');
    a.fileName.copy(name.data(), name.size() - 1);
    std::string filter = DialogFilter(a.filter);

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = a.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(a.filterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = OrNull(a.initialDir);
    ofn.lpstrTitle = OrNull(a.title);
    ofn.lpstrDefExt = OrNull(a.defaultExt);
    ofn.Flags = a.flags;
    BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    if (!ok) return std::nullopt;
    return std::string(name.data());
}

class Prompts final : public IPrompts {
public:
    int MsgBox(const std::string& text, unsigned style, const std::string& title) override {
        // With no window of ours active, keep the box modal to all of them anyway.
        HWND owner = GetActiveWindow();
        return MessageBoxA(owner, text.c_str(), title.c_str(), owner ? style : style | MB_TASKMODAL);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& def) override {
        return ShowInputBox(GetActiveWindow(), prompt, title, def);
    }
    std::optional<std::string> FileOpen(const FileDialogArgs& args) override { return FileDialog(args, false); }
    std::optional<std::string> FileSave(const FileDialogArgs& args) override { return FileDialog(args, true); }
    std::optional<std::uint32_t> ChooseColour(std::uint32_t initial) override {
        static COLORREF custom[16] = {};  // the dialog's custom colours, kept for the run
        CHOOSECOLORA cc{};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = GetActiveWindow();
        cc.rgbResult = initial;
        cc.lpCustColors = custom;
        cc.Flags = CC_RGBINIT;
        if (!ChooseColorA(&cc)) return std::nullopt;
        return cc.rgbResult;
    }
    void Beep() override { MessageBeep(MB_OK); }
};

HKEY RootKey(RegRoot r) {
    switch (r) {
    case RegRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    }
    return HKEY_CURRENT_USER;
}

class Shell final : public IShell {
public:
    std::intptr_t ShellExecute(WindowHandle owner, const std::string& verb, const std::string& file,
                               const std::string& params, const std::string& dir, int show) override {
        return reinterpret_cast<std::intptr_t>(
            ShellExecuteA(ToHwnd(owner), OrNull(verb), file.c_str(), OrNull(params), OrNull(dir), show));
    }

    std::intptr_t FindExecutable(const std::string& file, const std::string& dir, std::string& result) override {
        char exe[MAX_PATH + 1] = {};
        auto r = reinterpret_cast<std::intptr_t>(FindExecutableA(file.c_str(), OrNull(dir), exe));
        result = r > 32 ? exe : "";
        return r;
    }

    bool StartProcess(const std::string& commandLine) override {
        std::vector<char> cmd(commandLine.begin(), commandLine.end());
        cmd.push_back('\0');
        STARTUPINFOA si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return false;
        UniqueHandle process(pi.hProcess), thread(pi.hThread);
        return true;
    }

    // True once the request is on its way to the viewer.
    bool WinHelp(WindowHandle w, const std::string& helpFile, unsigned command, std::uintptr_t data) override {
        HelpRequests::Instance().Post(
            [h = ToHwnd(w), helpFile, command, data] { WinHelpA(h, helpFile.c_str(), command, data); });
        return true;
    }

    bool RegQuery(RegRoot root, const std::string& subkey, std::uint32_t access, const std::string& valueName,
                  std::size_t bufferSize, RegValue& out) override {
        UniqueHKey k;
        if (RegOpenKeyExA(RootKey(root), subkey.c_str(), 0, access, k.put()) != ERROR_SUCCESS) return false;
        // Never a null buffer: with one the call reports the size and succeeds.
        std::vector<unsigned char> buf(bufferSize ? bufferSize : 1);
        DWORD type = 0, size = static_cast<DWORD>(bufferSize);
        if (RegQueryValueExA(k.get(), valueName.c_str(), nullptr, &type, buf.data(), &size) != ERROR_SUCCESS)
            return false;
        buf.resize(size);
        out.type = type;
        out.data = std::move(buf);
        return true;
    }
};

}  // namespace

bool PumpPending() { return gPump ? gPump() : true; }

void InstallWin32Services(Pump pump) {
    gPump = pump;
    static GameInput game;
    static Clock clock;
    static Settings settings;
    static Prompts prompts;
    static Shell shell;
    Install({&game, &clock, &settings, &prompts, &shell});
}

}  // namespace platform::win32
