#include "common/vowlark.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vwk {

std::string FixturePath(const std::string& name) {
    std::string p = std::string(VOWLARK_FIXTURES) + "/e2e/" + name;
    std::replace(p.begin(), p.end(), '/', '\\');
    // The build tree's path is a Unix one: Wine shows the root as drive Z:.
    if (p.rfind("\\", 0) == 0) p = "Z:" + p;
    return p;
}

std::string MakeTempDir(const std::string& name) {
    std::string dir = e2e::TempPath(name);
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string CopyFixture(const std::string& fixture, const std::string& dir, const std::string& name) {
    std::string to = dir + "\\" + name;
    CopyFileA(FixturePath(fixture).c_str(), to.c_str(), FALSE);
    return to;
}

std::string Letters(std::size_t length, unsigned seed) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s(length, ' ');
    for (std::size_t i = 0; i < length; ++i) s[i] = kChars[(i * 7 + i / 62 + seed) % 62];
    return s;
}

void FreshSettings(const std::string& script) {
    e2e::DeleteSettings();
    e2e::WriteSetting("Options", "Show Tips at Startup", "0");
    e2e::WriteSetting("Options", "Last Installed Version", "3.1.0");
    e2e::WriteSetting("Options", "Last Script", script);
}

e2e::Process StartVowlark() { return e2e::Process::Start(e2e::Quote(e2e::BinPath("Vowlark.exe"))); }

void Running::Start() {
    ASSERT_TRUE(game.Ready());
    app = StartVowlark();
    ASSERT_TRUE(app);
    main = WaitForMainWindow(app.pid());
    ASSERT_NE(main, nullptr);
    speak = SpeakButton(main);
    ASSERT_NE(speak, nullptr);
}

HWND FindMainWindow(DWORD pid) {
    for (HWND w : e2e::TopLevels("", "Vowlark", pid))
        if (e2e::ClassOf(w) != "#32770" && IsWindowVisible(w) && GetMenu(w)) return w;
    return nullptr;
}

HWND WaitForMainWindow(DWORD pid, unsigned timeoutMs) {
    HWND found = nullptr;
    e2e::WaitUntil([&] { return (found = FindMainWindow(pid)) != nullptr; }, timeoutMs);
    return found;
}

HWND WaitForMessageBox(DWORD pid, unsigned timeoutMs) {
    return e2e::WaitForWindow("#32770", "Vowlark", timeoutMs, pid);
}

bool DismissMessageBox(HWND box) {
    HWND ok = e2e::FindChild(box, "Button", "OK");
    if (!ok) return false;
    e2e::ClickAsync(ok);
    return e2e::WaitGone(box, kWait);
}

HWND ScriptList(HWND main) { return e2e::FindChild(main, "ListBox"); }

HWND SpeakButton(HWND main) {
    if (HWND b = e2e::FindChild(main, "Button", kSpeak)) return b;
    return e2e::FindChild(main, "Button", kStop);
}

// By place, not window order: labels lie beneath the controls.
HWND BoxUnderLabel(HWND main, const std::string& label) {
    HWND l = e2e::FindChild(main, "Static", label);
    if (!l) return nullptr;
    RECT lr;
    GetWindowRect(l, &lr);
    HWND best = nullptr;
    LONG bestTop = 0;
    for (HWND box : e2e::Children(main, "Edit")) {
        RECT br;
        GetWindowRect(box, &br);
        if (br.top < lr.top || br.left >= lr.right || br.right <= lr.left) continue;
        if (!best || br.top < bestTop) {
            best = box;
            bestTop = br.top;
        }
    }
    return best;
}

HWND GroomBox(HWND main) { return BoxUnderLabel(main, "&Groom Name"); }
HWND BrideBox(HWND main) { return BoxUnderLabel(main, "&Bride Name"); }
HWND NextSentenceBox(HWND main) { return BoxUnderLabel(main, "&Next Sentence"); }

bool ClickInto(HWND control) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2), SMTO_ABORTIFHUNG, kWait, &r) &&
           SendMessageTimeoutA(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2), SMTO_ABORTIFHUNG, kWait, &r);
}

void PostAltKey(HWND w, char key) {
    // Repeat count 1 and the context bit: Alt is down.
    PostMessageA(w, WM_SYSCHAR, static_cast<WPARAM>(key), static_cast<LPARAM>(1 | (1 << 29)));
}

bool ChooseMenuItem(HWND main, DWORD pid, char menuKey, char itemKey) {
    PostAltKey(main, menuKey);
    // The drop-down is a window of the menu class once it is open; keys sent
    // before that would go to the menu bar.
    if (!e2e::WaitForWindow("#32768", "", kWait, pid)) return false;
    PostMessageA(main, WM_CHAR, static_cast<WPARAM>(itemKey), 1);
    return e2e::WaitUntil([&] { return e2e::FindTopLevel("#32768", "", pid) == nullptr; }, kWait);
}

void TypeKeys(HWND w, const std::string& text) {
    for (char c : text) PostMessageA(w, WM_CHAR, static_cast<unsigned char>(c), 1);
}

HWND OpenBrowser(HWND main, DWORD pid) {
    HWND button = e2e::FindChild(main, "Button", "...");
    if (!button) return nullptr;
    e2e::ClickAsync(button);
    return e2e::WaitForWindow("", "Vowlark Script Browser", kWait, pid);
}

::testing::AssertionResult SelectInBrowser(HWND browser, const std::string& category, const std::string& script,
                                           const std::string& path) {
    HWND tree = e2e::FindChild(browser, "SysTreeView32");
    HWND list = e2e::FindChild(browser, "SysListView32");
    HWND status = e2e::FindChild(browser, "msctls_statusbar32");
    if (!tree || !list || !status) return ::testing::AssertionFailure() << "the browser's controls are missing";
    TypeKeys(tree, category);
    TypeKeys(list, script);
    if (!e2e::WaitUntil([&] { return e2e::GetText(status) == path; }, kWait))
        return ::testing::AssertionFailure() << "the status bar shows " << e2e::GetText(status);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult LoadFromBrowser(HWND browser, DWORD pid, const std::string& category,
                                           const std::string& script, const std::string& path) {
    if (auto selected = SelectInBrowser(browser, category, script, path); !selected) return selected;
    if (!ChooseMenuItem(browser, pid, 'E', 'L')) return ::testing::AssertionFailure() << "no Edit menu";
    if (!e2e::WaitGone(browser, kWait)) return ::testing::AssertionFailure() << "Load left the browser open";
    return ::testing::AssertionSuccess();
}

bool CloseVowlark(e2e::Process& p, HWND main) {
    e2e::Close(main);
    return p.Wait(kWait);
}

std::string ListLine(HWND list, int index) {
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0, SMTO_ABORTIFHUNG, 5000, &len) ||
        static_cast<LRESULT>(len) == LB_ERR)
        return {};
    std::wstring w(len + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(w.data()),
                             SMTO_ABORTIFHUNG, 5000, &got) ||
        static_cast<LRESULT>(got) == LB_ERR)
        return {};
    w.resize(std::min<size_t>(got, len));
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

}  // namespace vwk
