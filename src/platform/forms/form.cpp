// The form: window, life cycle, modal loop, keys, menus.
#include <algorithm>

#include "base/text.h"
#include "platform/forms/forms_internal.h"
#include "platform/place.h"
#include "platform/seam.h"

namespace forms {

namespace detail {
void RegisterForm(Form* f);
void UnregisterForm(Form* f);
}  // namespace detail

namespace {

std::string ShortcutText(const Shortcut& s) {
    if (!s.key) return {};
    std::string t;
    if (s.shift & vbCtrlMask) t += "Ctrl+";
    if (s.shift & vbShiftMask) t += "Shift+";
    if (s.shift & vbAltMask) t += "Alt+";
    if (s.key >= VK_F1 && s.key <= VK_F24) {
        t += 'F';
        t += std::to_string(s.key - VK_F1 + 1);
    }
    else if (s.key == VK_DELETE) t += "Del";
    else if (s.key == VK_INSERT) t += "Ins";
    else t += static_cast<char>(s.key);
    return t;
}

bool IsClass(HWND h, const char* cls) {
    char name[64] = {0};
    if (!h || !GetClassNameA(h, name, sizeof name)) return false;
    return lstrcmpiA(name, cls) == 0;
}

}  // namespace

// --- Menus ----------------------------------------------------------------------------------

MenuItem::MenuItem(Form* form, MenuArgs design) : form_(form), parent_(nullptr), d_(design), s_(design) {
    form_->Register(this);
    form_->topMenus_.push_back(this);
}

MenuItem::MenuItem(MenuItem* parent, MenuArgs design)
    : form_(parent->form_), parent_(parent), d_(design), s_(design) {
    form_->Register(this);
    parent_->children_.push_back(this);
}

void MenuItem::Click() {
    if (onClick) detail::Guarded(*form_, d_.name, "Click", [this] { onClick(); });
}

std::string MenuItem::MenuText() const {
    std::string t = s_.caption;
    std::string k = ShortcutText(s_.shortcut);
    if (!k.empty()) t += "\t" + k;
    return t;
}

void MenuItem::Caption(const std::string& c) {
    form_->EnsureLoaded();
    bool structural = (c == "-") != IsSeparator();
    s_.caption = c;
    if (structural) form_->RebuildMenu();
    else form_->UpdateMenuItem(this);
}

void MenuItem::Checked(bool c) {
    form_->EnsureLoaded();
    s_.checked = c;
    form_->UpdateMenuItem(this);
}

void MenuItem::Enabled(bool e) {
    form_->EnsureLoaded();
    s_.enabled = e;
    form_->UpdateMenuItem(this);
}

void MenuItem::Visible(bool v) {
    form_->EnsureLoaded();
    if (s_.visible == v) return;
    s_.visible = v;
    form_->RebuildMenu();
}

void Form::Register(MenuItem* m) {
    m->id_ = nextMenuId_++;
    menus_.push_back(m);
}

namespace {

void FillItemInfo(MENUITEMINFOA& mi, const MenuItem& m, std::string& text) {
    mi = MENUITEMINFOA{};
    mi.cbSize = sizeof mi;
    if (m.IsSeparator()) {
        mi.fMask = MIIM_FTYPE | MIIM_ID;
        mi.fType = MFT_SEPARATOR;
        mi.wID = m.Id();
        return;
    }
    mi.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_STATE;
    mi.fType = MFT_STRING;
    mi.wID = m.Id();
    mi.dwTypeData = text.data();
    mi.fState = (m.Checked() ? MFS_CHECKED : MFS_UNCHECKED) | (m.Enabled() ? MFS_ENABLED : MFS_GRAYED);
}

}  // namespace

HMENU Form::BuildSub(const MenuItem& owner, bool track) {
    HMENU sub = CreatePopupMenu();
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_MENUDATA;
    info.dwMenuData = reinterpret_cast<ULONG_PTR>(&owner);
    SetMenuInfo(sub, &info);
    AppendItems(sub, owner.Items(), track);
    return sub;
}

// Only visible items go into the real menu; `track` records where each one is.
void Form::AppendItems(HMENU menu, const std::vector<MenuItem*>& items, bool track) {
    int pos = 0;
    for (MenuItem* m : items) {
        if (!m->Visible()) continue;
        std::string text = m->MenuText();
        MENUITEMINFOA mi;
        FillItemInfo(mi, *m, text);
        if (!m->Items().empty()) {
            mi.fMask |= MIIM_SUBMENU;
            mi.hSubMenu = BuildSub(*m, track);
        }
        InsertMenuItemA(menu, static_cast<UINT>(pos), TRUE, &mi);
        if (track) {
            m->in_ = menu;
            m->pos_ = pos;
        }
        ++pos;
    }
}

void Form::RebuildMenu() {
    for (MenuItem* m : menus_) {
        m->in_ = nullptr;
        m->pos_ = -1;
    }
    bool any = false;
    for (MenuItem* m : topMenus_) any = any || m->Visible();
    HMENU bar = nullptr;
    if (any) {
        bar = CreateMenu();
        AppendItems(bar, topMenus_, true);
    }
    HMENU old = menuBar_;
    menuBar_ = bar;
    if (hwnd_) {
        SetMenu(hwnd_, bar);
        DrawMenuBar(hwnd_);
    }
    if (old) DestroyMenu(old);
}

void Form::UpdateMenuItem(MenuItem* m) {
    if (!m->in_ || m->pos_ < 0) return;
    std::string text = m->MenuText();
    MENUITEMINFOA mi;
    FillItemInfo(mi, *m, text);
    mi.fMask &= ~static_cast<UINT>(MIIM_ID);
    SetMenuItemInfoA(m->in_, static_cast<UINT>(m->pos_), TRUE, &mi);
    if (!m->ParentItem() && hwnd_) DrawMenuBar(hwnd_);
}

HMENU Form::BuildPopup(const MenuItem& menu) const { return BuildSub(menu, false); }

MenuItem* Form::MenuById(UINT id) const {
    for (MenuItem* m : menus_)
        if (m->id_ == id) return m;
    return nullptr;
}

MenuItem* Form::FindMenu(const std::string& name) const {
    for (MenuItem* m : menus_)
        if (m->Name() == name) return m;
    return nullptr;
}

void Form::PopupMenu(MenuItem& menu, unsigned flags) {
    POINT pt;
    GetCursorPos(&pt);
    EnsureLoaded();
    if (!hwnd_) return;
    TrackPopup(menu, flags, pt);
}

void Form::PopupMenu(MenuItem& menu, unsigned flags, double x, double y) {
    EnsureLoaded();
    if (!hwnd_) return;
    POINT pt{detail::Round(ScaleToPixelX(x)), detail::Round(ScaleToPixelY(y))};
    ClientToScreen(hwnd_, &pt);
    TrackPopup(menu, flags, pt);
}

void Form::TrackPopup(const MenuItem& menu, unsigned flags, POINT screen) {
    HMENU h = BuildPopup(menu);
    SetForegroundWindow(hwnd_);
    UINT id = static_cast<UINT>(
        TrackPopupMenu(h, (flags & (TPM_RIGHTBUTTON | TPM_CENTERALIGN | TPM_RIGHTALIGN)) | TPM_RETURNCMD, screen.x,
                       screen.y, 0, hwnd_, nullptr));
    DestroyMenu(h);
    PostMessageA(hwnd_, WM_NULL, 0, 0);
    if (MenuItem* m = id ? MenuById(id) : nullptr) m->Click();
}

// --- Construction -------------------------------------------------------------------------

Form::Form(FormArgs design)
    : Canvas({design.backColor, design.foreColor, design.autoRedraw, design.scaleMode}, design.font),
      d_(design),
      s_(design) {
    detail::RegisterForm(this);
}

Form::~Form() {
    dying_ = true;
    if (hwnd_) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);  // takes its menu bar with it
        hwnd_ = nullptr;
        menuBar_ = nullptr;
    }
    if (menuBar_) DestroyMenu(menuBar_);
    detail::UnregisterForm(this);
}

