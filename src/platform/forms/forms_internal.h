// Shared by the toolkit's sources only.
#pragma once

#include <exception>
#include <string>
#include <utility>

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
    static void KeepInsideFrame(Control& c) { c.KeepInsideFrame(); }
};

namespace detail {

inline constexpr const char* kFormClass = "VowlarkForm";
inline constexpr const char* kFrameClass = "VowlarkFrame";
inline constexpr const char* kPictureClass = "VowlarkPicture";
inline constexpr const char* kImageClass = "VowlarkImage";

void InitToolkit();  // common controls and the window classes, once
// True when one of the program's message filters has handled the message.
bool Filtered(HWND h, UINT msg, WPARAM w, LPARAM l);
HINSTANCE Module();
Control* ControlOf(HWND h);
void SetControlOf(HWND h, Control* c);
void ClearControlOf(HWND h);
// WM_COMMAND / WM_NOTIFY / WM_CTLCOLOR* of a container, passed to the child
// control that sent it. True when handled.
bool Reflect(Form& form, UINT msg, WPARAM w, LPARAM l, LRESULT& result);
HWND HiddenOwner();
HICON DefaultIcon();
int Round(double v);
// Kinds a form draws on its surface rather than windows of their own: they
// lie beneath the windowed controls and never paint over them.
inline bool DrawnOnly(ControlKind k) {
    return k == ControlKind::Label || k == ControlKind::Image || k == ControlKind::Line;
}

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

// The one error boundary of the event dispatch: runs an event handler; what
// escapes it is reported under the handler's name and goes no further, so
// the program keeps running (and no exception crosses a window procedure).
void ReportUnexpected(const std::string& handler, const char* what);
template <class F>
void Guarded(const Form& form, const std::string& owner, const char* event, F&& run) {
    try {
        run();
    } catch (const std::exception& e) {
        ReportUnexpected(form.Name() + "." + owner + "_" + event, e.what());
    } catch (...) {
        ReportUnexpected(form.Name() + "." + owner + "_" + event, "an exception of unknown type");
    }
}
// A control's event: its handler, when set, under the boundary.
template <class E, class... A>
void Raise(const Control& c, const char* event, const E& handler, A&&... args) {
    if (handler) Guarded(c.Parent(), c.Name(), event, [&] { handler(std::forward<A>(args)...); });
}
// A form's own event (Form_Load, ...).
template <class F>
void RaiseForm(const Form& form, const char* event, F&& run) {
    Guarded(form, "Form", event, std::forward<F>(run));
}

// Forms whose window is being shown modally, innermost last.
Form*& LastActiveForm();

}  // namespace detail
}  // namespace forms
