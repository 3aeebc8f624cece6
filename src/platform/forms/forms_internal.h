// Shared by the toolkit's sources only.
#pragma once

#include "platform/forms/forms.h"

namespace forms {

// Reaches the protected hooks of controls from the containers' window procedures.
class ControlAccess {
public:
    static void Command(Control& c, int code) { c.OnCommand(code); }
    static bool Notify(Control& c, NMHDR* h, LRESULT& r) { return c.OnNotify(h, r); }
    static HBRUSH CtlColor(Control& c, HDC dc) { return c.OnCtlColor(dc); }
    static void Create(Control& c, HWND parent) { c.Create(parent); }
    static void ResetAll(Control& c) {
        c.state_ = c.common_;
        c.font_ = c.fontDesign_;
        c.Reset();
    }
    static void Detached(Control& c) { c.Destroyed(); }
    static int Id(const Control& c) { return c.id_; }
    static void SetId(Control& c, int id) { c.id_ = id; }
    static CommonArgs& State(Control& c) { return c.state_; }
};

namespace detail {

inline constexpr const char* kFormClass = "VowlarkForm";
inline constexpr const char* kFrameClass = "VowlarkFrame";
inline constexpr const char* kPictureClass = "VowlarkPicture";
inline constexpr const char* kImageClass = "VowlarkImage";

void InitToolkit();  // common controls and the window classes, once
HINSTANCE Module();
Control* ControlOf(HWND h);
void SetControlOf(HWND h, Control* c);
void ClearControlOf(HWND h);
// WM_COMMAND / WM_NOTIFY / WM_CTLCOLOR* of a container, passed to the child
// control that sent it. True when handled.
bool Reflect(Form& form, UINT msg, WPARAM w, LPARAM l, LRESULT& result);
HWND HiddenOwner();
HICON DefaultIcon();
const std::function<void(Form&)>& HelpHandler();
int Round(double v);

// The fields every control's Args has (FORMS_ARGS_HEAD and FORMS_ARGS_TAIL).
template <class A>
CommonArgs CommonOf(const A& a) {
    CommonArgs c;
    c.name = a.name;
    c.left = a.left;
    c.top = a.top;
    c.width = a.width;
    c.height = a.height;
    c.toolTip = a.toolTip;
    c.visible = a.visible;
    c.enabled = a.enabled;
    c.tabIndex = a.tabIndex;
    c.tabStop = a.tabStop;
    c.font = a.font;
    c.tag = a.tag;
    return c;
}

// Answers WM_PAINT: draw(dc, client rectangle) between BeginPaint and EndPaint.
template <class F>
void PaintClient(HWND h, F&& draw) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    draw(dc, rc);
    EndPaint(h, &ps);
}

// A control's drawing paused while it is filled: its redraw switch, and the
// visible bit that the window procedure's own switch takes away (without
// which every insertion still repaints). PauseDrawing returns whether it took
// that bit, for ResumeDrawing to give back.
bool PauseDrawing(HWND h);
void ResumeDrawing(HWND h, bool tookVisible);

// Forms whose window is being shown modally, innermost last.
Form*& LastActiveForm();

}  // namespace detail
}  // namespace forms