void Form::Register(Control* c) {
    controls_.push_back(c);
    c->creationOrder_ = static_cast<int>(controls_.size());
}

void Form::EnsureLoaded() {
    if (!hwnd_ && !Busy()) Load();
}

Control* Form::FindControl(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->Name() == name && (index < 0 || c->Index() == index)) return c;
    return nullptr;
}

Control* Form::ControlFromHwnd(HWND h) const {
    while (h && h != hwnd_) {
        if (Control* c = detail::ControlOf(h))
            if (&c->Parent() == this) return c;
        h = GetParent(h);
    }
    return nullptr;
}

Control* Form::ActiveControl() const { return hwnd_ ? ControlFromHwnd(GetFocus()) : nullptr; }

DWORD Form::Style() const {
    DWORD st = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // A title bar needs a caption, a control box or a button.
    bool title = !s_.caption.empty() || s_.controlBox || s_.minButton || s_.maxButton;
    switch (s_.borderStyle) {
    case BorderStyle::None:
        return st | WS_POPUP;
    case BorderStyle::Sizable:
    case BorderStyle::SizableToolWindow:
        st |= WS_THICKFRAME;
        break;
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedDialog:
    case BorderStyle::FixedToolWindow:
        st |= title ? 0 : WS_DLGFRAME;
        break;
    }
    if (title) {
        st |= WS_CAPTION;
        if (s_.controlBox) {
            st |= WS_SYSMENU;
            bool tool = s_.borderStyle == BorderStyle::FixedToolWindow ||
                        s_.borderStyle == BorderStyle::SizableToolWindow;
            if (s_.minButton && !tool) st |= WS_MINIMIZEBOX;
            if (s_.maxButton && !tool) st |= WS_MAXIMIZEBOX;
        }
    } else {
        st |= WS_POPUP;
    }
    return st;
}

