// Units, fonts, pictures, the window classes and the message loop.
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/forms/forms_internal.h"
#include "platform/program_resources.h"

namespace forms {

LRESULT CALLBACK FormWndProc(HWND, UINT, WPARAM, LPARAM);

namespace {

std::vector<Form*>& FormList() {
    static std::vector<Form*> list;
    return list;
}

std::function<void(Form&)>& HelpHook() {
    static std::function<void(Form&)> h;
    return h;
}

HICON& DefaultIconRef() {
    static HICON icon = nullptr;
    return icon;
}

ATOM g_formAtom = 0;

int LogPixels(int index) {
    static int x = 0, y = 0;
    if (!x) {
        gdi::ScreenDC dc;
        x = GetDeviceCaps(dc, LOGPIXELSX);
        y = GetDeviceCaps(dc, LOGPIXELSY);
        if (x <= 0) x = 96;
        if (y <= 0) y = 96;
    }
    return index == LOGPIXELSX ? x : y;
}

// Fonts made once and kept until the process ends.
class FontCache {
public:
    HFONT Get(const Font& f) {
        auto key = std::make_tuple(f.name, f.size, f.bold, f.italic, f.underline, f.strikethrough);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        LOGFONTA lf{};
        lf.lfHeight = -detail::Round(f.size * LogPixels(LOGPIXELSY) / 72.0);
        lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = f.italic;
        lf.lfUnderline = f.underline;
        lf.lfStrikeOut = f.strikethrough;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = DEFAULT_QUALITY;
        lstrcpynA(lf.lfFaceName, f.name.c_str(), LF_FACESIZE);
        HFONT h = CreateFontIndirectA(&lf);
        if (!h) h = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        fonts_[key] = h;
        return h;
    }

private:
    std::map<std::tuple<std::string, double, bool, bool, bool, bool>, HFONT> fonts_;
};

// Kept to the very end of the process: forms that are static objects still
// use these while they are destroyed.
FontCache& Fonts() {
    static FontCache* c = new FontCache;
    return *c;
}

}  // namespace

// ---------------------------------------------------------------------------

COLORREF ToColorRef(Colour c) {
    if (c & 0x80000000u) return GetSysColor(static_cast<int>(c & 0xFF));
    return static_cast<COLORREF>(c & 0xFFFFFF);
}

double TwipsPerPixelX() { return 1440.0 / LogPixels(LOGPIXELSX); }
double TwipsPerPixelY() { return 1440.0 / LogPixels(LOGPIXELSY); }
int ToPixelsX(double twips) { return detail::Round(twips / TwipsPerPixelX()); }
int ToPixelsY(double twips) { return detail::Round(twips / TwipsPerPixelY()); }

namespace Screen {
double Width() { return GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX(); }
double Height() { return GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY(); }
Form* ActiveForm() { return FormFromHwnd(GetActiveWindow()); }
}  // namespace Screen

HFONT FontHandle(const Font& f) { return Fonts().Get(f); }

// --- Picture ------------------------------------------------------------------

struct Picture::Handle {
    HBITMAP bitmap = nullptr;
    HICON icon = nullptr;
    bool own = true;
    ~Handle() {
        if (!own) return;
        if (bitmap) DeleteObject(bitmap);
        if (icon) DestroyIcon(icon);
    }
};

Picture Picture::FromBitmap(HBITMAP bitmap, bool takeOwnership) {
    Picture p;
    if (!bitmap) return p;
    p.h_ = std::make_shared<Handle>();
    p.h_->bitmap = bitmap;
    p.h_->own = takeOwnership;
    return p;
}

Picture Picture::FromIcon(HICON icon, bool takeOwnership) {
    Picture p;
    if (!icon) return p;
    p.h_ = std::make_shared<Handle>();
    p.h_->icon = icon;
    p.h_->own = takeOwnership;
    return p;
}

Picture Picture::IconResource(int id, int cx, int cy) {
    auto h = static_cast<HICON>(LoadImageA(detail::Module(), MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy,
                                           (cx == 0 && cy == 0) ? LR_DEFAULTSIZE : 0));
    return FromIcon(h, true);
}

Picture Picture::BitmapResource(int id) {
    auto h = static_cast<HBITMAP>(
        LoadImageA(detail::Module(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return FromBitmap(h, true);
}

HBITMAP Picture::Bitmap() const { return h_ ? h_->bitmap : nullptr; }
HICON Picture::Icon() const { return h_ ? h_->icon : nullptr; }

namespace {
// Pixel size of a bitmap, or else of an icon.
SIZE ImageSize(HBITMAP bitmap, HICON icon) {
    BITMAP bm{};
    if (bitmap) {
        GetObjectA(bitmap, sizeof bm, &bm);
        return {bm.bmWidth, bm.bmHeight};
    }
    ICONINFO ii{};
    if (!GetIconInfo(icon, &ii)) return {0, 0};
    const gdi::Bitmap colour(ii.hbmColor), mask(ii.hbmMask);
    GetObjectA(mask.get(), sizeof bm, &bm);
    return {bm.bmWidth, colour ? bm.bmHeight : bm.bmHeight / 2};  // a monochrome icon's mask holds both halves
}
}  // namespace

int Picture::WidthPixels() const { return h_ ? ImageSize(h_->bitmap, h_->icon).cx : 0; }
int Picture::HeightPixels() const { return h_ ? ImageSize(h_->bitmap, h_->icon).cy : 0; }

double Picture::Width() const { return WidthPixels() * TwipsPerPixelX(); }
double Picture::Height() const { return HeightPixels() * TwipsPerPixelY(); }

void Picture::Draw(HDC dc, int x, int y, int cx, int cy) const {
    if (!h_) return;
    if (h_->icon) {
        DrawIconEx(dc, x, y, h_->icon, cx, cy, 0, nullptr, DI_NORMAL);
        return;
    }
    gdi::MemoryDC mem(dc);
    gdi::Selection selected(mem, h_->bitmap);
    int w = WidthPixels(), h = HeightPixels();
    if ((cx == 0 || cx == w) && (cy == 0 || cy == h)) {
        BitBlt(dc, x, y, w, h, mem, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, x, y, cx ? cx : w, cy ? cy : h, mem, 0, 0, w, h, SRCCOPY);
    }
}

// --- Registry of forms, hooks ----------------------------------------------------

const std::vector<Form*>& AllForms() { return FormList(); }

Form* FormFromHwnd(HWND h) {
    if (!h || !g_formAtom) return nullptr;
    HWND root = GetAncestor(h, GA_ROOT);
    if (!root) return nullptr;
    if (static_cast<ATOM>(GetClassLongPtrA(root, GCW_ATOM)) != g_formAtom) return nullptr;
    return reinterpret_cast<Form*>(GetWindowLongPtrA(root, GWLP_USERDATA));
}

void SetHelpHandler(std::function<void(Form&)> handler) { HelpHook() = std::move(handler); }

void ShowHelp(Form& f) {
    if (HelpHook()) HelpHook()(f);
}

void TopMost(HWND w, bool on, bool activate) {
    if (w)
        SetWindowPos(w, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | (activate ? 0 : SWP_NOACTIVATE));
}

namespace {
ErrorReporter& Reporter() {
    static ErrorReporter r;
    return r;
}
}  // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) { return std::exchange(Reporter(), std::move(reporter)); }

std::string UnexpectedErrorText(const std::string& handler, const std::string& what) {
    return "An unexpected error occurred in " + handler + ": " + what;
}
void RunGuarded(const Form& form, const std::string& owner, const char* event, const std::function<void()>& run) {
    detail::Guarded(form, owner, event, run);
}
void SetDefaultIcon(HICON icon) { DefaultIconRef() = icon; }

namespace detail {

void ReportUnexpected(const std::string& handler, const char* what) {
    const std::string w = what ? what : "";
    if (Reporter()) {
        Reporter()(handler, w);
        return;
    }
    MessageBoxA(nullptr, UnexpectedErrorText(handler, w).c_str(), nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

HINSTANCE Module() { return GetModuleHandleA(nullptr); }


HICON DefaultIcon() {
    if (!DefaultIconRef()) DefaultIconRef() = LoadIconA(Module(), MAKEINTRESOURCEA(IDI_VOWLARK));
    return DefaultIconRef();
}

Form*& LastActiveForm() {
    static Form* f = nullptr;
    return f;
}

void RegisterForm(Form* f) { FormList().push_back(f); }
void UnregisterForm(Form* f) {
    auto& l = FormList();
    for (auto it = l.begin(); it != l.end(); ++it)
        if (*it == f) {
            l.erase(it);
            break;
        }
    if (LastActiveForm() == f) LastActiveForm() = nullptr;
}

namespace {
// Never destroyed: forms that are static objects detach their controls from it
// while the process ends.
std::unordered_map<HWND, Control*>& ControlMap() {
    static auto* m = new std::unordered_map<HWND, Control*>;
    return *m;
}
}  // namespace

Control* ControlOf(HWND h) {
    if (!h) return nullptr;
    auto& m = ControlMap();
    auto it = m.find(h);
    return it == m.end() ? nullptr : it->second;
}
void SetControlOf(HWND h, Control* c) { ControlMap()[h] = c; }
void ClearControlOf(HWND h) { ControlMap().erase(h); }

void InitToolkit() {
    static bool done = false;
    if (done) return;
    done = true;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                             ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&icc);

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormWndProc;
    wc.hInstance = Module();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kFormClass;
    g_formAtom = RegisterClassExA(&wc);

    // Frames, picture boxes and images behave through their control's subclass.
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kFrameClass;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    RegisterClassExA(&wc);
    wc.lpszClassName = kPictureClass;
    wc.style = CS_DBLCLKS;
    RegisterClassExA(&wc);
    wc.lpszClassName = kImageClass;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    RegisterClassExA(&wc);
}

HWND HiddenOwner() {
    static HWND h = nullptr;
    if (!h || !IsWindow(h)) {
        InitToolkit();
        h = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Module(),
                            nullptr);
    }
    return h;
}

bool Reflect(Form& form, UINT msg, WPARAM w, LPARAM l, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND: {
        if (!l) return false;
        Control* c = ControlOf(reinterpret_cast<HWND>(l));
        if (!c) return false;
        ControlAccess::Command(*c, HIWORD(w));
        result = 0;
        return true;
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(l);
        Control* c = ControlOf(hdr->hwndFrom);
        if (!c) {
            // A tab strip's own tooltip asks its parent for the tab's text.
            for (Control* k : form.Controls())
                if (k->Kind() == ControlKind::TabStrip && k->Hwnd() &&
                    reinterpret_cast<HWND>(SendMessageA(k->Hwnd(), TCM_GETTOOLTIPS, 0, 0)) == hdr->hwndFrom) {
                    c = k;
                    break;
                }
        }
        if (!c) return false;
        result = 0;
        return ControlAccess::Notify(*c, hdr, result);
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
        Control* c = ControlOf(reinterpret_cast<HWND>(l));
        if (!c) return false;
        HBRUSH b = ControlAccess::CtlColor(*c, reinterpret_cast<HDC>(w));
        if (!b) return false;
        result = reinterpret_cast<LRESULT>(b);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace detail

// --- The loop -------------------------------------------------------------------

bool PreTranslate(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    Form* f = FormFromHwnd(msg.hwnd);
    if (!f || !f->Hwnd()) return false;
    return f->HandleKey(msg);
}

namespace {

std::vector<std::pair<std::size_t, MessageFilter>>& Filters() {
    static std::vector<std::pair<std::size_t, MessageFilter>> filters;
    return filters;
}

}  // namespace

bool DoEvents() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        if (!PreTranslate(m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    return true;
}

namespace {
bool gEndRequested = false;
}

void EndProgram(int exitCode) {
    gEndRequested = true;
    PostQuitMessage(exitCode);
}

bool EndRequested() { return gEndRequested; }

int RunMessageLoop() {
    auto anyLoaded = [] {
        for (Form* f : AllForms())
            if (f->Loaded()) return true;
        return false;
    };
    while (anyLoaded()) {
        if (!DoEvents()) break;
        if (anyLoaded()) WaitMessage();
    }
    // The outermost loop: a quit, seen or still queued, ends here with its
    // code (also one asked for when the last window had already gone).
    MSG quit;
    if (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return static_cast<int>(quit.wParam);
    return 0;
}

std::size_t MessageFilterCount() { return Filters().size(); }

MessageFilterScope::MessageFilterScope(MessageFilter filter) {
    static std::size_t next = 0;
    id_ = ++next;
    Filters().emplace_back(id_, std::move(filter));
}

MessageFilterScope::~MessageFilterScope() {
    auto& f = Filters();
    for (auto it = f.begin(); it != f.end(); ++it)
        if (it->first == id_) {
            f.erase(it);
            return;
        }
}

namespace detail {

bool Filtered(HWND h, UINT msg, WPARAM w, LPARAM l) {
    // By index, each filter copied before its call: a filter may add or
    // remove filters (its window closing, say).
    auto& filters = Filters();
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const MessageFilter filter = filters[i].second;
        if (filter(h, msg, w, l)) return true;
    }
    return false;
}

}  // namespace detail

}  // namespace forms

namespace forms {

std::string LoadResString(int id) {
    // Length 0 asks for a read-only pointer to the resource itself: no size limit.
    const wchar_t* res = nullptr;
    const int n = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&res), 0);
    if (n <= 0 || !res) return {};
    const int bytes = WideCharToMultiByte(CP_ACP, 0, res, n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, res, n, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace forms
