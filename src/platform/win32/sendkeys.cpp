#include "platform/win32/sendkeys.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/services_win32.h"

namespace platform::win32 {
namespace {

enum : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };  // the bits of VkKeyScan's high byte

// A brace count above this is taken as a mistake rather than a wish for
// millions of keystrokes.
constexpr unsigned kMaxRepeat = 9999;

// Keys per SendInput call, about 10 ms of them under Wine.
constexpr std::size_t kSliceStrokes = 64;

struct NamedKey {
    const char* name;
    WORD vk;
    bool extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"BACKSPACE", VK_BACK, false}, {"BS", VK_BACK, false},        {"BKSP", VK_BACK, false},
    {"BREAK", VK_CANCEL, true},    {"CAPSLOCK", VK_CAPITAL, false}, {"DELETE", VK_DELETE, true},
    {"DEL", VK_DELETE, true},      {"DOWN", VK_DOWN, true},        {"END", VK_END, true},
    {"ENTER", VK_RETURN, false},   {"ESC", VK_ESCAPE, false},      {"HELP", VK_HELP, false},
    {"HOME", VK_HOME, true},       {"INSERT", VK_INSERT, true},    {"INS", VK_INSERT, true},
    {"LEFT", VK_LEFT, true},       {"NUMLOCK", VK_NUMLOCK, true},  {"PGDN", VK_NEXT, true},
    {"PGUP", VK_PRIOR, true},      {"PRTSC", VK_SNAPSHOT, true},   {"RIGHT", VK_RIGHT, true},
    {"SCROLLLOCK", VK_SCROLL, false}, {"TAB", VK_TAB, false},      {"UP", VK_UP, true},
    {"ADD", VK_ADD, false},        {"SUBTRACT", VK_SUBTRACT, false}, {"MULTIPLY", VK_MULTIPLY, false},
    {"DIVIDE", VK_DIVIDE, true},
};

// One key press: a virtual key, or (vk 0) a character sent as Unicode.
struct Stroke {
    WORD vk = 0;
    wchar_t ch = 0;
    bool extended = false;
    unsigned mods = 0;
    std::size_t end = 0;  // where its part of the text ends
};

std::optional<Stroke> NamedStroke(const std::string& name) {
    for (const auto& k : kNamedKeys)
        if (_stricmp(k.name, name.c_str()) == 0) return Stroke{k.vk, 0, k.extended, 0};
    // F1 .. F16
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return std::nullopt;
            n = n * 10 + (name[i] - '0');
        }
        if (n >= 1 && n <= 16) return Stroke{static_cast<WORD>(VK_F1 + n - 1), 0, false, 0};
    }
    return std::nullopt;
}

// Characters beyond ASCII always go as Unicode keystrokes: Wine answers
// VkKeyScan for an accented letter with the plain letter's key, and where a
// keyboard has the key the character arrives the same either way.
Stroke CharStroke(char c) {
    SHORT scan = static_cast<unsigned char>(c) < 0x80 ? VkKeyScanA(c) : -1;
    if (scan == -1) {
        wchar_t wc = 0;
        MultiByteToWideChar(CP_ACP, 0, &c, 1, &wc, 1);
        return Stroke{0, wc, false, 0};
    }
    return Stroke{LOBYTE(scan), 0, false, static_cast<unsigned>(HIBYTE(scan)) & (kShift | kCtrl | kAlt)};
}

class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}

    std::optional<std::vector<Stroke>> Run() {
        if (!Sequence(0, false)) return std::nullopt;
        return std::move(out_);
    }

private:
    // Items up to the end, or up to the ')' that closes a group.
    bool Sequence(unsigned mods, bool inGroup) {
        while (i_ < s_.size()) {
            if (s_[i_] == ')') {
                if (!inGroup) return false;
                ++i_;
                return true;
            }
            if (!Item(mods)) return false;
        }
        return !inGroup;
    }

    bool Item(unsigned mods) {
        for (; i_ < s_.size(); ++i_) {
            char c = s_[i_];
            if (c == '+') mods |= kShift;
            else if (c == '^') mods |= kCtrl;
            else if (c == '%') mods |= kAlt;
            else break;
        }
        if (i_ >= s_.size()) return false;
        char c = s_[i_++];
        switch (c) {
        case '(': return Sequence(mods, true);
        case '{': return Brace(mods);
        case '~': Push(Stroke{VK_RETURN, 0, false, 0}, mods, 1); return true;
        case ')':
        case '}': return false;
        default: Push(CharStroke(c), mods, 1); return true;
        }
    }

    // After '{': the first character always belongs to the name, so "{}}" and
    // "{{}" are the braces themselves.
    bool Brace(unsigned mods) {
        if (i_ >= s_.size()) return false;
        size_t close = s_.find('}', i_ + 1);
        if (close == std::string::npos) return false;
        std::string body = s_.substr(i_, close - i_);
        i_ = close + 1;

        unsigned count = 1;
        size_t blank = body.rfind(' ');
        if (body.size() > 1 && blank != std::string::npos && blank > 0 && blank + 1 < body.size()) {
            std::string digits = body.substr(blank + 1);
            if (std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; })) {
                if (digits.size() > 4) return false;
                count = static_cast<unsigned>(std::stoul(digits));
                if (count > kMaxRepeat) return false;
                body.resize(blank);
            }
        }
        if (body.size() == 1) {
            Push(CharStroke(body[0]), mods, count);
            return true;
        }
        auto named = NamedStroke(body);
        if (!named) return false;
        Push(*named, mods, count);
        return true;
    }

    void Push(Stroke st, unsigned mods, unsigned count) {
        st.mods |= mods;
        st.end = i_;
        for (unsigned n = 0; n < count; ++n) out_.push_back(st);
    }

    const std::string& s_;
    size_t i_ = 0;
    std::vector<Stroke> out_;
};