DWORD Form::ExStyle() const {
    DWORD ex = WS_EX_CONTROLPARENT;
    switch (s_.borderStyle) {
    case BorderStyle::FixedDialog: ex |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE; break;
    case BorderStyle::FixedToolWindow:
    case BorderStyle::SizableToolWindow: ex |= WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE; break;
    case BorderStyle::None: break;
    default: ex |= WS_EX_WINDOWEDGE; break;
    }
    return ex;
}

// Border bits only: the caption and its boxes stay as the window has them now.
void Form::ApplyStyle() {
    if (!hwnd_) return;
    const DWORD borderBits = WS_THICKFRAME | WS_DLGFRAME | WS_BORDER;
    const DWORD exBits = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
    auto st = static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE));
    auto ex = static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_EXSTYLE));
    bool hasCaption = (st & WS_CAPTION) == WS_CAPTION;
    DWORD want = Style();
    if (s_.borderStyle == BorderStyle::None) {
        st &= ~(borderBits | WS_CAPTION);
    } else {
        st = (st & ~WS_THICKFRAME) | (want & WS_THICKFRAME);
        if (!hasCaption) st = (st & ~borderBits) | WS_DLGFRAME;
    }
    ex = (ex & ~exBits) | (ExStyle() & exBits);
    SetWindowLongPtrA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(st));
    SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(ex));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HWND Form::ToolTipWindow() {
    if (!hwnd_) return nullptr;
    if (!toolTip_) {
        toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                   detail::Module(), nullptr);
        if (toolTip_) SendMessageA(toolTip_, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    return toolTip_;
}

// Tab order within a container: declaration order, moved by explicit tab indexes.
std::vector<Control*> Form::TabOrdered(Container* container) const {
    std::vector<Control*> kids;
    for (Control* c : controls_)
        if (&c->ContainerOf() == container && c->Hwnd() && c->Kind() != ControlKind::TabStrip) kids.push_back(c);
    std::stable_sort(kids.begin(), kids.end(), [](Control* a, Control* b) {
        int ka = a->state_.tabIndex >= 0 ? a->state_.tabIndex : a->creationOrder_ + 100000;
        int kb = b->state_.tabIndex >= 0 ? b->state_.tabIndex : b->creationOrder_ + 100000;
        if (a->state_.tabIndex >= 0 && b->state_.tabIndex >= 0) return ka < kb;
        if (a->state_.tabIndex < 0 && b->state_.tabIndex < 0) return a->creationOrder_ < b->creationOrder_;
        return ka < kb;
    });
    return kids;
}

void Form::ApplyTabOrder(Container* container) {
    if (!hwnd_) return;
    HWND after = HWND_TOP;
    for (Control* c : TabOrdered(container)) {
        SetWindowPos(c->Hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = c->Hwnd();
    }
    SinkDrawnOnly(container);
}

// Labels, images and lines go beneath the windowed controls, keeping their
// own order, as if drawn on the container; a tab strip stays behind the
// frames that lie over it.
void Form::SinkDrawnOnly(Container* container) {
    HWND parent = container->ContainerHwnd();
    if (!parent) return;
    std::vector<HWND> drawn, strips;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (Control* c = detail::ControlOf(h)) {
            if (detail::DrawnOnly(c->Kind())) drawn.push_back(h);
            else if (c->Kind() == ControlKind::TabStrip) strips.push_back(h);
        }
    drawn.insert(drawn.end(), strips.begin(), strips.end());
    for (HWND h : drawn) SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A label's access key goes to the control after it in tab order. The dialog
// manager would look in window order, where labels lie beneath the rest.
bool Form::LabelAccessKey(const MSG& msg) {
    if (msg.message != WM_SYSCHAR && msg.message != WM_CHAR) return false;
    if (msg.message == WM_CHAR) {
        MSG copy = msg;
        LRESULT code = SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&copy));
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return false;
    }
    const char key = text::UpperChar(static_cast<char>(msg.wParam));
    for (Control* c : controls_) {
        if (c->Kind() != ControlKind::Label) continue;
        HWND h = c->Hwnd();
        if (!h || !IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
        const char access = static_cast<Label*>(c)->AccessKey();
        if (!access || text::UpperChar(access) != key) continue;
        const std::vector<Control*> order = TabOrdered(&c->ContainerOf());
        auto at = std::find(order.begin(), order.end(), c);
        for (auto it = at == order.end() ? at : at + 1; it != order.end(); ++it) {
            Control* next = *it;
            const ControlKind k = next->Kind();
            if (detail::DrawnOnly(k) || k == ControlKind::Frame || k == ControlKind::Timer ||
                k == ControlKind::ImageList || k == ControlKind::StatusBar)
                continue;
            if (!IsWindowVisible(next->Hwnd()) || !IsWindowEnabled(next->Hwnd())) continue;
            ::SetFocus(next->Hwnd());
            break;
        }
        return true;
    }
    return false;
}

// --- Load, show, hide, unload -------------------------------------------------------------------

void Form::Load() {
    if (hwnd_ || Busy()) return;
    detail::InitToolkit();
    loading_ = true;
    s_ = d_;
    CanvasReset();
    positionSet_ = false;
    shownSinceLoad_ = false;
    focusControl_ = nullptr;
    lastFocus_ = nullptr;
    for (MenuItem* m : menus_) m->Reset();
    for (Control* c : controls_) ControlAccess::ResetAll(*c);

    menuBar_ = nullptr;
    RebuildMenu();  // the window takes it at creation

    DWORD st = Style(), ex = ExStyle();
    int w = ToPixelsX(s_.width), h = ToPixelsY(s_.height);
    if (s_.clientWidth > 0 || s_.clientHeight > 0) {
        RECT r{0, 0, ToPixelsX(s_.clientWidth), ToPixelsY(s_.clientHeight)};
        AdjustWindowRectEx(&r, st, menuBar_ != nullptr, ex);
        if (s_.clientWidth > 0) w = r.right - r.left;
        if (s_.clientHeight > 0) h = r.bottom - r.top;
    }
    int x = ToPixelsX(s_.left), y = ToPixelsY(s_.top);
    if (s_.startUpPosition == StartUpPosition::WindowsDefault && !(st & WS_POPUP)) x = y = CW_USEDEFAULT;
    HWND owner = s_.showInTaskbar ? nullptr : detail::HiddenOwner();
    nextControlId_ = 100;
    HWND made = CreateWindowExA(ex, detail::kFormClass, s_.caption.c_str(), st, x, y, w, h, owner, menuBar_,
                                detail::Module(), this);
    if (!made) {
        loading_ = false;
        if (menuBar_) DestroyMenu(menuBar_);
        menuBar_ = nullptr;
        return;
    }
    HICON icon = s_.iconResource ? LoadIconA(detail::Module(), MAKEINTRESOURCEA(s_.iconResource))
                                 : detail::DefaultIcon();
    if (icon) {
        SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    for (Control* c : controls_) {
        HWND parent = c->Kind() == ControlKind::Timer ? hwnd_ : c->ContainerOf().ContainerHwnd();
        if (!parent) parent = hwnd_;
        ControlAccess::Create(*c, parent);
    }
    // Tab order, container by container.
    ApplyTabOrder(this);
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::Frame || c->Kind() == ControlKind::PictureBox)
            ApplyTabOrder(dynamic_cast<Container*>(c));
    loading_ = false;
    detail::RaiseForm(*this, "Load", [this] { Form_Load(); });
}

void Form::PlaceAtShow(HWND owner) {
    if (positionSet_) return;
    RECT wr;
    GetWindowRect(hwnd_, &wr);
    int w = wr.right - wr.left, h = wr.bottom - wr.top;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    switch (s_.startUpPosition) {
    case StartUpPosition::CenterOwner:
        if (owner && owner != detail::HiddenOwner() && IsWindowVisible(owner)) GetWindowRect(owner, &area);
        break;
    case StartUpPosition::CenterScreen:
        break;
    default:
        return;
    }
    int x = area.left + ((area.right - area.left) - w) / 2;
    int y = area.top + ((area.bottom - area.top) - h) / 2;
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show(int modal, Form* owner) {
    HWND o = nullptr;
    if (owner && owner != this) o = owner->Hwnd();
    Show(modal, o);
}

void Form::Show(int modal, HWND owner) {
    if (!hwnd_) Load();
    // Once the program is ending (perhaps asked by this load) nothing shows.
    if (!hwnd_ || EndRequested()) return;
    HWND o = owner;
    if (!o && !s_.showInTaskbar) o = detail::HiddenOwner();
    if (reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT)) != o)
        SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(o));
    bool first = !shownSinceLoad_;
    if (first) PlaceAtShow(o);
    if (modal == vbModal && modalDepth_ == 0) {
        // Everything else of the program waits for this form.
        disabledByModal_.clear();
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM self) -> BOOL {
                auto* f = reinterpret_cast<Form*>(self);
                if (w != f->hwnd_ && IsWindowVisible(w) && IsWindowEnabled(w) && GetWindow(w, GW_OWNER) != f->hwnd_) {
                    EnableWindow(w, FALSE);
                    f->disabledByModal_.push_back(w);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
    }
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    else if (IsWindowVisible(hwnd_)) BringWindowToTop(hwnd_);
    else ShowWindow(hwnd_, SW_SHOW);
    if (!hwnd_) return;
    if (first) {
        shownSinceLoad_ = true;
        detail::RaiseForm(*this, "Resize", [this] { Form_Resize(); });
    }
    if (modal == vbModal && modalDepth_ == 0 && hwnd_) RunModal();
}

void Form::RunModal() {
    ++modalDepth_;
    // The program's pump; a quit ends the dialog, and stays queued for the main loop.
    auto open = [this] { return hwnd_ && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE); };
    while (open()) {
        if (!DoEvents()) break;
        if (open()) WaitMessage();
    }
    EndModal();
    --modalDepth_;
}

