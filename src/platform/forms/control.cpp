// The control base: its window, geometry, common properties and events.
#include "platform/forms/forms_internal.h"

namespace forms {

Control::Control(Container* parent, ControlKind kind, const CommonArgs& common, int index)
    : kind_(kind),
      form_(&parent->OwnerForm()),
      container_(parent),
      index_(index),
      common_(common),
      state_(common),
      fontDesign_(common.font.value_or(Font{})),
      font_(fontDesign_) {
    form_->Register(this);
}

Control::~Control() {
    if (hwnd_) {
        HWND h = hwnd_;
        DetachWindow();
        DestroyWindow(h);
    }
    auto& list = form_->controls_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == this) {
            list.erase(it);
            break;
        }
    if (form_->focusControl_ == this) form_->focusControl_ = nullptr;
}

void Control::EnsureLoaded() { form_->EnsureLoaded(); }

double Control::PixelsToTwipsX(int px) const { return px * TwipsPerPixelX(); }
double Control::PixelsToTwipsY(int py) const { return py * TwipsPerPixelY(); }

int Control::ShiftState() {
    int s = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000) s |= vbShiftMask;
    if (GetKeyState(VK_CONTROL) & 0x8000) s |= vbCtrlMask;
    if (GetKeyState(VK_MENU) & 0x8000) s |= vbAltMask;
    return s;
}

void Control::FireMouse(const MouseEvent& e, const char* event, int button, LPARAM l) {
    if (!e) return;
    int x = static_cast<short>(LOWORD(l)), y = static_cast<short>(HIWORD(l));
    detail::Raise(*this, event, e, button, ShiftState(), PixelsToTwipsX(x), PixelsToTwipsY(y));
}

HBRUSH Control::Brush(Colour c) {
    if (!brush_ || brushColour_ != c) {
        brush_ = gdi::SolidBrush(ToColorRef(c));
        brushColour_ = c;
    }
    return brush_.get();
}

HWND Control::MakeWindow(HWND parent, DWORD exStyle, const char* cls, const std::string& text, DWORD style) {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (state_.visible) style |= WS_VISIBLE;
    if (!state_.enabled) style |= WS_DISABLED;
    if (!state_.tabStop) style &= ~WS_TABSTOP;
    int id = form_->nextControlId_++;
    HWND h = CreateWindowExA(exStyle, cls, text.c_str(), style, ToPixelsX(state_.left), ToPixelsY(state_.top),
                             ToPixelsX(state_.width), ToPixelsY(state_.height), parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), detail::Module(), nullptr);
    if (!h) return nullptr;
    id_ = id;
    AttachWindow(h);
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font_)), FALSE);
    if (!state_.toolTip.empty() && WantsToolTipWindow()) ToolTipText(state_.toolTip);
    KeepInsideFrame();
    return h;
}

void Control::KeepInsideFrame() {
    if (!hwnd_ || !detail::DrawnOnly(kind_)) return;
    auto* frame = dynamic_cast<Frame*>(container_);
    if (!frame || !frame->Hwnd()) return;
    RECT inside = frame->Inside(), mine;
    GetWindowRect(hwnd_, &mine);
    MapWindowPoints(nullptr, frame->Hwnd(), reinterpret_cast<POINT*>(&mine), 2);
    if (mine.left >= inside.left && mine.top >= inside.top && mine.right <= inside.right &&
        mine.bottom <= inside.bottom) {
        SetWindowRgn(hwnd_, nullptr, TRUE);
        return;
    }
    OffsetRect(&inside, -mine.left, -mine.top);
    SetWindowRgn(hwnd_, CreateRectRgnIndirect(&inside), TRUE);  // the window owns the region
}

// Plain window-procedure subclassing: the control is found in a map of this
// process, so no message costs a window-property lookup.
void Control::AttachWindow(HWND h) {
    hwnd_ = h;
    detail::SetControlOf(h, this);
    oldProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::SubclassProc)));
}

void Control::DetachWindow() {
    if (!hwnd_) return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd_, GWLP_WNDPROC)) == &Control::SubclassProc)
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc_));
    detail::ClearControlOf(hwnd_);
    hwnd_ = nullptr;
    if (form_->focusControl_ == this) form_->focusControl_ = nullptr;
}

