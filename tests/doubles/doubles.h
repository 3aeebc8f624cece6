// Test doubles for the platform seam: every call is recorded; prompts are
// answered from a queue.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/seam.h"

namespace doubles {

// A fake game client: windows by class, everything posted to them recorded.
class FakeGame : public platform::IGameInput {
public:
    struct Posted {
        platform::WindowHandle w;
        unsigned code;
        std::intptr_t lParam;
    };
    std::map<std::string, platform::WindowHandle> windows;  // class -> handle
    platform::WindowHandle foreground = 0;
    std::vector<Posted> posted;
    std::vector<std::string> keys;  // SendKeys texts
    std::vector<std::string> lookups;
    int foregroundCalls = 0;

    platform::WindowHandle FindTopLevel(const std::string& cls) override {
        lookups.push_back(cls);
        auto it = windows.find(cls);
        return it == windows.end() ? 0 : it->second;
    }
    bool SetForeground(platform::WindowHandle w) override {
        ++foregroundCalls;
        foreground = w;
        return w != 0;
    }
    platform::WindowHandle Foreground() override { return foreground; }
    // When set, a post it refuses fails and is not recorded (a full queue).
    std::function<bool(unsigned code)> accepts;
    bool PostChar(platform::WindowHandle w, unsigned code, std::intptr_t lParam) override {
        if (accepts && !accepts(code)) return false;
        posted.push_back({w, code, lParam});
        return true;
    }
    // When set, how many characters of a key text the system takes (the rest
    // is blocked, or left once goOn said no between slices).
    std::function<std::size_t(const std::string& keys, const std::function<bool()>& goOn)> keysTaken;
    using platform::IGameInput::SendKeys;
    bool SendKeys(const std::string& k, std::size_t& chars, const std::function<bool()>& goOn) override {
        keys.push_back(k);
        chars = keysTaken ? keysTaken(k, goOn) : k.size();
        return chars == k.size();
    }

    // The posted codes as a string (13 shows as '\r', 8 as '\b').
    std::string Typed() const {
        std::string s;
        for (auto& p : posted) s += static_cast<char>(p.code);
        return s;
    }
};

// A clock that only moves when told to; Sleep advances it.
class FakeClock : public platform::IClock {
public:
    std::uint32_t now = 1000;
    std::vector<unsigned> sleeps;
    int doEvents = 0;
    std::function<void()> onDoEvents;  // lets a test act "in the middle"
    bool quit = false;                 // the message loop's quit has been seen
    std::uint32_t TickCount() override { return now; }
    void Sleep(unsigned ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
    bool DoEvents() override {
        ++doEvents;
        if (onDoEvents) onDoEvents();
        return !quit;
    }
};

// Settings in memory; application names compare without regard to case.
class FakeSettings : public platform::ISettings {
public:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
    std::vector<std::tuple<std::string, std::string, std::string, std::string>> writes;

    static std::string Upper(std::string s) {
        for (auto& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return s;
    }
    std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& def) override {
        auto it = values.find({Upper(app), Upper(section), Upper(key)});
        return it == values.end() ? def : it->second;
    }
    // Keys whose writes the store refuses (recorded, not kept).
    std::set<std::string> refused;

    bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override {
        writes.emplace_back(app, section, key, value);
        if (refused.count(key)) return false;
        values[{Upper(app), Upper(section), Upper(key)}] = value;
        return true;
    }
    void Set(const std::string& section, const std::string& key, const std::string& value) {
        values[{"VOWLARK", Upper(section), Upper(key)}] = value;
    }
    std::string Get(const std::string& section, const std::string& key, const std::string& def = "") {
        return GetSetting("Vowlark", section, key, def);
    }
};

// Prompts answered from queues; every question recorded.
class FakePrompts : public platform::IPrompts {
public:
    struct Asked {
        std::string kind;  // "msgbox", "input", "open", "save", "colour"
        std::string text;
        unsigned style = 0;  // file dialogs: their OFN_ flags
        std::string title;
    };
    std::vector<Asked> asked;
    std::deque<int> msgAnswers;  // default: vbOK / vbYes for questions
    std::deque<std::optional<std::string>> inputAnswers;  // default: cancelled
    std::deque<std::optional<std::string>> fileAnswers;   // default: cancelled
    std::deque<std::optional<std::uint32_t>> colourAnswers;