void Form::EndModal() {
    for (HWND w : disabledByModal_)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    disabledByModal_.clear();
}

void Form::Hide() {
    EnsureLoaded();
    if (!hwnd_) return;
    EndModal();  // the owner comes back before this one goes
    ShowWindow(hwnd_, SW_HIDE);
    PostMessageA(hwnd_, WM_NULL, 0, 0);
}

bool Form::Visible() const { return hwnd_ && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE); }

void Form::Visible(bool v) {
    if (v) Show();
    else Hide();
}

bool Form::Unload(int unloadMode) {
    if (!hwnd_ || loading_) return true;
    if (unloading_) return false;
    unloading_ = true;
    int cancel = 0;
    detail::RaiseForm(*this, "QueryUnload", [&] { Form_QueryUnload(cancel, unloadMode); });
    if (cancel || !hwnd_) {
        unloading_ = false;
        return !hwnd_;
    }
    // Forms owned by this one go first; one that refuses keeps this one too.
    for (Form* f : AllForms())
        if (f != this && f->hwnd_ && GetWindow(f->hwnd_, GW_OWNER) == hwnd_ && !f->Unload(vbFormOwner)) {
            unloading_ = false;
            return false;
        }
    cancel = 0;
    detail::RaiseForm(*this, "Unload", [&] { Form_Unload(cancel); });
    if (cancel || !hwnd_) {
        unloading_ = false;
        return !hwnd_;
    }
    EndModal();
    DestroyWindow(hwnd_);
    unloading_ = false;
    return true;
}

