// The standard controls: label, text box, list box, check box, option button,
// combo box, frame, picture box, image, command button, timer, line.
#include <algorithm>
#include <climits>

#include "platform/forms/forms_internal.h"

namespace forms {

namespace {

std::string WindowText(HWND h) {
    int n = GetWindowTextLengthA(h);
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    n = GetWindowTextA(h, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return s;
}

}  // namespace

// --- Label -------------------------------------------------------------------------

Label::Label(Container* parent, Args a, int index)
    : Control(parent, ControlKind::Label, detail::CommonOf(a), index), d_(a), s_(a) {}

DWORD Label::Style() const {
    DWORD st = SS_NOTIFY;
    switch (s_.alignment) {
    case Alignment::Right: st |= SS_RIGHT; break;
    case Alignment::Center: st |= SS_CENTER; break;
    default: st |= s_.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP; break;
    }
    if (!s_.useMnemonic) st |= SS_NOPREFIX;
    if (s_.border) st |= WS_BORDER;
    return st;
}

void Label::Create(HWND parent) {
    if (s_.autoSize) FitToText();
    MakeWindow(parent, 0, "STATIC", s_.caption, Style());
}

// The label lays out and places its characters itself: Wine draws text
// wider than it measures it, so a line that measured as fitting lost its
// last characters at the label's edge.
Label::Shown Label::ShownText(const std::string& line) const {
    Shown out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '&' && s_.useMnemonic) {
            if (++i == line.size()) break;
            c = line[i];
            if (c != '&' && out.underline < 0) out.underline = static_cast<int>(out.text.size());
        }
        if (c == '\t') out.text.append(8 - out.text.size() % 8, ' ');
        else out.text += c;
    }
    return out;
}

char Label::AccessKey() const {
    const Shown shown = ShownText(s_.caption);
    return shown.underline >= 0 ? shown.text[static_cast<std::size_t>(shown.underline)] : 0;
}

std::vector<std::string> Label::Lines(HDC dc, int width) const {
    auto measure = [&](const std::string& t) {
        const std::string shown = ShownText(t).text;
        SIZE size{};
        GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        return static_cast<int>(size.cx);
    };
    std::vector<std::string> lines;
    const std::string& text = s_.caption;
    std::size_t from = 0;
    for (;;) {
        std::size_t end = text.find_first_of("\r\n", from);
        std::string hard = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!s_.wordWrap) {
            lines.push_back(hard);
        } else {
            // Greedy by words; a soft break eats the blanks at it; a word wider
            // than the label is broken between characters rather than cut off.
            std::size_t start = 0, pos = 0;
            while (pos < hard.size()) {
                std::size_t e = hard.find_first_not_of(' ', pos);
                e = e == std::string::npos ? hard.size() : hard.find(' ', e);
                if (e == std::string::npos) e = hard.size();
                if (measure(hard.substr(start, e - start)) <= width) {
                    pos = e;
                    continue;
                }
                if (pos == start) {
                    std::size_t k = 1;
                    while (start + k < e && measure(hard.substr(start, k + 1)) <= width) ++k;
                    pos = start + k;
                }
                std::size_t last = hard.find_last_not_of(' ', pos - 1);
                lines.push_back(last == std::string::npos || last < start ? std::string()
                                                                            : hard.substr(start, last + 1 - start));
                start = hard.find_first_not_of(' ', pos);
                if (start == std::string::npos) start = hard.size();
                pos = start;
            }
            if (start < hard.size() || pos == 0) lines.push_back(hard.substr(start));
        }
        if (end == std::string::npos) break;
        from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

int Label::LineHeight(HDC dc) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight;
}

void Label::Paint(HDC dc) {
    RECT rc;
    GetClientRect(Hwnd(), &rc);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(Hwnd()), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Hwnd())));
    FillRect(dc, &rc, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    gdi::Selection font(dc, FontHandle(CurrentFont()));
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(Hwnd())) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    int y = 0;
    for (const std::string& line : Lines(dc, rc.right)) {
        if (y >= rc.bottom) break;
        const Shown shown = ShownText(line);
        const int n = static_cast<int>(shown.text.size());
        if (n > 0) {
            // Each character at the place its measure gives it.
            std::vector<INT> ends(static_cast<std::size_t>(n)), advances(static_cast<std::size_t>(n));
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointA(dc, shown.text.c_str(), n, INT_MAX, &fit, ends.data(), &size);
            for (int i = 0; i < n; ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
            int x = 0;
            if (s_.alignment == Alignment::Right) x = rc.right - size.cx;
            else if (s_.alignment == Alignment::Center) x = (rc.right - size.cx) / 2;
            ExtTextOutA(dc, x, y, 0, nullptr, shown.text.c_str(), static_cast<UINT>(n), advances.data());
            if (shown.underline >= 0) {
                const int u = shown.underline;
                RECT bar{x + (u ? ends[u - 1] : 0), y + tm.tmAscent + 1, x + ends[u], y + tm.tmAscent + 2};
                gdi::Brush ink = gdi::SolidBrush(GetTextColor(dc));
                FillRect(dc, &bar, ink.get());
            }
        }
        y += tm.tmHeight;
    }
}