LRESULT CALLBACK Control::SubclassProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    Control* c = detail::ControlOf(h);
    if (!c) return DefWindowProcA(h, msg, w, l);
    if (msg == WM_NCDESTROY) {
        LRESULT r = c->CallOriginal(h, msg, w, l);
        if (c->hwnd_ == h) {
            c->DetachWindow();
            c->Destroyed();
        }
        return r;
    }
    return c->HandleSubclass(h, msg, w, l);
}

LRESULT Control::HandleSubclass(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (detail::Filtered(h, msg, w, l)) return 0;
    if ((msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_RBUTTONDOWN ||
         msg == WM_RBUTTONUP || msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP) &&
        !state_.toolTip.empty() && form_->toolTip_) {
        MSG m{h, msg, w, l, 0, {0, 0}};
        SendMessageA(form_->toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    switch (msg) {
    case WM_SETFOCUS: {
        LRESULT r = CallOriginal(h, msg, w, l);
        // Focus coming back to the control it left (from another window or
        // program) is not a new GotFocus.
        if (form_->focusControl_ != this) {
            form_->focusControl_ = this;
            detail::Raise(*this, "GotFocus", onGotFocus);
        }
        if (IsWindow(h)) FocusGained();
        return r;
    }
    case WM_KILLFOCUS: {
        LRESULT r = CallOriginal(h, msg, w, l);
        HWND to = reinterpret_cast<HWND>(w);
        // Only a move to another window of the same form loses the focus.
        if (to && form_->hwnd_ && (to == form_->hwnd_ || IsChild(form_->hwnd_, to)) &&
            form_->focusControl_ == this) {
            form_->focusControl_ = nullptr;
            detail::Raise(*this, "LostFocus", onLostFocus);
        }
        return r;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (onKeyDown) {
            int key = static_cast<int>(w);
            detail::Raise(*this, "KeyDown", onKeyDown, key, ShiftState());
            if (!IsWindow(h)) return 0;
            if (key == 0) return 0;
            w = static_cast<WPARAM>(key);
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (onKeyUp) {
            int key = static_cast<int>(w);
            detail::Raise(*this, "KeyUp", onKeyUp, key, ShiftState());
            if (!IsWindow(h)) return 0;
            if (key == 0) return 0;
            w = static_cast<WPARAM>(key);
        }
        break;
    case WM_CHAR:
        if (onKeyPress) {
            int a = static_cast<int>(w);
            detail::Raise(*this, "KeyPress", onKeyPress, a);
            if (!IsWindow(h)) return 0;
            if (a == 0) return 0;
            w = static_cast<WPARAM>(a);
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        FireMouse(onMouseDown, "MouseDown", vbLeftButton, l);
        if (!IsWindow(h)) return 0;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        FireMouse(onMouseDown, "MouseDown", vbRightButton, l);
        if (!IsWindow(h)) return 0;
        break;
    case WM_MBUTTONDOWN:
        FireMouse(onMouseDown, "MouseDown", vbMiddleButton, l);
        if (!IsWindow(h)) return 0;
        break;
    case WM_LBUTTONUP:
        FireMouse(onMouseUp, "MouseUp", vbLeftButton, l);
        if (!IsWindow(h)) return 0;
        break;
    case WM_RBUTTONUP:
        FireMouse(onMouseUp, "MouseUp", vbRightButton, l);
        if (!IsWindow(h)) return 0;
        break;
    case WM_MBUTTONUP:
        FireMouse(onMouseUp, "MouseUp", vbMiddleButton, l);
        if (!IsWindow(h)) return 0;
        break;
    case WM_MOUSEMOVE:
        if (onMouseMove) {
            int b = 0;
            if (w & MK_LBUTTON) b |= vbLeftButton;
            if (w & MK_RBUTTON) b |= vbRightButton;
            if (w & MK_MBUTTON) b |= vbMiddleButton;
            FireMouse(onMouseMove, "MouseMove", b, l);
            if (!IsWindow(h)) return 0;
        }
        break;
    default:
        break;
    }
    LRESULT result = 0;
    if (OnMessage(msg, w, l, result)) return result;
    return CallOriginal(h, msg, w, l);
}

void Control::ApplyGeometry() {
    if (!hwnd_) return;
    SetWindowPos(hwnd_, nullptr, ToPixelsX(state_.left), ToPixelsY(state_.top), ToPixelsX(state_.width),
                 ToPixelsY(state_.height), SWP_NOZORDER | SWP_NOACTIVATE);
    KeepInsideFrame();
}

void Control::Visible(bool v) {
    EnsureLoaded();
    state_.visible = v;
    if (!hwnd_) return;
    if (!v) MoveFocusOn();
    ShowWindow(hwnd_, v ? SW_SHOWNA : SW_HIDE);
}

void Control::Enabled(bool e) {
    EnsureLoaded();
    state_.enabled = e;
    if (!hwnd_) return;
    if (!e) MoveFocusOn();
    EnableWindow(hwnd_, e);
}

// As the dialog manager does it: the focus leaves a control that can no
// longer hold it (or the frame around it) for the next one in tab order.
void Control::MoveFocusOn() {
    HWND focus = GetFocus(), top = form_->hwnd_;
    if (!top || !focus || (focus != hwnd_ && !IsChild(hwnd_, focus))) return;
    HWND next = focus;
    do {
        next = GetNextDlgTabItem(top, next, FALSE);
    } while (next && next != focus && (next == hwnd_ || IsChild(hwnd_, next)));
    ::SetFocus(next && next != focus ? next : top);
}

void Control::Left(double v) {
    EnsureLoaded();
    state_.left = v;
    ApplyGeometry();
}
void Control::Top(double v) {
    EnsureLoaded();
    state_.top = v;
    ApplyGeometry();
}
void Control::Width(double v) {
    EnsureLoaded();
    state_.width = v;
    ApplyGeometry();
}
void Control::Height(double v) {
    EnsureLoaded();
    state_.height = v;
    ApplyGeometry();
}
void Control::Move(double left, double top) {
    EnsureLoaded();
    state_.left = left;
    state_.top = top;
    ApplyGeometry();
}
void Control::Move(double left, double top, double width, double height) {
    EnsureLoaded();
    state_.left = left;
    state_.top = top;
    state_.width = width;
    state_.height = height;
    ApplyGeometry();
}

void Control::TabIndex(int i) {
    EnsureLoaded();
    state_.tabIndex = i;
    form_->ApplyTabOrder(container_);
}

void Control::TabStop(bool t) {
    EnsureLoaded();
    state_.tabStop = t;
    if (!hwnd_) return;
    LONG_PTR st = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    SetWindowLongPtrA(hwnd_, GWL_STYLE, t ? (st | WS_TABSTOP) : (st & ~WS_TABSTOP));
}

void Control::ToolTipText(const std::string& t) {
    if (&t != &state_.toolTip) {
        EnsureLoaded();
        state_.toolTip = t;
    }
    if (!hwnd_ || !WantsToolTipWindow()) return;
    HWND tip = form_->ToolTipWindow();
    if (!tip) return;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = GetParent(hwnd_);
    ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    bool exists = SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
    ti.uFlags = TTF_IDISHWND;
    ti.lpszText = const_cast<char*>(state_.toolTip.c_str());
    if (state_.toolTip.empty()) {
        if (exists) SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    } else if (exists) {
        SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    } else {
        SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void Control::SetFont(const Font& f) {
    EnsureLoaded();
    font_ = f;
    if (hwnd_) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font_)), TRUE);
}
void Control::FontName(const std::string& n) {
    Font f = font_;
    f.name = n;
    SetFont(f);
}
void Control::FontSize(double s) {
    Font f = font_;
    f.size = s;
    SetFont(f);
}
void Control::FontBold(bool b) {
    Font f = font_;
    f.bold = b;
    SetFont(f);
}

void Control::SetFocus() {
    EnsureLoaded();
    if (hwnd_) ::SetFocus(hwnd_);
}

// Within its layer: a drawn-only control stays beneath the windowed ones.
void Control::ZOrder(int position) {
    EnsureLoaded();
    if (!hwnd_) return;
    SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    form_->SinkDrawnOnly(container_);
}

void Control::Refresh() {
    if (!hwnd_) return;
    InvalidateRect(hwnd_, nullptr, TRUE);
    UpdateWindow(hwnd_);
}

}  // namespace forms