void Form::Destroyed() {
    for (Control* c : controls_) {
        if (c->hwnd_) c->DetachWindow();
        ControlAccess::Detached(*c);
        ControlAccess::ResetAll(*c);
    }
    for (MenuItem* m : menus_) {
        m->Reset();
        m->in_ = nullptr;
        m->pos_ = -1;
    }
    menuBar_ = nullptr;  // destroyed with the window
    toolTip_ = nullptr;  // owned, so destroyed with it
    hwnd_ = nullptr;
    EndModal();
    CanvasReset();
    s_ = d_;
    focusControl_ = nullptr;
    lastFocus_ = nullptr;
    if (detail::LastActiveForm() == this) detail::LastActiveForm() = nullptr;
}

// --- Properties ------------------------------------------------------------------------------

void Form::Caption(const std::string& c) {
    EnsureLoaded();
    s_.caption = c;
    if (hwnd_) SetWindowTextA(hwnd_, c.c_str());
}

void Form::SetBorderStyle(forms::BorderStyle b) {
    EnsureLoaded();
    s_.borderStyle = b;
    ApplyStyle();
}

bool Form::Enabled() const { return hwnd_ ? IsWindowEnabled(hwnd_) != FALSE : true; }
void Form::Enabled(bool e) {
    EnsureLoaded();
    if (hwnd_) EnableWindow(hwnd_, e);
}

int Form::WindowState() const {
    if (!hwnd_) return vbNormal;
    if (IsIconic(hwnd_)) return vbMinimized;
    if (IsZoomed(hwnd_)) return vbMaximized;
    return vbNormal;
}

void Form::WindowState(int state) {
    EnsureLoaded();
    if (!hwnd_) return;
    int cmd = state == vbMinimized ? SW_MINIMIZE : state == vbMaximized ? SW_MAXIMIZE : SW_RESTORE;
    if (IsWindowVisible(hwnd_)) ShowWindow(hwnd_, cmd);
}

double Form::Left() const {
    if (!hwnd_) return s_.left;
    RECT r;
    GetWindowRect(hwnd_, &r);
    return r.left * TwipsPerPixelX();
}
double Form::Top() const {
    if (!hwnd_) return s_.top;
    RECT r;
    GetWindowRect(hwnd_, &r);
    return r.top * TwipsPerPixelY();
}
double Form::Width() const {
    if (!hwnd_) return s_.width;
    RECT r;
    GetWindowRect(hwnd_, &r);
    return (r.right - r.left) * TwipsPerPixelX();
}
double Form::Height() const {
    if (!hwnd_) return s_.height;
    RECT r;
    GetWindowRect(hwnd_, &r);
    return (r.bottom - r.top) * TwipsPerPixelY();
}