bool Label::OnMessage(UINT msg, WPARAM w, LPARAM, LRESULT& result) {
    switch (msg) {
    case WM_SETCURSOR:
        if (!s_.handPointer) return false;
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        result = TRUE;
        return true;
    case WM_ERASEBKGND:
        result = 1;  // painted with the text
        return true;
    case WM_PAINT:
        detail::PaintClient(Hwnd(), [this](HDC dc, const RECT&) { Paint(dc); });
        return true;
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(w));
        return true;
    default:
        return false;
    }
}

void Label::FitToText() {
    int width = 0, height = 0;
    {
        gdi::ScreenDC dc;
        gdi::Selection font(dc, FontHandle(CurrentFont()));
        const std::vector<std::string> lines = Lines(dc, s_.wordWrap ? ToPixelsX(Width()) : INT_MAX);
        for (const std::string& line : lines) {
            const std::string shown = ShownText(line).text;
            SIZE size{};
            GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
            width = std::max<int>(width, size.cx);
        }
        height = LineHeight(dc) * static_cast<int>(lines.size());
    }
    auto& st = ControlAccess::State(*this);
    if (!s_.wordWrap) st.width = width * TwipsPerPixelX();
    st.height = height * TwipsPerPixelY();
    ApplyGeometry();
}

void Label::Caption(const std::string& c) {
    EnsureLoaded();
    s_.caption = c;
    if (Hwnd()) {
        SetWindowTextA(Hwnd(), c.c_str());
        if (s_.autoSize) FitToText();
    }
}

