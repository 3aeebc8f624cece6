#include "common/e2e.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/win32/handles.h"

namespace e2e {
namespace {

using platform::win32::UniqueHKey;

std::string SettingsKey(const std::string& app, const std::string& section = "") {
    std::string k = "Software\\VB and VBA Program Settings\\" + app;
    if (!section.empty()) k += "\\" + section;
    return k;
}

bool Matches(HWND w, const std::string& cls, const std::string& caption, DWORD pid) {
    if (pid) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner != pid) return false;
    }
    if (!cls.empty() && _stricmp(ClassOf(w).c_str(), cls.c_str()) != 0) return false;
    if (!caption.empty() && CaptionOf(w) != caption) return false;
    return true;
}

struct Search {
    const std::string* cls;
    const std::string* caption;
    DWORD pid;
    bool hiddenToo;
    std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    if ((s->hiddenToo || IsWindowVisible(w)) && Matches(w, *s->cls, *s->caption, s->pid)) s->found.push_back(w);
    return TRUE;
}

std::string Narrow(const std::wstring& w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

constexpr UINT kSendTimeout = 5000;

LRESULT SendW(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutW(w, msg, wp, lp, SMTO_ABORTIFHUNG, kSendTimeout, &r)) return LB_ERR;
    return static_cast<LRESULT>(r);
}

}  // namespace

std::string BinDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/"));
}

std::string BinPath(const std::string& name) { return BinDir() + "\\" + name; }

std::string TempPath(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    // Process ids come round again: a path an earlier run left behind is not fresh.
    for (;;) {
        std::string path = std::string(dir) + "vowlark-" + std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(++counter) + "-" + name;
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return path;
    }
}

std::string Quote(const std::string& arg) { return "\"" + arg + "\""; }

double NowMs() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / perMs;
}

void PumpFor(unsigned ms) {
    Stopwatch sw;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (sw.ms() >= ms) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(5, ms - sw.ms()), QS_ALLINPUT);
    }
}

bool WaitUntil(const std::function<bool()>& cond, unsigned timeoutMs, unsigned stepMs) {
    Stopwatch sw;
    for (;;) {
        if (cond()) return true;
        if (sw.ms() >= timeoutMs) return cond();
        PumpFor(stepMs);
    }
}

// --- Process

Process Process::Start(const std::string& commandLine, const std::string& workDir) {
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    Process p;
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &si, &pi))
        return p;
    CloseHandle(pi.hThread);
    p.handle_ = pi.hProcess;
    p.pid_ = pi.dwProcessId;
    return p;
}

Process::~Process() {
    Kill();
    if (handle_) CloseHandle(handle_);
}

Process::Process(Process&& o) noexcept
    : handle_(std::exchange(o.handle_, nullptr)), pid_(std::exchange(o.pid_, 0)) {}

Process& Process::operator=(Process&& o) noexcept {
    if (this != &o) {
        Kill();
        if (handle_) CloseHandle(handle_);
        handle_ = std::exchange(o.handle_, nullptr);
        pid_ = std::exchange(o.pid_, 0);
    }
    return *this;
}

bool Process::Running() const { return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }

bool Process::Wait(unsigned timeoutMs) {
    if (!handle_) return true;
    return WaitUntil([&] { return !Running(); }, timeoutMs, 10);
}

bool Process::WaitIdle(unsigned timeoutMs) { return handle_ && WaitForInputIdle(handle_, timeoutMs) == 0; }

std::optional<DWORD> Process::ExitCode() const {
    DWORD code = 0;
    if (!handle_ || Running() || !GetExitCodeProcess(handle_, &code)) return std::nullopt;
    return code;
}

void Process::Kill() {
    if (!Running()) return;
    TerminateProcess(handle_, 1);
    WaitForSingleObject(handle_, 5000);
}

// --- Logs and the stand-in

std::vector<std::string> ReadLines(const std::string& path) {
    auto file = platform::win32::FileHandle(CreateFileA(path.c_str(), GENERIC_READ,
                                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::vector<std::string> lines;
    if (!file) return lines;
    std::string text;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(file.get(), buf, sizeof buf, &got, nullptr) && got > 0) text.append(buf, got);
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

StandIn::StandIn(const std::string& className, unsigned timeoutMs) : log_(TempPath("standin.log")) {
    process_ = Process::Start(Quote(BinPath("emberfell_standin.exe")) + " " + Quote(log_) + " " + Quote(className));
    if (!process_) return;
    WaitUntil(
        [&] {
            auto lines = ReadLines(log_);
            if (std::find(lines.begin(), lines.end(), "READY") == lines.end()) return !process_.Running();
            window_ = FindTopLevel(className, "", process_.pid());
            return window_ != nullptr;
        },
        timeoutMs);
}

StandIn::~StandIn() {
    if (process_.Running() && !Close(3000)) process_.Kill();
    DeleteFileA(log_.c_str());
}

std::vector<std::string> StandIn::AllEvents() const {
    auto lines = ReadLines(log_);
    auto ready = std::find(lines.begin(), lines.end(), "READY");
    if (ready == lines.end()) return {};
    return {ready + 1, lines.end()};
}

std::vector<std::string> StandIn::Events() const {
    auto all = AllEvents();
    if (skip_ >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(skip_), all.end()};
}

std::vector<std::string> StandIn::CharLines() const {
    std::vector<std::string> v;
    for (auto& e : Events())
        if (e.rfind("CHAR ", 0) == 0) v.push_back(e);
    return v;
}

std::string StandIn::Typed() const {
    std::string s;
    for (auto& e : CharLines()) s += static_cast<char>(std::stoul(e.substr(5)));
    return s;
}

bool StandIn::WaitForEvents(size_t count, unsigned timeoutMs) const {
    return WaitUntil([&] { return Events().size() >= count; }, timeoutMs);
}

bool StandIn::WaitForChars(size_t count, unsigned timeoutMs) const {
    return WaitUntil([&] { return CharLines().size() >= count; }, timeoutMs);
}

void StandIn::Forget() { skip_ = AllEvents().size(); }

bool StandIn::Close(unsigned timeoutMs) {
    if (!process_.Running()) return true;
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    return process_.Wait(timeoutMs);
}

// --- Windows

std::string ClassOf(HWND w) {
    char buf[256] = {};
    GetClassNameA(w, buf, sizeof buf);
    return buf;
}

std::string CaptionOf(HWND w) {
    std::string s(static_cast<size_t>(GetWindowTextLengthA(w)) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowTextA(w, s.data(), static_cast<int>(s.size()))));
    return s;
}

std::vector<HWND> TopLevels(const std::string& cls, const std::string& caption, DWORD pid, bool hiddenToo) {
    Search s{&cls, &caption, pid, hiddenToo, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND FindTopLevel(const std::string& cls, const std::string& caption, DWORD pid, bool hiddenToo) {
    auto all = TopLevels(cls, caption, pid, hiddenToo);
    return all.empty() ? nullptr : all.front();
}

HWND WaitForWindow(const std::string& cls, const std::string& caption, unsigned timeoutMs, DWORD pid,
                   bool hiddenToo) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTopLevel(cls, caption, pid, hiddenToo)) != nullptr; }, timeoutMs);
    return found;
}