void Form::Left(double v) { Move(v, Top()); }
void Form::Top(double v) { Move(Left(), v); }
void Form::Width(double v) { Move(Left(), Top(), v, Height()); }
void Form::Height(double v) { Move(Left(), Top(), Width(), v); }

void Form::Move(double left, double top) {
    EnsureLoaded();
    if (!hwnd_) return;
    positionSet_ = true;
    SetWindowPos(hwnd_, nullptr, ToPixelsX(left), ToPixelsY(top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Move(double left, double top, double width, double height) {
    EnsureLoaded();
    if (!hwnd_) return;
    RECT r;
    GetWindowRect(hwnd_, &r);
    int x = ToPixelsX(left), y = ToPixelsY(top);
    if (x != r.left || y != r.top) positionSet_ = true;
    SetWindowPos(hwnd_, nullptr, x, y, ToPixelsX(width), ToPixelsY(height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::ZOrder(int position) {
    EnsureLoaded();
    if (hwnd_)
        SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | (position == 0 ? 0 : SWP_NOACTIVATE));
}

void Form::TopMost(bool on) {
    EnsureLoaded();
    forms::TopMost(hwnd_, on);
}

void Form::StepBackAround(const std::function<void()>& showModal, const std::function<bool()>& topMostAfter) {
    TopMost(false);
    showModal();
    TopMost(topMostAfter());
}

std::uint32_t Form::WindowStyle() const {
    return hwnd_ ? static_cast<std::uint32_t>(GetWindowLongA(hwnd_, GWL_STYLE)) : 0;
}

void Form::WindowStyle(std::uint32_t style) {
    EnsureLoaded();
    if (!hwnd_) return;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(style));
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

void Form::SetFocus() {
    EnsureLoaded();
    if (hwnd_) ::SetFocus(hwnd_);
}

CommandButton* Form::DefaultButton() const {
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->Default()) {
            HWND h = c->Hwnd();
            return (h && IsWindowVisible(h) && IsWindowEnabled(h)) ? static_cast<CommandButton*>(c) : nullptr;
        }
    return nullptr;
}

CommandButton* Form::CancelButton() const {
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->Cancel()) {
            HWND h = c->Hwnd();
            // A cancel button works even out of sight (placed off the form), not when disabled.
            return (h && IsWindowEnabled(h)) ? static_cast<CommandButton*>(c) : nullptr;
        }
    return nullptr;
}

// --- Keys ----------------------------------------------------------------------------------

bool Form::HandleKey(MSG& msg) {
    HWND focus = msg.hwnd;
    bool onForm = focus == hwnd_;
    int shift = Control::ShiftState();
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        int key = static_cast<int>(msg.wParam);
        if (s_.keyPreview && !onForm) {
            detail::RaiseForm(*this, "KeyDown", [&] { Form_KeyDown(key, shift); });
            if (!hwnd_ || key == 0) return true;
            msg.wParam = static_cast<WPARAM>(key);
        }
        for (MenuItem* m : menus_) {
            if (!m->s_.shortcut.key || m->s_.shortcut.key != key || m->s_.shortcut.shift != shift) continue;
            bool shown = true;
            for (MenuItem* p = m; p; p = p->parent_) shown = shown && p->s_.visible && p->s_.enabled;
            if (shown) m->Click();
            return true;
        }
        if (key == VK_F1 && shift == 0) {
            detail::Guarded(*this, "F1", "Help", [this] { ShowHelp(*this); });
            return true;
        }
        if (msg.message == WM_KEYDOWN && (key == VK_RETURN || key == VK_ESCAPE)) {
            // Label editing and an open drop-down keep their Enter and Esc.
            HWND parent = GetParent(focus);
            bool editing = IsClass(parent, WC_LISTVIEWA) || IsClass(parent, WC_TREEVIEWA);
            if (IsClass(focus, "COMBOBOX") && SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0)) editing = true;
            if (IsClass(parent, "COMBOBOX") && SendMessageA(parent, CB_GETDROPPEDSTATE, 0, 0)) editing = true;
            if (!editing) {
                if (key == VK_RETURN) {
                    Control* c = ControlFromHwnd(focus);
                    if (c && c->Kind() == ControlKind::CommandButton) {
                        static_cast<CommandButton*>(c)->Value(true);
                        return true;
                    }
                    if (CommandButton* b = DefaultButton()) {
                        b->Value(true);
                        return true;
                    }
                } else if (CommandButton* b = CancelButton()) {
                    b->Value(true);
                    return true;
                }
            }
        }
    } else if ((msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) && s_.keyPreview && !onForm) {
        int key = static_cast<int>(msg.wParam);
        detail::RaiseForm(*this, "KeyUp", [&] { Form_KeyUp(key, shift); });
        if (!hwnd_ || key == 0) return true;
        msg.wParam = static_cast<WPARAM>(key);
    } else if (msg.message == WM_CHAR && s_.keyPreview && !onForm) {
        int a = static_cast<int>(msg.wParam);
        detail::RaiseForm(*this, "KeyPress", [&] { Form_KeyPress(a); });
        if (!hwnd_ || a == 0) return true;
        msg.wParam = static_cast<WPARAM>(a);
    }
    if (onForm || !hwnd_) return false;  // the form's own keys go to its window procedure
    if (LabelAccessKey(msg)) return true;
    return IsDialogMessageA(hwnd_, &msg) != FALSE;
}

// --- Window procedure --------------------------------------------------------------------------

LRESULT CALLBACK FormWndProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    Form* f = reinterpret_cast<Form*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(l);
        f = static_cast<Form*>(cs->lpCreateParams);
        if (f) {
            SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
            f->hwnd_ = h;
        }
    }
    if (!f) return DefWindowProcA(h, msg, w, l);
    if (msg == WM_NCDESTROY) {
        LRESULT r = DefWindowProcA(h, msg, w, l);
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        if (f->hwnd_ == h) f->Destroyed();
        return r;
    }
    return f->Proc(msg, w, l);
}