void Label::SetAlignment(Alignment a) {
    EnsureLoaded();
    s_.alignment = a;
    if (!Hwnd()) return;
    LONG_PTR st = GetWindowLongPtrA(Hwnd(), GWL_STYLE);
    st = (st & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | (Style() & SS_TYPEMASK);
    SetWindowLongPtrA(Hwnd(), GWL_STYLE, st);
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

Colour Label::ForeColor() const { return s_.foreColor.value_or(vbButtonText); }
void Label::ForeColor(Colour c) {
    EnsureLoaded();
    s_.foreColor = c;
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}
Colour Label::BackColor() const { return s_.backColor.value_or(ContainerOf().ContainerBackColor()); }
void Label::BackColor(Colour c) {
    EnsureLoaded();
    s_.backColor = c;
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void Label::OnCommand(int code) {
    if (code == STN_CLICKED && onClick) detail::Raise(*this, "Click", onClick);
    else if (code == STN_DBLCLK && onDblClick) detail::Raise(*this, "DblClick", onDblClick);
}

HBRUSH Label::OnCtlColor(HDC dc) {
    SetTextColor(dc, ToColorRef(ForeColor()));
    SetBkColor(dc, ToColorRef(BackColor()));
    return Brush(BackColor());
}

// --- TextBox -----------------------------------------------------------------------

TextBox::TextBox(Container* parent, Args a, int index)
    : Control(parent, ControlKind::TextBox, detail::CommonOf(a), index), d_(a), s_(a) {}

void TextBox::Create(HWND parent) {
    DWORD st = WS_TABSTOP;
    if (s_.multiLine) {
        st |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (s_.scrollBars & 1) st |= WS_HSCROLL | ES_AUTOHSCROLL;
        if (s_.scrollBars & 2) st |= WS_VSCROLL;
    } else {
        st |= ES_AUTOHSCROLL;
    }
    if (s_.locked) st |= ES_READONLY;
    if (s_.alignment == Alignment::Right) st |= ES_RIGHT;
    else if (s_.alignment == Alignment::Center) st |= ES_CENTER;
    if (s_.passwordChar) st |= ES_PASSWORD;
    HWND h = MakeWindow(parent, s_.border ? WS_EX_CLIENTEDGE : 0, "EDIT", s_.text, st);
    if (!h) return;
    if (s_.passwordChar) SendMessageA(h, EM_SETPASSWORDCHAR, static_cast<unsigned char>(s_.passwordChar), 0);
    SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(s_.maxLength), 0);
}

void TextBox::Destroyed() { settingText_ = false; }

std::string TextBox::Text() const { return Hwnd() ? WindowText(Hwnd()) : s_.text; }

void TextBox::Text(const std::string& t) {
    EnsureLoaded();
    if (!Hwnd()) {
        s_.text = t;
        return;
    }
    if (WindowText(Hwnd()) == t) return;
    s_.text = t;
    // The edit control reports the change itself; make sure Change runs once.
    settingText_ = true;
    SetWindowTextA(Hwnd(), t.c_str());
    bool reported = !settingText_;
    settingText_ = false;
    if (!reported && onChange) detail::Raise(*this, "Change", onChange);
}

int TextBox::SelStart() const {
    if (!Hwnd()) return 0;
    DWORD a = 0, b = 0;
    SendMessageA(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return static_cast<int>(a);
}
void TextBox::SelStart(int s) {
    EnsureLoaded();
    if (Hwnd()) SendMessageA(Hwnd(), EM_SETSEL, static_cast<WPARAM>(s), static_cast<LPARAM>(s));
}
int TextBox::SelLength() const {
    if (!Hwnd()) return 0;
    DWORD a = 0, b = 0;
    SendMessageA(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return static_cast<int>(b - a);
}
void TextBox::SelLength(int n) {
    EnsureLoaded();
    if (!Hwnd()) return;
    int s = SelStart();
    SendMessageA(Hwnd(), EM_SETSEL, static_cast<WPARAM>(s), static_cast<LPARAM>(s + n));
}
std::string TextBox::SelText() const {
    std::string t = Text();
    int s = SelStart(), n = SelLength();
    if (s < 0 || s > static_cast<int>(t.size())) return {};
    return t.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(n));
}
void TextBox::SelText(const std::string& t) {
    EnsureLoaded();
    if (Hwnd()) SendMessageA(Hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(t.c_str()));
}

void TextBox::Locked(bool l) {
    EnsureLoaded();
    s_.locked = l;
    if (Hwnd()) SendMessageA(Hwnd(), EM_SETREADONLY, l, 0);
}

void TextBox::MaxLength(int n) {
    EnsureLoaded();
    s_.maxLength = n;
    if (Hwnd()) SendMessageA(Hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(n), 0);
}

Colour TextBox::ForeColor() const { return s_.foreColor.value_or(vbWindowText); }
void TextBox::ForeColor(Colour c) {
    EnsureLoaded();
    s_.foreColor = c;
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}
Colour TextBox::BackColor() const { return s_.backColor.value_or(vbWindowBackground); }
void TextBox::BackColor(Colour c) {
    EnsureLoaded();
    s_.backColor = c;
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void TextBox::OnCommand(int code) {
    if (code == EN_CHANGE) {
        settingText_ = false;
        detail::Raise(*this, "Change", onChange);
    }
}

HBRUSH TextBox::OnCtlColor(HDC dc) {
    SetTextColor(dc, ToColorRef(Enabled() ? ForeColor() : vbGrayText));
    SetBkColor(dc, ToColorRef(BackColor()));
    return Brush(BackColor());
}

// --- ListBox -------------------------------------------------------------------------

ListBox::ListBox(Container* parent, Args a, int index)
    : Control(parent, ControlKind::ListBox, detail::CommonOf(a), index), d_(a), s_(a) {}

void ListBox::Create(HWND parent) {
    DWORD st = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
    if (s_.multiSelect == 1) st |= LBS_MULTIPLESEL;
    else if (s_.multiSelect == 2) st |= LBS_EXTENDEDSEL;
    if (s_.sorted) st |= LBS_SORT;
    if (!s_.integralHeight) st |= LBS_NOINTEGRALHEIGHT;
    MakeWindow(parent, WS_EX_CLIENTEDGE, "LISTBOX", "", st);
}

void ListBox::Reset() {
    s_ = d_;
    caret_ = -1;
    newIndex_ = -1;
    fill_.Reset();
    caretPending_ = false;
}

void ListBox::Destroyed() { fill_.Reset(); }

void ListBox::Fire() {
    detail::Raise(*this, "Click", onClick);
}

void ListBox::AddItem(const std::string& text, int index) {
    EnsureLoaded();
    if (!Hwnd()) return;
    LRESULT r;
    if (s_.sorted || index < 0 || index >= ListCount())
        r = SendMessageA(Hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    else
        r = SendMessageA(Hwnd(), LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
    Added(r);
}

void ListBox::Added(LRESULT at) {
    newIndex_ = at < 0 ? -1 : static_cast<int>(at);
    if (newIndex_ >= 0 && caret_ >= newIndex_ && s_.multiSelect) ++caret_;
}

void ListBox::RemoveItem(int index) {
    EnsureLoaded();
    if (!Hwnd()) return;
    SendMessageA(Hwnd(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    if (caret_ == index) caret_ = -1;
    else if (caret_ > index) --caret_;
}

void ListBox::Clear() {
    EnsureLoaded();
    if (!Hwnd()) return;
    SendMessageA(Hwnd(), LB_RESETCONTENT, 0, 0);
    caret_ = -1;
}

std::string ListBox::List(int index) const {
    if (!Hwnd()) return {};
    LRESULT n = SendMessageA(Hwnd(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0) return {};
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    n = SendMessageA(Hwnd(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return s;
}

void ListBox::List(int index, const std::string& text) {
    EnsureLoaded();
    if (!Hwnd() || index < 0 || index >= ListCount()) return;
    bool sel = Selected(index);
    auto data = ItemData(index);
    int caret = caret_;
    SendMessageA(Hwnd(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    LRESULT r = s_.sorted ? SendMessageA(Hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()))
                          : SendMessageA(Hwnd(), LB_INSERTSTRING, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(text.c_str()));
    if (r < 0) return;
    SendMessageA(Hwnd(), LB_SETITEMDATA, static_cast<WPARAM>(r), static_cast<LPARAM>(data));
    if (sel) {
        if (s_.multiSelect) SendMessageA(Hwnd(), LB_SETSEL, TRUE, r);
        else SendMessageA(Hwnd(), LB_SETCURSEL, static_cast<WPARAM>(r), 0);
    }
    caret_ = caret;
}

int ListBox::ListCount() const {
    if (!Hwnd()) return 0;
    return static_cast<int>(SendMessageA(Hwnd(), LB_GETCOUNT, 0, 0));
}

int ListBox::ListIndex() const {
    if (!Hwnd()) return -1;
    if (!s_.multiSelect) return static_cast<int>(SendMessageA(Hwnd(), LB_GETCURSEL, 0, 0));
    if (caret_ < 0 || fill_.Active()) return caret_;
    int c = static_cast<int>(SendMessageA(Hwnd(), LB_GETCARETINDEX, 0, 0));
    return c < ListCount() ? c : -1;
}

// Moving the caret scrolls the list, which is slow line by line; while a
// fill runs it moves once, at the end.
void ListBox::MoveCaret(int index) {
    caret_ = index;
    if (index < 0) return;
    if (fill_.Active()) caretPending_ = true;
    else SendMessageA(Hwnd(), LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
}

void ListBox::ListIndex(int index) {
    EnsureLoaded();
    if (!Hwnd()) return;
    if (index < -1 || index >= ListCount()) index = -1;
    if (!s_.multiSelect) SendMessageA(Hwnd(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    else MoveCaret(index);
    Fire();
}

bool ListBox::Selected(int index) const {
    if (!Hwnd()) return false;
    if (!s_.multiSelect) return index >= 0 && ListIndex() == index;
    return SendMessageA(Hwnd(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void ListBox::Selected(int index, bool on) {
    EnsureLoaded();
    if (!Hwnd() || index < 0 || index >= ListCount()) return;
    if (!s_.multiSelect) {
        if (on) SendMessageA(Hwnd(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        else if (ListIndex() == index) SendMessageA(Hwnd(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    } else if (on) {
        // A one-line range marks it without moving the caret; marking a line
        // makes it the current line, as a click does.
        SendMessageA(Hwnd(), LB_SELITEMRANGEEX, static_cast<WPARAM>(index), static_cast<LPARAM>(index));
        MoveCaret(index);
    } else {
        SendMessageA(Hwnd(), LB_SETSEL, FALSE, static_cast<LPARAM>(index));
    }
    Fire();
}

int ListBox::SelCount() const {
    if (!Hwnd()) return 0;
    if (!s_.multiSelect) return ListIndex() >= 0 ? 1 : 0;
    return static_cast<int>(SendMessageA(Hwnd(), LB_GETSELCOUNT, 0, 0));
}

int ListBox::TopIndex() const {
    return Hwnd() ? static_cast<int>(SendMessageA(Hwnd(), LB_GETTOPINDEX, 0, 0)) : 0;
}
void ListBox::TopIndex(int index) {
    EnsureLoaded();
    if (Hwnd()) SendMessageA(Hwnd(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

std::intptr_t ListBox::ItemData(int index) const {
    if (!Hwnd()) return 0;
    LRESULT r = SendMessageA(Hwnd(), LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return r == LB_ERR ? 0 : static_cast<std::intptr_t>(r);
}
void ListBox::ItemData(int index, std::intptr_t value) {
    EnsureLoaded();
    if (Hwnd()) SendMessageA(Hwnd(), LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(value));
}

std::string ListBox::Text() const {
    int i = ListIndex();
    return i >= 0 ? List(i) : std::string();
}

namespace detail {
bool PauseDrawing(HWND h) {
    SendMessageA(h, WM_SETREDRAW, FALSE, 0);
    const bool visible = (GetWindowLongPtrA(h, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible) DefWindowProcA(h, WM_SETREDRAW, FALSE, 0);
    return visible;
}

void ResumeDrawing(HWND h, bool tookVisible) {
    if (tookVisible) DefWindowProcA(h, WM_SETREDRAW, TRUE, 0);
    SendMessageA(h, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}
}  // namespace detail

void FillPause::Begin(HWND h) {
    if (depth_++ == 0) hidden_ = detail::PauseDrawing(h);
}

void FillPause::End(HWND h, const std::function<void()>& beforeResume) {
    if (depth_ <= 0 || --depth_ > 0) return;
    if (beforeResume) beforeResume();
    detail::ResumeDrawing(h, hidden_);
    hidden_ = false;
}

ListBox::FillGuard ListBox::BeginFill(int expectedLines, int expectedChars) {
    EnsureLoaded();
    if (!Hwnd()) return FillGuard(nullptr);
    fill_.Begin(Hwnd());
    if (expectedLines > 0)
        SendMessageA(Hwnd(), LB_INITSTORAGE, static_cast<WPARAM>(expectedLines),
                     static_cast<LPARAM>(expectedChars > 0 ? expectedChars : expectedLines * 40));
    return FillGuard(this);
}

ListBox::FillGuard::FillGuard(ListBox* l)
    : FillGuardOf(l),
      list_(l),
      proc_(l && l->Hwnd() ? reinterpret_cast<WNDPROC>(GetClassLongPtrA(l->Hwnd(), GCLP_WNDPROC)) : nullptr) {}

LRESULT ListBox::FillGuard::Send(UINT msg, WPARAM w, LPARAM l) const {
    if (!list_ || !list_->Hwnd()) return LB_ERR;
    return proc_ ? CallWindowProcA(proc_, list_->Hwnd(), msg, w, l) : SendMessageA(list_->Hwnd(), msg, w, l);
}

bool ListBox::FillGuard::Add(const std::string& text) {
    const LRESULT at = Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    list_->Added(at);
    return at >= 0;
}

bool ListBox::FillGuard::Mark(int first, int last, bool on) {
    if (first > last) return true;
    if (first == last) return Send(LB_SETSEL, on, first) >= 0;
    // The range message takes its ends the other way round to unmark.
    const LPARAM a = on ? first : last, b = on ? last : first;
    return Send(LB_SELITEMRANGEEX, static_cast<WPARAM>(a), b) >= 0;
}

void ListBox::EndFill() {
    HWND h = Hwnd();
    if (!h) return;
    fill_.End(h, [&] {
        if (caretPending_ && caret_ >= 0 && caret_ < ListCount())
            SendMessageA(h, LB_SETCARETINDEX, static_cast<WPARAM>(caret_), FALSE);
        caretPending_ = false;
    });
}

void ListBox::OnCommand(int code) {
    if (code == LBN_SELCHANGE) {
        if (s_.multiSelect) caret_ = static_cast<int>(SendMessageA(Hwnd(), LB_GETCARETINDEX, 0, 0));
        Fire();
    } else if (code == LBN_DBLCLK && onDblClick) {
        detail::Raise(*this, "DblClick", onDblClick);
    }
}

HBRUSH ListBox::OnCtlColor(HDC dc) {
    if (!s_.foreColor && !s_.backColor) return nullptr;
    Colour back = s_.backColor.value_or(vbWindowBackground);
    SetTextColor(dc, ToColorRef(s_.foreColor.value_or(vbWindowText)));
    SetBkColor(dc, ToColorRef(back));
    return Brush(back);
}

// --- CheckBox ------------------------------------------------------------------------

CheckBox::CheckBox(Container* parent, Args a, int index)
    : Control(parent, ControlKind::CheckBox, detail::CommonOf(a), index), d_(a), s_(a) {}

void CheckBox::Create(HWND parent) {
    DWORD st = BS_CHECKBOX | BS_MULTILINE | WS_TABSTOP | WS_GROUP;
    if (s_.alignment == Alignment::Right) st |= BS_LEFTTEXT;
    HWND h = MakeWindow(parent, 0, "BUTTON", s_.caption, st);
    if (h) SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(s_.value), 0);
}

void CheckBox::Value(int v) {
    EnsureLoaded();
    if (v == s_.value) return;
    s_.value = v;
    if (Hwnd()) SendMessageA(Hwnd(), BM_SETCHECK, static_cast<WPARAM>(v), 0);
    detail::Raise(*this, "Click", onClick);
}

void CheckBox::Caption(const std::string& c) {
    EnsureLoaded();
    s_.caption = c;
    if (Hwnd()) SetWindowTextA(Hwnd(), c.c_str());
}

Colour CheckBox::BackColor() const { return s_.backColor.value_or(ContainerOf().ContainerBackColor()); }
void CheckBox::BackColor(Colour c) {
    EnsureLoaded();
    s_.backColor = c;
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void CheckBox::OnCommand(int code) {
    if (code == BN_CLICKED) Value(s_.value == vbChecked ? vbUnchecked : vbChecked);
}

HBRUSH CheckBox::OnCtlColor(HDC dc) {
    SetTextColor(dc, ToColorRef(s_.foreColor.value_or(vbButtonText)));
    SetBkColor(dc, ToColorRef(BackColor()));
    return Brush(BackColor());
}

// --- OptionButton ------------------------------------------------------------------------

OptionButton::OptionButton(Container* parent, Args a, int index)
    : Control(parent, ControlKind::OptionButton, detail::CommonOf(a), index), d_(a), s_(a) {}

void OptionButton::Create(HWND parent) {
    // A group starts at the first option button of a run in its container.
    DWORD st = BS_RADIOBUTTON | BS_MULTILINE;
    const Control* prev = nullptr;
    for (Control* c : Parent().Controls()) {
        if (c == this) break;
        if (&c->ContainerOf() == &ContainerOf() && c->Kind() != ControlKind::Timer &&
            c->Kind() != ControlKind::ImageList)
            prev = c;
    }
    if (!prev || prev->Kind() != ControlKind::OptionButton) st |= WS_GROUP;
    // Only the chosen option is a tab stop, so Tab does not choose another.
    if (s_.value) st |= WS_TABSTOP;
    HWND h = MakeWindow(parent, 0, "BUTTON", s_.caption, st);
    if (h && s_.value) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
}

void OptionButton::SetCheckedState(bool v) {
    s_.value = v;
    if (!Hwnd()) return;
    SendMessageA(Hwnd(), BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
    LONG_PTR st = GetWindowLongPtrA(Hwnd(), GWL_STYLE);
    bool tab = v && TabStop();
    SetWindowLongPtrA(Hwnd(), GWL_STYLE, tab ? (st | WS_TABSTOP) : (st & ~WS_TABSTOP));
}

void OptionButton::Value(bool v) {
    EnsureLoaded();
    if (!v) {
        SetCheckedState(false);
        return;
    }
    for (Control* c : Parent().Controls())
        if (c != this && c->Kind() == ControlKind::OptionButton && &c->ContainerOf() == &ContainerOf()) {
            auto* o = static_cast<OptionButton*>(c);
            if (o->s_.value) o->SetCheckedState(false);
        }
    if (s_.value) return;
    SetCheckedState(true);
    detail::Raise(*this, "Click", onClick);
}

// An option that gets the focus from the keyboard (arrow keys) is chosen; a
// mouse click chooses it through its own click.
void OptionButton::FocusGained() {
    if (!s_.value && GetCapture() != Hwnd() && !(GetKeyState(VK_LBUTTON) & 0x8000)) Value(true);
}

void OptionButton::Caption(const std::string& c) {
    EnsureLoaded();
    s_.caption = c;
    if (Hwnd()) SetWindowTextA(Hwnd(), c.c_str());
}

void OptionButton::OnCommand(int code) {
    if (code == BN_CLICKED) Value(true);
    else if (code == BN_DBLCLK && onDblClick) detail::Raise(*this, "DblClick", onDblClick);
}

HBRUSH OptionButton::OnCtlColor(HDC dc) {
    Colour back = s_.backColor.value_or(ContainerOf().ContainerBackColor());
    SetTextColor(dc, ToColorRef(s_.foreColor.value_or(vbButtonText)));
    SetBkColor(dc, ToColorRef(back));
    return Brush(back);
}

// --- ComboBox ----------------------------------------------------------------------------

ComboBox::ComboBox(Container* parent, Args a, int index)
    : Control(parent, ControlKind::ComboBox, detail::CommonOf(a), index), d_(a), s_(a) {}

void ComboBox::Create(HWND parent) {
    DWORD st = WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS;
    st |= s_.style == 2 ? CBS_DROPDOWNLIST : s_.style == 1 ? CBS_SIMPLE : CBS_DROPDOWN;
    if (s_.sorted) st |= CBS_SORT;
    HWND h = MakeWindow(parent, 0, "COMBOBOX", s_.style == 2 ? "" : s_.text, st);
    if (h) ApplyGeometry();
}

void ComboBox::ApplyGeometry() {
    if (!Hwnd()) return;
    // The window's height includes the drop-down list.
    int item = static_cast<int>(SendMessageA(Hwnd(), CB_GETITEMHEIGHT, 0, 0));
    if (item <= 0) item = 16;
    int h = s_.style == 1 ? ToPixelsY(Height()) : ToPixelsY(Height()) + item * s_.listRows + 4;
    SetWindowPos(Hwnd(), nullptr, ToPixelsX(Left()), ToPixelsY(Top()), ToPixelsX(Width()), h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBox::AddItem(const std::string& text, int index) {
    EnsureLoaded();
    if (!Hwnd()) return;
    LRESULT r = (s_.sorted || index < 0)
                    ? SendMessageA(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()))
                    : SendMessageA(Hwnd(), CB_INSERTSTRING, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(text.c_str()));
    newIndex_ = r < 0 ? -1 : static_cast<int>(r);
}

void ComboBox::RemoveItem(int index) {
    EnsureLoaded();
    if (Hwnd()) SendMessageA(Hwnd(), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ComboBox::Clear() {
    EnsureLoaded();
    if (Hwnd()) SendMessageA(Hwnd(), CB_RESETCONTENT, 0, 0);
}

std::string ComboBox::List(int index) const {
    if (!Hwnd()) return {};
    LRESULT n = SendMessageA(Hwnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0) return {};
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    n = SendMessageA(Hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return s;
}

int ComboBox::ListCount() const {
    return Hwnd() ? static_cast<int>(SendMessageA(Hwnd(), CB_GETCOUNT, 0, 0)) : 0;
}

int ComboBox::ListIndex() const {
    return Hwnd() ? static_cast<int>(SendMessageA(Hwnd(), CB_GETCURSEL, 0, 0)) : -1;
}

void ComboBox::ListIndex(int index) {
    EnsureLoaded();
    if (!Hwnd()) return;
    if (index < -1 || index >= ListCount()) index = -1;
    SendMessageA(Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    detail::Raise(*this, "Click", onClick);
}

std::intptr_t ComboBox::ItemData(int index) const {
    if (!Hwnd()) return 0;
    LRESULT r = SendMessageA(Hwnd(), CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return r == CB_ERR ? 0 : static_cast<std::intptr_t>(r);
}
void ComboBox::ItemData(int index, std::intptr_t value) {
    EnsureLoaded();
    if (Hwnd()) SendMessageA(Hwnd(), CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(value));
}

std::string ComboBox::Text() const {
    if (!Hwnd()) return s_.text;
    if (s_.style == 2) {
        int i = ListIndex();
        return i >= 0 ? List(i) : std::string();
    }
    return WindowText(Hwnd());
}

void ComboBox::Text(const std::string& t) {
    EnsureLoaded();
    if (!Hwnd()) return;
    if (s_.style == 2) {
        LRESULT i = SendMessageA(Hwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(t.c_str()));
        if (i >= 0 && i != ListIndex()) ListIndex(static_cast<int>(i));
        return;
    }
    if (WindowText(Hwnd()) == t) return;
    SetWindowTextA(Hwnd(), t.c_str());
    detail::Raise(*this, "Change", onChange);
}

void ComboBox::OnCommand(int code) {
    if (code == CBN_SELCHANGE) {
        detail::Raise(*this, "Click", onClick);
    } else if (code == CBN_EDITCHANGE) {
        detail::Raise(*this, "Change", onChange);
    } else if (code == CBN_DROPDOWN) {
        detail::Raise(*this, "DropDown", onDropDown);
    }
}

HBRUSH ComboBox::OnCtlColor(HDC dc) {
    if (!s_.foreColor && !s_.backColor) return nullptr;
    Colour back = s_.backColor.value_or(vbWindowBackground);
    SetTextColor(dc, ToColorRef(s_.foreColor.value_or(vbWindowText)));
    SetBkColor(dc, ToColorRef(back));
    return Brush(back);
}

// --- Frame -------------------------------------------------------------------------------

Frame::Frame(Container* parent, Args a, int index)
    : Control(parent, ControlKind::Frame, detail::CommonOf(a), index), d_(a), s_(a) {}

void Frame::Create(HWND parent) {
    MakeWindow(parent, WS_EX_CONTROLPARENT, detail::kFrameClass, s_.caption, WS_CLIPCHILDREN);
}

void Frame::Caption(const std::string& c) {
    EnsureLoaded();
    s_.caption = c;
    if (Hwnd()) {
        SetWindowTextA(Hwnd(), c.c_str());
        InvalidateRect(Hwnd(), nullptr, TRUE);
        KeepChildrenInside();
    }
}

// The border as the frame paints it: an etched edge of two pixels, its top
// line through the middle of the caption.
RECT Frame::Inside() const {
    RECT rc{};
    GetClientRect(Hwnd(), &rc);
    if (!s_.border) return rc;
    int top = 0;
    if (!s_.caption.empty()) {
        gdi::ScreenDC dc;
        gdi::Selection font(dc, FontHandle(CurrentFont()));
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        top = tm.tmHeight / 2;
    }
    return RECT{rc.left + 2, top + 2, rc.right - 2, rc.bottom - 2};
}

void Frame::KeepChildrenInside() {
    for (Control* c : Parent().Controls())
        if (&c->ContainerOf() == this) ControlAccess::KeepInsideFrame(*c);
}

void Frame::ApplyGeometry() {
    Control::ApplyGeometry();
    KeepChildrenInside();
}

Colour Frame::BackColor() const { return s_.backColor.value_or(ContainerOf().ContainerBackColor()); }
void Frame::BackColor(Colour c) {
    EnsureLoaded();
    s_.backColor = c;
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void ShowOnlyFrame(ControlArray<Frame>& frames, int step, double left, double top) {
    for (Frame& f : frames) {
        if (f.Index() == step) continue;
        f.Enabled(false);
        f.Visible(false);
        f.Move(-10000, f.Top());
    }
    Frame& shown = frames[step];
    shown.Move(left, top);
    shown.Visible(true);
    shown.Enabled(true);
}

bool Frame::OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) {
    if (detail::Reflect(Parent(), msg, w, l, result)) return true;
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT:
        detail::PaintClient(Hwnd(), [this](HDC dc, const RECT& rc) {
            FillRect(dc, &rc, Brush(BackColor()));
            gdi::Selection font(dc, FontHandle(CurrentFont()));
            TEXTMETRICA tm{};
            GetTextMetricsA(dc, &tm);
            if (s_.border) {
                RECT box = rc;
                box.top += s_.caption.empty() ? 0 : tm.tmHeight / 2;
                DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
            }
            if (!s_.caption.empty()) {
                SIZE sz{};
                RECT tr{8, 0, rc.right - 8, tm.tmHeight};
                RECT calc = tr;
                DrawTextA(dc, s_.caption.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
                sz.cx = calc.right - calc.left;
                RECT back{6, 0, 8 + sz.cx + 2, tm.tmHeight};
                FillRect(dc, &back, Brush(BackColor()));
                SetBkMode(dc, TRANSPARENT);
                Colour colour = IsWindowEnabled(Hwnd()) ? s_.foreColor.value_or(vbButtonText) : vbGrayText;
                SetTextColor(dc, ToColorRef(colour));
                DrawTextA(dc, s_.caption.c_str(), -1, &tr, DT_SINGLELINE | DT_LEFT | DT_TOP);
            }
        });
        result = 0;
        return true;
    case WM_ENABLE:
        InvalidateRect(Hwnd(), nullptr, TRUE);
        return false;
    case WM_GETDLGCODE:
        result = DLGC_STATIC;
        return true;
    case WM_LBUTTONUP:
        detail::Raise(*this, "Click", onClick);
        return false;
    case WM_LBUTTONDBLCLK:
        detail::Raise(*this, "DblClick", onDblClick);
        return false;
    default:
        return false;
    }
}

// --- PictureBox --------------------------------------------------------------------------

PictureBox::PictureBox(Container* parent, Args a, int index)
    : Control(parent, ControlKind::PictureBox, detail::CommonOf(a), index),
      Canvas({a.backColor, a.foreColor, a.autoRedraw, a.scaleMode}, a.font.value_or(Font{})),
      d_(a),
      s_(a) {}

void PictureBox::Create(HWND parent) {
    MakeWindow(parent, WS_EX_CONTROLPARENT | (s_.border ? WS_EX_CLIENTEDGE : 0), detail::kPictureClass, "",
               WS_CLIPCHILDREN);
}

void PictureBox::Reset() {
    s_ = d_;
    CanvasReset();
}

void PictureBox::Destroyed() { CanvasReset(); }

void PictureBox::AutoSize(bool a) {
    EnsureLoaded();
    s_.autoSize = a;
}

void PictureBox::SetPicture(const forms::Picture& p) {
    EnsureLoaded();
    if (s_.autoSize && !p.Empty() && Hwnd()) {
        RECT wr, cr;
        GetWindowRect(Hwnd(), &wr);
        GetClientRect(Hwnd(), &cr);
        int bx = (wr.right - wr.left) - cr.right, by = (wr.bottom - wr.top) - cr.bottom;
        auto& st = ControlAccess::State(*this);
        st.width = (p.WidthPixels() + bx) * TwipsPerPixelX();
        st.height = (p.HeightPixels() + by) * TwipsPerPixelY();
        ApplyGeometry();
    }
    Canvas::SetPicture(p);
}

bool PictureBox::OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) {
    if (detail::Reflect(Parent(), msg, w, l, result)) return true;
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT:
        detail::PaintClient(Hwnd(), [this](HDC dc, const RECT& rc) { CanvasPaint(dc, rc); });
        result = 0;
        return true;
    case WM_SIZE:
        CanvasResized();
        return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        detail::Raise(*this, "Click", onClick);
        return false;
    case WM_LBUTTONDBLCLK:
        detail::Raise(*this, "DblClick", onDblClick);
        return false;
    default:
        return false;
    }
}

// --- Image ---------------------------------------------------------------------------------

Image::Image(Container* parent, Args a, int index)
    : Control(parent, ControlKind::Image, detail::CommonOf(a), index), d_(a), s_(a) {}

void Image::Create(HWND parent) {
    MakeWindow(parent, 0, detail::kImageClass, "", s_.border ? WS_BORDER : 0);
}

void Image::Reset() {
    s_ = d_;
    picture_ = {};
}

void Image::SetPicture(const forms::Picture& p) {
    EnsureLoaded();
    picture_ = p;
    if (!s_.stretch && !p.Empty()) {
        auto& st = ControlAccess::State(*this);
        st.width = p.Width();
        st.height = p.Height();
        ApplyGeometry();
    }
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void Image::Stretch(bool s) {
    EnsureLoaded();
    s_.stretch = s;
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool Image::OnMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT:
        detail::PaintClient(Hwnd(), [this](HDC dc, const RECT& rc) {
            FillRect(dc, &rc, Brush(ContainerOf().ContainerBackColor()));
            if (s_.stretch) picture_.Draw(dc, 0, 0, rc.right, rc.bottom);
            else picture_.Draw(dc, 0, 0);
        });
        result = 0;
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        detail::Raise(*this, "Click", onClick);
        return false;
    case WM_LBUTTONDBLCLK:
        detail::Raise(*this, "DblClick", onDblClick);
        return false;
    default:
        return false;
    }
}

// --- CommandButton ----------------------------------------------------------------------------

CommandButton::CommandButton(Container* parent, Args a, int index)
    : Control(parent, ControlKind::CommandButton, detail::CommonOf(a), index), d_(a), s_(a) {}

void CommandButton::Create(HWND parent) {
    DWORD st = (s_.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_MULTILINE | WS_TABSTOP | WS_GROUP;
    MakeWindow(parent, 0, "BUTTON", s_.caption, st);
}

void CommandButton::Caption(const std::string& c) {
    EnsureLoaded();
    s_.caption = c;
    if (Hwnd()) SetWindowTextA(Hwnd(), c.c_str());
}

void CommandButton::Default(bool d) {
    EnsureLoaded();
    if (d)
        for (Control* c : Parent().Controls())
            if (c != this && c->Kind() == ControlKind::CommandButton) {
                auto* b = static_cast<CommandButton*>(c);
                if (b->s_.isDefault) {
                    b->s_.isDefault = false;
                    if (b->Hwnd()) SendMessageA(b->Hwnd(), BM_SETSTYLE, BS_PUSHBUTTON | BS_MULTILINE, TRUE);
                }
            }
    s_.isDefault = d;
    if (Hwnd()) SendMessageA(Hwnd(), BM_SETSTYLE, (d ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_MULTILINE, TRUE);
}

void CommandButton::Cancel(bool c) {
    EnsureLoaded();
    if (c)
        for (Control* k : Parent().Controls())
            if (k != this && k->Kind() == ControlKind::CommandButton) static_cast<CommandButton*>(k)->s_.cancel = false;
    s_.cancel = c;
}

void CommandButton::Value(bool press) {
    EnsureLoaded();
    if (press && onClick) detail::Raise(*this, "Click", onClick);
}

void CommandButton::OnCommand(int code) {
    if (code == BN_CLICKED && onClick) detail::Raise(*this, "Click", onClick);
}

// --- Timer ------------------------------------------------------------------------------------

Timer::Timer(Container* parent, Args a, int index)
    : Control(parent, ControlKind::Timer, detail::CommonOf(a), index), d_(a), s_(a) {}

void Timer::Create(HWND) {
    ControlAccess::SetId(*this, Parent().nextControlId_++);
    timerId_ = static_cast<UINT_PTR>(ControlAccess::Id(*this));
    Apply();
}

void Timer::Apply() {
    HWND h = Parent().Hwnd();
    if (!h || !timerId_) return;
    if (Enabled() && s_.interval > 0) SetTimer(h, timerId_, s_.interval, nullptr);
    else KillTimer(h, timerId_);
}

void Timer::Destroyed() { timerId_ = 0; }

void Timer::Interval(unsigned ms) {
    EnsureLoaded();
    s_.interval = ms;
    Apply();
}

void Timer::Enabled(bool e) {
    EnsureLoaded();
    ControlAccess::State(*this).enabled = e;
    Apply();
}

// --- Line -------------------------------------------------------------------------------------

namespace {
CommonArgs LineCommon(const Line::Args& a) {
    CommonArgs c = detail::CommonOf(a);
    c.left = std::min(a.x1, a.x2);
    c.top = std::min(a.y1, a.y2);
    c.width = std::max(std::abs(a.x2 - a.x1), TwipsPerPixelX());
    c.height = std::max(std::abs(a.y2 - a.y1), TwipsPerPixelY());
    c.tabStop = false;
    return c;
}
}  // namespace

Line::Line(Container* parent, Args a, int index)
    : Control(parent, ControlKind::Line, LineCommon(a), index), d_(a), s_(a) {}

void Line::Create(HWND parent) { MakeWindow(parent, 0, "STATIC", "", 0); }

void Line::BorderColor(Colour c) {
    EnsureLoaded();
    s_.borderColor = c;
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

HBRUSH Line::OnCtlColor(HDC dc) {
    SetBkColor(dc, ToColorRef(s_.borderColor));
    return Brush(s_.borderColor);
}

}  // namespace forms