bool WaitGone(HWND w, unsigned timeoutMs) {
    return WaitUntil([&] { return !IsWindow(w); }, timeoutMs);
}

std::vector<HWND> Children(HWND parent, const std::string& cls) {
    std::string any;
    Search s{&cls, &any, 0, true, {}};
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND FindChild(HWND parent, const std::string& cls, const std::string& caption) {
    Search s{&cls, &caption, 0, true, {}};
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&s));
    return s.found.empty() ? nullptr : s.found.front();
}

HWND WaitForChild(HWND parent, const std::string& cls, const std::string& caption, unsigned timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindChild(parent, cls, caption)) != nullptr; }, timeoutMs);
    return found;
}

std::string MessageBoxText(HWND box) {
    if (HWND text = GetDlgItem(box, 0xFFFF)) return GetText(text);
    for (HWND s : Children(box, "Static")) {
        std::string t = GetText(s);
        if (!t.empty()) return t;
    }
    return {};
}

bool Click(HWND button, unsigned timeoutMs) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, timeoutMs, &r) != 0;
}

void ClickAsync(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

std::string GetText(HWND w) {
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutA(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeout, &len)) return {};
    std::string s(len + 1, '\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutA(w, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()), SMTO_ABORTIFHUNG,
                             kSendTimeout, &got))
        return {};
    s.resize(std::min<size_t>(got, len));
    return s;
}

bool SetText(HWND w, const std::string& text) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                               kSendTimeout, &r) &&
           r != 0;
}

void Close(HWND w) { PostMessageA(w, WM_CLOSE, 0, 0); }

void PostCommand(HWND w, WORD id) { PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void PostHotkey(HWND w, int id, UINT modifiers, UINT vk) {
    PostMessageA(w, WM_HOTKEY, static_cast<WPARAM>(id), MAKELPARAM(modifiers, vk));
}

void PressKeys(std::initializer_list<WORD> modifiers, WORD key) {
    std::vector<INPUT> in;
    auto add = [&](WORD vk, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    for (WORD m : modifiers) add(m, false);
    add(key, false);
    add(key, true);
    for (WORD m : modifiers) add(m, true);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// --- List boxes

int ListCount(HWND list) { return static_cast<int>(SendW(list, LB_GETCOUNT, 0, 0)); }

std::vector<std::string> ListLines(HWND list) {
    std::vector<std::string> lines;
    int n = ListCount(list);
    for (int i = 0; i < n; ++i) {
        LRESULT len = SendW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (len == LB_ERR) {
            lines.emplace_back();
            continue;
        }
        std::wstring w(static_cast<size_t>(len) + 1, L'\0');
        LRESULT got = SendW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w.data()));
        w.resize(got == LB_ERR ? 0 : static_cast<size_t>(std::min(got, len)));
        lines.push_back(Narrow(w));
    }
    return lines;
}

bool ListSelected(HWND list, int index) { return SendW(list, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0; }

int ListCurSel(HWND list) { return static_cast<int>(SendW(list, LB_GETCURSEL, 0, 0)); }

// --- Settings

void WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& app) {
    UniqueHKey k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey(app, section).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        k.put(), nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(k.get(), key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

std::optional<std::string> ReadSetting(const std::string& section, const std::string& key, const std::string& app) {
    std::string key_path = SettingsKey(app, section);
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, key_path.c_str(), key.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::string value(size + 1, '\0');
    size = static_cast<DWORD>(value.size());
    if (RegGetValueA(HKEY_CURRENT_USER, key_path.c_str(), key.c_str(), RRF_RT_REG_SZ, nullptr, value.data(),
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(value.find('\0'));
    return value;
}

void DeleteSetting(const std::string& section, const std::string& key, const std::string& app) {
    RegDeleteKeyValueA(HKEY_CURRENT_USER, SettingsKey(app, section).c_str(), key.c_str());
}

void DeleteSection(const std::string& section, const std::string& app) {
    RegDeleteTreeA(HKEY_CURRENT_USER, SettingsKey(app, section).c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, SettingsKey(app, section).c_str());
}

void DeleteSettings(const std::string& app) {
    RegDeleteTreeA(HKEY_CURRENT_USER, SettingsKey(app).c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, SettingsKey(app).c_str());
}

}  // namespace e2e