    int MsgBox(const std::string& text, unsigned style, const std::string& title) override {
        asked.push_back({"msgbox", text, style, title});
        if (!msgAnswers.empty()) {
            int a = msgAnswers.front();
            msgAnswers.pop_front();
            return a;
        }
        unsigned buttons = style & 7;
        return (buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel) ? platform::vbYes : platform::vbOK;
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& def) override {
        asked.push_back({"input", prompt, 0, title + "|" + def});
        return Pop(inputAnswers);
    }
    std::optional<std::string> FileOpen(const platform::FileDialogArgs& a) override {
        asked.push_back({"open", a.filter, a.flags, a.title});
        return Pop(fileAnswers);
    }
    std::optional<std::string> FileSave(const platform::FileDialogArgs& a) override {
        asked.push_back({"save", a.filter, a.flags, a.title});
        return Pop(fileAnswers);
    }
    std::optional<std::uint32_t> ChooseColour(std::uint32_t) override {
        asked.push_back({"colour", "", 0, ""});
        if (colourAnswers.empty()) return std::nullopt;
        auto a = colourAnswers.front();
        colourAnswers.pop_front();
        return a;
    }
    int beeps = 0;
    void Beep() override { ++beeps; }
    std::vector<std::string> Messages() const {
        std::vector<std::string> v;
        for (auto& a : asked)
            if (a.kind == "msgbox") v.push_back(a.text);
        return v;
    }

private:
    template <class T>
    static T Pop(std::deque<T>& q) {
        if (q.empty()) return T{};
        T v = q.front();
        q.pop_front();
        return v;
    }
};

class FakeShell : public platform::IShell {
public:
    struct Call {
        std::string what, a, b;
        std::uintptr_t n = 0;
    };
    std::vector<Call> calls;
    std::intptr_t shellResult = 42;
    std::intptr_t findResult = 42;
    std::string foundExe = "C:\\Browser\\browser.exe";
    bool startOk = true;
    bool regOk = false;
    platform::RegValue regValue;
    std::uint32_t lastAccess = 0;

    std::intptr_t ShellExecute(platform::WindowHandle, const std::string& verb, const std::string& file,
                               const std::string& params, const std::string&, int show) override {
        calls.push_back({"shell:" + verb, file, params, static_cast<std::uintptr_t>(show)});
        return shellResult;
    }
    std::intptr_t FindExecutable(const std::string& file, const std::string&, std::string& result) override {
        calls.push_back({"find", file, "", 0});
        result = findResult > 32 ? foundExe : "";
        return findResult;
    }
    bool StartProcess(const std::string& cmd) override {
        calls.push_back({"start", cmd, "", 0});
        return startOk;
    }
    bool WinHelp(platform::WindowHandle, const std::string& file, unsigned cmd, std::uintptr_t data) override {
        calls.push_back({"help", file, std::to_string(cmd), data});
        return true;
    }
    bool RegQuery(platform::RegRoot, const std::string& subkey, std::uint32_t access, const std::string& name,
                  std::size_t bufferSize, platform::RegValue& out) override {
        calls.push_back({"reg", subkey, name, bufferSize});
        lastAccess = access;
        if (!regOk || regValue.data.size() > bufferSize) return false;
        out = regValue;
        return true;
    }
};

// Installs a full set of doubles for the lifetime of the object.
struct FakeServices {
    FakeGame game;
    FakeClock clock;
    FakeSettings settings;
    FakePrompts prompts;
    FakeShell shell;
    platform::Services previous;
    FakeServices() { previous = platform::Install({&game, &clock, &settings, &prompts, &shell}); }
    ~FakeServices() { platform::Install(previous); }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;
};


// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0;; ++attempt) {
            path_ = (base / ("vowlark-test-" + std::to_string(rd()))).string();
            std::error_code ec;
            if (std::filesystem::create_directory(path_, ec)) break;
            if (attempt == 100) throw std::runtime_error("cannot create a temporary folder under " + base.string());
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string Path(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
    // Writes the bytes as they are; returns the file's path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string p = Path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

private:
    std::string path_;
};

// The help file in `folder` while the object lives: without it a help
// request shows the program's own message and reaches no viewer.
class HelpFileIn {
public:
    explicit HelpFileIn(const std::string& folder)
        : path_((folder.empty() ? std::filesystem::path("Vowlark.hlp") : std::filesystem::path(folder) / "Vowlark.hlp")
                    .string()) {
        std::ofstream(path_, std::ios::binary) << "help";
    }
    ~HelpFileIn() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    HelpFileIn(const HelpFileIn&) = delete;
    HelpFileIn& operator=(const HelpFileIn&) = delete;

private:
    std::string path_;
};

}  // namespace doubles
