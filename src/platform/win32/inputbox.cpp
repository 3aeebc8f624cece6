#include "platform/win32/inputbox.h"

#include <vector>

#include "platform/program_resources.h"

namespace platform::win32 {
namespace {

// Builds a DLGTEMPLATE in memory; the texts are set in WM_INITDIALOG with the
// A functions so they keep the program's code page.
class DialogTemplate {
public:
    DialogTemplate(DWORD style, short cx, short cy, const wchar_t* font, WORD points) {
        Dword(style);
        Dword(0);           // extended style
        countAt_ = words_.size();
        Word(0);            // item count, filled in by Add
        Word(0);            // x
        Word(0);            // y
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(0);            // no menu
        Word(0);            // standard dialog class
        Word(0);            // empty title
        Word(points);
        Text(font);
    }

    // One control; `atom` is the predefined class: 0x80 button, 0x81 edit, 0x82 static.
    void Add(WORD atom, WORD id, DWORD style, short x, short y, short cx, short cy) {
        while (words_.size() % 2) words_.push_back(0);  // DWORD alignment
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(id);
        Word(0xFFFF);
        Word(atom);
        Word(0);  // empty text
        Word(0);  // no creation data
        ++words_[countAt_];
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Word(WORD w) { words_.push_back(w); }
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const wchar_t* s) {
        for (; *s; ++s) Word(static_cast<WORD>(*s));
        Word(0);
    }

    std::vector<WORD> words_;  // WORD-aligned by nature; the start is DWORD-aligned by the allocator
    size_t countAt_ = 0;
};

struct InputBoxState {
    const std::string* prompt;
    const std::string* title;
    const std::string* def;
    std::string answer;
};

std::string WindowText(HWND w) {
    std::string s(static_cast<size_t>(GetWindowTextLengthA(w)) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowTextA(w, s.data(), static_cast<int>(s.size()))));
    return s;
}

INT_PTR CALLBACK InputBoxProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: {
        auto* st = reinterpret_cast<InputBoxState*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        SetWindowTextA(dlg, st->title->c_str());
        if (HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_VOWLARK))) {
            SendMessageA(dlg, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            SendMessageA(dlg, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        }
        SetDlgItemTextA(dlg, kInputBoxPrompt, st->prompt->c_str());
        SetDlgItemTextA(dlg, IDOK, "OK");
        SetDlgItemTextA(dlg, IDCANCEL, "Cancel");
        HWND edit = GetDlgItem(dlg, kInputBoxEdit);
        SetWindowTextA(edit, st->def->c_str());
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        return FALSE;  // focus set here
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            auto* st = reinterpret_cast<InputBoxState*>(GetWindowLongPtrA(dlg, DWLP_USER));
            st->answer = WindowText(GetDlgItem(dlg, kInputBoxEdit));
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

}  // namespace

std::optional<std::string> ShowInputBox(HWND owner, const std::string& prompt, const std::string& title,
                                        const std::string& def) {
    DialogTemplate t(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 240, 86,
                     L"MS Shell Dlg", 8);
    t.Add(0x82, kInputBoxPrompt, SS_LEFT | SS_NOPREFIX, 6, 6, 170, 52);
    t.Add(0x80, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 182, 6, 52, 14);
    t.Add(0x80, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 182, 24, 52, 14);
    t.Add(0x81, kInputBoxEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 6, 64, 228, 13);

    InputBoxState st{&prompt, &title, &def, {}};
    INT_PTR r = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.get(), owner, InputBoxProc,
                                        reinterpret_cast<LPARAM>(&st));
    if (r != IDOK) return std::nullopt;
    return st.answer;
}

}  // namespace platform::win32