LRESULT Form::Proc(UINT msg, WPARAM w, LPARAM l) {
    HWND h = hwnd_;
    LRESULT result = 0;
    if (detail::Filtered(h, msg, w, l)) return 0;
    if (detail::Reflect(*this, msg, w, l, result)) return result;
    auto mouse = [&](void (Form::*handler)(int, int, double, double), const char* event, int button) {
        double x = PixelToScaleX(static_cast<short>(LOWORD(l))), y = PixelToScaleY(static_cast<short>(HIWORD(l)));
        detail::RaiseForm(*this, event, [&] { (this->*handler)(button, Control::ShiftState(), x, y); });
    };
    switch (msg) {
    case WM_COMMAND:
        if (l == 0 && HIWORD(w) == 0) {
            if (MenuItem* m = MenuById(LOWORD(w))) m->Click();
            return 0;
        }
        if (l == 0 && HIWORD(w) == 1) return 0;
        break;
    case WM_INITMENUPOPUP: {
        MENUINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIM_MENUDATA;
        if (GetMenuInfo(reinterpret_cast<HMENU>(w), &info) && info.dwMenuData) {
            auto* m = reinterpret_cast<MenuItem*>(info.dwMenuData);
            if (&m->Parent() == this) m->Click();
        }
        return 0;
    }
    case WM_CLOSE:
        Unload(vbFormControlMenu);
        return 0;
    case WM_QUERYENDSESSION:
        return Unload(vbAppWindows) ? TRUE : FALSE;
    case WM_ACTIVATE:
        if (LOWORD(w) == WA_INACTIVE) {
            HWND fo = GetFocus();
            if (fo && IsChild(h, fo)) lastFocus_ = fo;
            return 0;
        }
        if (!HIWORD(w)) {
            HWND target = nullptr;
            if (lastFocus_ && IsWindow(lastFocus_) && IsChild(h, lastFocus_) && IsWindowVisible(lastFocus_) &&
                IsWindowEnabled(lastFocus_))
                target = lastFocus_;
            if (!target) target = GetNextDlgTabItem(h, nullptr, FALSE);
            if (target && (!IsWindowVisible(target) || !IsWindowEnabled(target))) target = nullptr;
            ::SetFocus(target ? target : h);
        }
        if (detail::LastActiveForm() != this) {
            Form* prev = detail::LastActiveForm();
            detail::LastActiveForm() = this;
            if (prev && prev->hwnd_) detail::RaiseForm(*prev, "Deactivate", [prev] { prev->Form_Deactivate(); });
            if (hwnd_) detail::RaiseForm(*this, "Activate", [this] { Form_Activate(); });
        }
        return 0;
    case WM_SIZE:
        if (!loading_) {
            for (Control* c : controls_)
                if (c->Kind() == ControlKind::StatusBar) static_cast<StatusBar*>(c)->ApplyGeometry();
            CanvasResized();
            if (shownSinceLoad_) detail::RaiseForm(*this, "Resize", [this] { Form_Resize(); });
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        detail::PaintClient(h, [this](HDC dc, const RECT& rc) { CanvasPaint(dc, rc); });
        if (!AutoRedraw()) detail::RaiseForm(*this, "Paint", [this] { Form_Paint(); });
        return 0;
    case WM_TIMER:
        for (Control* c : controls_)
            if (c->Kind() == ControlKind::Timer && static_cast<Timer*>(c)->timerId_ == w) {
                auto* t = static_cast<Timer*>(c);
                detail::Raise(*t, "Timer", t->onTimer);
                return 0;
            }
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(h);
        mouseDown_[0] = true;
        mouse(&Form::Form_MouseDown, "MouseDown", vbLeftButton);
        return 0;
    case WM_RBUTTONDOWN:
        SetCapture(h);
        mouseDown_[1] = true;
        mouse(&Form::Form_MouseDown, "MouseDown", vbRightButton);
        return 0;
    case WM_MBUTTONDOWN:
        SetCapture(h);
        mouseDown_[2] = true;
        mouse(&Form::Form_MouseDown, "MouseDown", vbMiddleButton);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        int i = msg == WM_LBUTTONUP ? 0 : msg == WM_RBUTTONUP ? 1 : 2;
        int button = i == 0 ? vbLeftButton : i == 1 ? vbRightButton : vbMiddleButton;
        bool wasDown = mouseDown_[i];
        mouseDown_[i] = false;
        if (!(w & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == h) ReleaseCapture();
        mouse(&Form::Form_MouseUp, "MouseUp", button);
        if (wasDown && i < 2 && hwnd_) detail::RaiseForm(*this, "Click", [this] { Form_Click(); });
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        detail::RaiseForm(*this, "DblClick", [this] { Form_DblClick(); });
        return 0;
    case WM_MOUSEMOVE: {
        int b = 0;
        if (w & MK_LBUTTON) b |= vbLeftButton;
        if (w & MK_RBUTTON) b |= vbRightButton;
        if (w & MK_MBUTTON) b |= vbMiddleButton;
        mouse(&Form::Form_MouseMove, "MouseMove", b);
        return 0;
    }
    case WM_CAPTURECHANGED:
        mouseDown_[0] = mouseDown_[1] = mouseDown_[2] = false;
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        int key = static_cast<int>(w);
        detail::RaiseForm(*this, "KeyDown", [&] { Form_KeyDown(key, Control::ShiftState()); });
        if (key == 0 || !hwnd_) return 0;
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        int key = static_cast<int>(w);
        detail::RaiseForm(*this, "KeyUp", [&] { Form_KeyUp(key, Control::ShiftState()); });
        if (key == 0 || !hwnd_) return 0;
        break;
    }
    case WM_CHAR: {
        int a = static_cast<int>(w);
        detail::RaiseForm(*this, "KeyPress", [&] { Form_KeyPress(a); });
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // Tab and arrow navigation from IsDialogMessage.
        HWND target;
        if (LOWORD(l)) target = reinterpret_cast<HWND>(w);
        else target = GetNextDlgTabItem(h, GetFocus(), w != 0);
        if (target) ::SetFocus(target);
        return 0;
    }
    case WM_HELP:
        return TRUE;
    default:
        break;
    }
    return DefWindowProcA(h, msg, w, l);
}

// --- Stored places ---------------------------------------------------------------------------

namespace {

std::vector<place::Rect> WorkAreas() {
    std::vector<place::Rect> areas;
    EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR m, HDC, LPRECT, LPARAM data) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoA(m, &info)) {
            const RECT& w = info.rcWork;
            reinterpret_cast<std::vector<place::Rect>*>(data)->push_back(
                {w.left * TwipsPerPixelX(), w.top * TwipsPerPixelY(), w.right * TwipsPerPixelX(),
                 w.bottom * TwipsPerPixelY()});
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

place::Rect Outer(const Form& f) { return {f.Left(), f.Top(), f.Left() + f.Width(), f.Top() + f.Height()}; }

}  // namespace

void StorePosition(const Form& f, const std::string& app, const std::string& section) {
    auto& settings = platform::Settings();
    settings.SaveSetting(app, section, "X Position", std::to_string(text::ToInt32(f.Left())));
    settings.SaveSetting(app, section, "Y Position", std::to_string(text::ToInt32(f.Top())));
}

void RestorePosition(Form& f, const std::string& app, const std::string& section) {
    auto& settings = platform::Settings();
    const std::optional<place::Point> p =
        place::StoredPlace(settings.GetSetting(app, section, "X Position", "-1"),
                           settings.GetSetting(app, section, "Y Position", "-1"), Outer(f), WorkAreas());
    if (p) f.Move(p->x, p->y);
}

bool TitleBarReachable(const Form& f, double left, double top) {
    const place::Rect now = Outer(f);
    return place::TitleBarReachable({left, top, left + (now.right - now.left), top + (now.bottom - now.top)},
                                    WorkAreas());
}

}  // namespace forms