INPUT KeyInput(WORD vk, bool up, bool extended) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

INPUT UnicodeInput(wchar_t ch, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = ch;
    in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return in;
}

constexpr struct {
    unsigned bit;
    WORD vk;
} kModifierKeys[] = {{kShift, VK_SHIFT}, {kCtrl, VK_CONTROL}, {kAlt, VK_MENU}};

void AppendStroke(std::vector<INPUT>& out, const Stroke& st) {
    for (const auto& m : kModifierKeys)
        if (st.mods & m.bit) out.push_back(KeyInput(m.vk, false, false));
    if (st.vk) {
        out.push_back(KeyInput(st.vk, false, st.extended));
        out.push_back(KeyInput(st.vk, true, st.extended));
    } else {
        out.push_back(UnicodeInput(st.ch, false));
        out.push_back(UnicodeInput(st.ch, true));
    }
    for (auto m = std::rbegin(kModifierKeys); m != std::rend(kModifierKeys); ++m)
        if (st.mods & m->bit) out.push_back(KeyInput(m->vk, true, false));
}

// Lets other threads' sent messages through while this one waits on them, so
// neither waits on the other; posted and input messages stay queued.
void AnswerSentMessages() {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Another thread's queue cannot be looked into, but WM_PAINT is only made once
// a queue holds no posted or input messages: a spot of the window invalidated
// after the keys turns valid again once its thread has read every one of them.
// A window that never paints (hidden, minimized, or one that does not validate)
// gets a bounded wait instead.
void WaitForOtherThread(HWND target) {
    if (!IsWindowVisible(target) || IsIconic(target)) return;
    RECT spot{0, 0, 1, 1};
    InvalidateRect(target, &spot, FALSE);
    const DWORD start = GetTickCount();
    while (GetUpdateRect(target, nullptr, FALSE) && GetTickCount() - start < 1000) {
        AnswerSentMessages();
        Sleep(1);
    }
}

}  // namespace

void WaitForKeyboardFocus(HWND expected) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD waited = GetTickCount() - start;
        HWND fg = GetForegroundWindow();
        if (fg && (!expected || fg == expected)) {
            DWORD thread = GetWindowThreadProcessId(fg, nullptr);
            if (thread == GetCurrentThreadId()) return;
            GUITHREADINFO gui{};
            gui.cbSize = sizeof gui;
            if (GetGUIThreadInfo(thread, &gui) && (gui.hwndFocus || (gui.hwndActive && waited >= 100))) return;
        }
        if (waited >= 1000) return;
        AnswerSentMessages();
        Sleep(1);
    }
}

bool BringToForeground(HWND w) {
    if (!SetForegroundWindow(w)) return false;
    WaitForKeyboardFocus(w);
    return true;
}

std::optional<std::vector<INPUT>> ParseKeys(const std::string& keys) {
    auto strokes = Parser(keys).Run();
    if (!strokes) return std::nullopt;
    std::vector<INPUT> out;
    out.reserve(strokes->size() * 4);
    for (const auto& st : *strokes) AppendStroke(out, st);
    return out;
}

bool SendKeys(const std::string& keys, std::size_t& chars, const std::function<bool()>& goOn) {
    chars = 0;
    auto strokes = Parser(keys).Run();
    if (!strokes) return false;
    if (strokes->empty()) {
        chars = keys.size();
        return true;
    }
    WaitForKeyboardFocus(nullptr);
    HWND target = GetForegroundWindow();
    const bool ours = target && GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId();
    std::vector<INPUT> events;
    for (std::size_t first = 0; first < strokes->size(); first += kSliceStrokes) {
        if (first > 0) {
            // A long text: this thread keeps answering its messages, and the
            // rest goes only while the same window is in front.
            PumpPending();
            if (GetForegroundWindow() != target || (goOn && !goOn())) return false;
        }
        events.clear();
        const std::size_t end = std::min(strokes->size(), first + kSliceStrokes);
        std::vector<std::size_t> strokeEnds;  // events up to the end of each stroke
        for (std::size_t i = first; i < end; ++i) {
            AppendStroke(events, (*strokes)[i]);
            strokeEnds.push_back(events.size());
        }
        const UINT inserted = SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
        if (inserted < events.size()) {
            // Input is blocked: only the keys whose events all went in count.
            for (std::size_t i = 0; i < strokeEnds.size() && strokeEnds[i] <= inserted; ++i)
                chars = (*strokes)[first + i].end;
            return false;
        }
        chars = (*strokes)[end - 1].end;
    }
    if (ours)
        PumpPending();  // the keys are in this thread's queue already
    else if (target)
        WaitForOtherThread(target);
    return true;
}

}  // namespace platform::win32
