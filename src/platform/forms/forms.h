// The forms toolkit: a thin VB-style form model over Win32.
//
// A form is one object per window kind that lives for the whole run; Load()
// makes its window and its controls from their design values, Unload()
// destroys them again (the C++ fields of the form stay, the controls return to
// their design values at the next Load). Geometry is in twips (1/1440 inch),
// converted by the screen's DPI.
//
//   class frmPopup : public forms::Form {
//   public:
//       frmPopup() : Form({.name = "frmPopup", .caption = "Vowlark Message",
//                          .width = 6810, .height = 1935,
//                          .borderStyle = forms::BorderStyle::FixedDialog,
//                          .minButton = false, .maxButton = false}) {
//           Command1.onClick = [this] { Command1_Click(); };
//       }
//       forms::Label lblMsg{this, {.name = "lblMsg", .left = 720, .top = 120,
//                                  .width = 5775, .height = 855}};
//       forms::CommandButton Command1{this, {.name = "Command1", .left = 2640, .top = 1080,
//                                            .width = 1215, .height = 375, .caption = "OK",
//                                            .isDefault = true, .cancel = true}};
//   protected:
//       void Form_Load() override { ... }
//   private:
//       void Command1_Click() { Unload(); }
//   };
//   frmPopup& popup = forms::Instance<frmPopup>();
//   popup.Show(forms::vbModal);
//
// Controls are declared as members after the form base (a container before
// the controls inside it); declaration order is the tab order unless tabIndex
// says otherwise. Setting a list box's ListIndex or Selected(i), a check box's
// or option button's Value, a combo's ListIndex or a tab strip's selection from
// code runs its click handler, as a user's click does.
//
// Any setter on a form or on one of its controls loads the form first when it
// is not loaded (as the VB form model does); getters never load and report the
// design values of an unloaded form.
//
// Keys: forms::PreTranslate (in the program's one pump) gives Enter to the
// focused command button or else the Default button, Esc to the Cancel button,
// Tab/arrows/access keys to dialog navigation, menu shortcuts to their item,
// F1 to the help handler; a KeyPreview form's Form_KeyDown sees keys first and
// can swallow them (keyCode = 0). Mouse positions of controls are twips in
// the control; the form's are in its scale.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/gdi.h"

namespace forms {

class Form;
class Control;
class MenuItem;

// ---------------------------------------------------------------------------
// Constants with the form model's values.

inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// Why a form unloads (Form_QueryUnload's unloadMode).
enum UnloadMode : int {
    vbFormControlMenu = 0,  // close box, system menu, Alt+F4
    vbFormCode = 1,         // Unload() from code
    vbAppWindows = 2,       // the session ends
    vbAppTaskManager = 3,
    vbFormOwner = 5,        // the owner form is unloading
};

// Mouse buttons (MouseDown/Up: the button; MouseMove: the buttons held).
inline constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;
// Shift state.
inline constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
// PopupMenu flags (the TPM_ values).
inline constexpr unsigned vbPopupMenuLeftAlign = 0, vbPopupMenuCenterAlign = 4,
                          vbPopupMenuRightAlign = 8, vbPopupMenuLeftButton = 0,
                          vbPopupMenuRightButton = 2;
// Scale modes of a drawing surface.
inline constexpr int vbUser = 0, vbTwips = 1, vbPixels = 3;
// Check box values.
inline constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;
// Window states.
inline constexpr int vbNormal = 0, vbMinimized = 1, vbMaximized = 2;

// Colours: a COLORREF (red in the low byte), or a system colour
// 0x80000000 | COLOR_xxx.
using Colour = std::uint32_t;
inline constexpr Colour vbBlack = 0x000000, vbRed = 0x0000FF, vbGreen = 0x00FF00,
                        vbYellow = 0x00FFFF, vbBlue = 0xFF0000, vbMagenta = 0xFF00FF,
                        vbCyan = 0xFFFF00, vbWhite = 0xFFFFFF;
inline constexpr Colour vbScrollBars = 0x80000000, vbWindowBackground = 0x80000005,
                        vbWindowText = 0x80000008, vbHighlight = 0x8000000D,
                        vbHighlightText = 0x8000000E, vbButtonFace = 0x8000000F,
                        vbGrayText = 0x80000011, vbButtonText = 0x80000012,
                        vb3DShadow = 0x80000010, vb3DHighlight = 0x80000014;
COLORREF ToColorRef(Colour c);

enum class Alignment { Left = 0, Right = 1, Center = 2 };

enum class BorderStyle {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5,
};

enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };

// ---------------------------------------------------------------------------
// Units.

double TwipsPerPixelX();
double TwipsPerPixelY();
int ToPixelsX(double twips);  // rounded to the nearest pixel
int ToPixelsY(double twips);

namespace Screen {
double Width();   // twips
double Height();  // twips
inline double TwipsPerPixelX() { return forms::TwipsPerPixelX(); }
inline double TwipsPerPixelY() { return forms::TwipsPerPixelY(); }
Form* ActiveForm();  // the toolkit form that is the active window, or nullptr
}  // namespace Screen

// ---------------------------------------------------------------------------
// Fonts and pictures.

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};
// A shared font handle for these attributes; it lives until the process ends.
HFONT FontHandle(const Font& f);

// A bitmap or an icon, shared by value, released with its last copy.
class Picture {
public:
    Picture() = default;
    static Picture FromBitmap(HBITMAP bitmap, bool takeOwnership = true);
    static Picture FromIcon(HICON icon, bool takeOwnership = true);
    // From this program's resources; a size of 0 takes the resource's own.
    static Picture IconResource(int id, int cx = 0, int cy = 0);
    static Picture BitmapResource(int id);
    bool Empty() const { return !h_; }
    HBITMAP Bitmap() const;  // nullptr for an icon
    HICON Icon() const;      // nullptr for a bitmap
    int WidthPixels() const;
    int HeightPixels() const;
    double Width() const;   // twips
    double Height() const;  // twips
    void Draw(HDC dc, int x, int y, int cx = 0, int cy = 0) const;  // 0: own size

private:
    struct Handle;
    std::shared_ptr<Handle> h_;
};

// ---------------------------------------------------------------------------
// Events.

using Event = std::function<void()>;
// button, shift, x, y (x and y in the control's twips, or the surface's scale)
using MouseEvent = std::function<void(int button, int shift, double x, double y)>;
// Set keyCode to 0 to swallow the key.
using KeyEvent = std::function<void(int& keyCode, int shift)>;
// Set keyAscii to 0 to swallow the character, or change it.
using KeyPressEvent = std::function<void(int& keyAscii)>;

// ---------------------------------------------------------------------------
// Drawing surface of a form or a picture box: VB's Cls/Print/Line/Circle with
// a scale of its own and an optional retained bitmap (AutoRedraw).

enum class LineKind { Line, Box, FilledBox };

struct CanvasArgs {
    Colour backColor = vbButtonFace;
    Colour foreColor = vbButtonText;
    bool autoRedraw = false;
    int scaleMode = vbTwips;
};

class Canvas {
public:
    bool AutoRedraw() const { return cv_.autoRedraw; }
    void AutoRedraw(bool on);
    Colour BackColor() const { return cv_.backColor; }
    void BackColor(Colour c);  // also clears the surface
    Colour ForeColor() const { return cv_.foreColor; }
    void ForeColor(Colour c);
    Colour FillColor() const { return fillColor_; }
    void FillColor(Colour c) { fillColor_ = c; }
    int FillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
    void FillStyle(int s) { fillStyle_ = s; }
    int DrawWidth() const { return drawWidth_; }  // pixels
    void DrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    bool FontTransparent() const { return fontTransparent_; }
    void FontTransparent(bool t) { fontTransparent_ = t; }

    int ScaleMode() const { return cv_.scaleMode; }
    void ScaleMode(int mode);
    // User scale: (x1, y1) is the top left corner, (x2, y2) the bottom right.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();  // back to twips
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;   // client width in the scale's units
    double ScaleHeight() const;  // client height in the scale's units
    void ScaleWidth(double w);
    void ScaleHeight(double h);
    double CurrentX() const { return curX_; }
    void CurrentX(double x) { curX_ = x; }
    double CurrentY() const { return curY_; }
    void CurrentY(double y) { curY_ = y; }

    // Surface font (the form's or picture box's font).
    std::string FontName() const { return canvasFont_.name; }
    void FontName(const std::string& n);
    double FontSize() const { return canvasFont_.size; }
    void FontSize(double s);
    bool FontBold() const { return canvasFont_.bold; }
    void FontBold(bool b);
    bool FontItalic() const { return canvasFont_.italic; }
    void FontItalic(bool b);
    const forms::Font& CurrentFont() const { return canvasFont_; }
    void SetFont(const forms::Font& f);

    void Cls();  // clears to BackColor, CurrentX/Y to the top left corner
    // Draws text with its top left corner at CurrentX/Y; newLine moves to the
    // start of the next line, otherwise CurrentX moves past the text.
    void Print(const std::string& text, bool newLine = true);
    double TextWidth(const std::string& text);   // scale units
    double TextHeight(const std::string& text);  // scale units
    // Colour nullopt: ForeColor. A filled box is filled with the line's colour.
    void Line(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {},
              LineKind kind = LineKind::Line);
    void Circle(double x, double y, double radius, std::optional<Colour> colour = {});
    void PSet(double x, double y, std::optional<Colour> colour = {});
    void PaintPicture(const Picture& p, double x, double y);
    // The background picture (drawn at the top left, under what is drawn).
    const forms::Picture& GetPicture() const { return picture_; }
    void SetPicture(const forms::Picture& p);
    // The retained bitmap (AutoRedraw) as a picture copy; empty without AutoRedraw.
    forms::Picture RetainedImage() const;
    void Refresh();  // shows what was drawn (AutoRedraw) and repaints

    // An animation frame (AutoRedraw): while one is alive, drawing goes to the
    // retained bitmap only; when it ends, the parts that were drawn are copied
    // to the window, without repainting it. A few small copies cost far less
    // than one of the whole window, so a frame that erases and redraws a few
    // small shapes shows only those. Without AutoRedraw drawing goes on as it
    // always does.
    class AnimationFrame {
    public:
        explicit AnimationFrame(Canvas& c) : c_(c) { ++c_.frameDepth_; }
        ~AnimationFrame();
        AnimationFrame(const AnimationFrame&) = delete;
        AnimationFrame& operator=(const AnimationFrame&) = delete;

    private:
        Canvas& c_;
    };

    // Scale units <-> pixels of the client area.
    double ScaleToPixelX(double x) const;
    double ScaleToPixelY(double y) const;
    double PixelToScaleX(double px) const;
    double PixelToScaleY(double py) const;

protected:
    Canvas(CanvasArgs a, forms::Font f);
    virtual ~Canvas();
    virtual HWND CanvasHwnd() const = 0;
    virtual void CanvasEnsureLoaded() = 0;
    void CanvasReset();                  // design values again, bitmap released
    void CanvasPaint(HDC dc, const RECT& client);  // WM_PAINT
    void CanvasErase(HDC dc, const RECT& client);
    void CanvasResized();

private:
    struct Dc;  // a DC ready for drawing (retained bitmap or the window's)
    void EnsureBitmap();
    void AddDrawn(const RECT& r);

    CanvasArgs cvDesign_, cv_;
    forms::Font fontDesign_, canvasFont_;
    Colour fillColor_ = vbBlack;
    int fillStyle_ = 1;
    int drawWidth_ = 1;
    bool fontTransparent_ = true;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleW_ = 0, scaleH_ = 0;  // vbUser
    double curX_ = 0, curY_ = 0;
    forms::Picture picture_;
    struct Retained;  // the AutoRedraw bitmap, selected into a DC of its own
    std::unique_ptr<Retained> retained_;
    // The window was invalidated for the retained bitmap and not painted
    // since: a frame of many drawing calls asks for its repaint only once.
    bool repaintPending_ = false;
    // Inside an AnimationFrame: what has been drawn since it began, in pixels,
    // rectangles that overlap merged.
    int frameDepth_ = 0;
    std::vector<RECT> drawn_;
};

// ---------------------------------------------------------------------------
// Containers: the form, a frame, a picture box.

class Container {
public:
    virtual HWND ContainerHwnd() const = 0;
    virtual Form& OwnerForm() = 0;
    virtual Colour ContainerBackColor() const = 0;

protected:
    ~Container() = default;
};

// ---------------------------------------------------------------------------
// Controls.

enum class ControlKind {
    Label, TextBox, ListBox, CheckBox, OptionButton, ComboBox, Frame, PictureBox, Image,
    CommandButton, Timer, TreeView, ListView, TabStrip, StatusBar, ImageList, Line,
};

// Fields every control's design arguments start and end with (so that the
// designated initialisers read: name, geometry, the kind's own, then these).
#define FORMS_ARGS_HEAD \
    std::string name{};   \
    double left = 0, top = 0, width = 0, height = 0;
#define FORMS_ARGS_TAIL           \
    std::string toolTip{};          \
    bool visible = true;          \
    bool enabled = true;          \
    int tabIndex = -1;            \
    bool tabStop = true;          \
    std::optional<Font> font{};     \
    std::string tag{};

struct CommonArgs {
    FORMS_ARGS_HEAD
    FORMS_ARGS_TAIL
};

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    const std::string& Name() const { return common_.name; }
    ControlKind Kind() const { return kind_; }
    int Index() const { return index_; }  // position in its control array, -1 when none
    Form& Parent() const { return *form_; }
    Container& ContainerOf() const { return *container_; }
    HWND Hwnd() const { return hwnd_; }

    // Timers and image lists have no visibility.
    virtual bool HasVisible() const { return true; }
    bool Visible() const { return state_.visible; }
    void Visible(bool v);
    bool Enabled() const { return state_.enabled; }
    virtual void Enabled(bool e);

    double Left() const { return state_.left; }
    double Top() const { return state_.top; }
    double Width() const { return state_.width; }
    double Height() const { return state_.height; }
    void Left(double v);
    void Top(double v);
    void Width(double v);
    void Height(double v);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    int TabIndex() const { return state_.tabIndex; }
    void TabIndex(int i);  // 0 is the first control of its container
    bool TabStop() const { return state_.tabStop; }
    void TabStop(bool t);
    const std::string& ToolTipText() const { return state_.toolTip; }
    void ToolTipText(const std::string& t);
    const std::string& Tag() const { return state_.tag; }
    void Tag(const std::string& t) { state_.tag = t; }

    const Font& CurrentFont() const { return font_; }
    void SetFont(const Font& f);
    std::string FontName() const { return font_.name; }
    void FontName(const std::string& n);
    double FontSize() const { return font_.size; }
    void FontSize(double s);
    bool FontBold() const { return font_.bold; }
    void FontBold(bool b);

    void SetFocus();
    void ZOrder(int position = 0);  // 0 front, 1 back
    void Refresh();

    MouseEvent onMouseDown, onMouseMove, onMouseUp;
    KeyEvent onKeyDown, onKeyUp;
    KeyPressEvent onKeyPress;
    Event onGotFocus, onLostFocus;

protected:
    Control(Container* parent, ControlKind kind, const CommonArgs& common, int index);

    // Makes the window from the current state (after a reset to design).
    virtual void Create(HWND parent) = 0;
    // Back to the design values; called at Load before Create and after the window is gone.
    virtual void Reset() {}
    // WM_COMMAND notification code reflected from the container.
    virtual void OnCommand(int /*code*/) {}
    // WM_NOTIFY reflected from the container; true when handled.
    virtual bool OnNotify(NMHDR* /*hdr*/, LRESULT& /*result*/) { return false; }
    // WM_CTLCOLOR*; nullptr to leave it to the system.
    virtual HBRUSH OnCtlColor(HDC /*dc*/) { return nullptr; }
    // Messages to the control's own window, before the control class sees them.
    virtual bool OnMessage(UINT /*msg*/, WPARAM /*w*/, LPARAM /*l*/, LRESULT& /*result*/) { return false; }
    virtual void Destroyed() {}
    virtual void FocusGained() {}  // after the window took the focus
    virtual void ApplyGeometry();
    virtual bool WantsToolTipWindow() const { return true; }

    // Creates the window with the common styles; subclasses it for events.
    HWND MakeWindow(HWND parent, DWORD exStyle, const char* cls, const std::string& text, DWORD style);
    void EnsureLoaded();
    bool Live() const { return hwnd_ != nullptr; }
    HBRUSH Brush(Colour c);  // cached per control
    double PixelsToTwipsX(int px) const;
    double PixelsToTwipsY(int py) const;

    static int ShiftState();
    void FireMouse(const MouseEvent& e, const char* event, int button, LPARAM l);
    // The control class's own handling, for an OnMessage that acts after it.
    LRESULT CallOriginal(HWND h, UINT msg, WPARAM w, LPARAM l) { return CallWindowProcA(oldProc_, h, msg, w, l); }

private:
    friend class Form;
    friend class ControlAccess;
    void AttachWindow(HWND h);
    void DetachWindow();
    // A drawn-only control in a frame keeps off the frame's border.
    void KeepInsideFrame();
    void MoveFocusOn();  // before the control is disabled or hidden
    static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleSubclass(HWND, UINT, WPARAM, LPARAM);

    ControlKind kind_;
    Form* form_;
    Container* container_;
    int index_;
    CommonArgs common_;  // design
    CommonArgs state_;
    Font fontDesign_{}, font_{};
    HWND hwnd_ = nullptr;
    WNDPROC oldProc_ = nullptr;
    int id_ = 0;
    gdi::Brush brush_;
    Colour brushColour_ = 0;
    int creationOrder_ = 0;
};

// A control array: elements share the name, each has its Index.
//   forms::ControlArray<forms::CommandButton> MacroButton{this, 11, [](int k) {
//       return forms::CommandButton::Args{.name = "MacroButton", .left = 960.0 * k, ...}; }};
//   for (auto& b : MacroButton) b.onClick = [this, k = b.Index()] { MacroButton_Click(k); };
template <class T>
class ControlArray {
public:
    template <class MakeArgs>
    ControlArray(Container* parent, int count, MakeArgs make) {
        for (int i = 0; i < count; ++i) items_.push_back(std::make_unique<T>(parent, make(i), i));
    }
    // One element in each of `parents`, the i-th in parents[i] (a picture per
    // step frame, say).
    template <class MakeArgs>
    ControlArray(const std::vector<Container*>& parents, MakeArgs make) {
        for (std::size_t i = 0; i < parents.size(); ++i)
            items_.push_back(std::make_unique<T>(parents[i], make(static_cast<int>(i)), static_cast<int>(i)));
    }
    // The elements as containers (for an array of frames or picture boxes).
    std::vector<Container*> Containers() {
        std::vector<Container*> v;
        for (auto& item : items_) v.push_back(item.get());
        return v;
    }
    T& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
    const T& operator[](int i) const { return *items_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(items_.size()); }
    int LBound() const { return 0; }
    int UBound() const { return Count() - 1; }

    class iterator {
    public:
        using Inner = typename std::vector<std::unique_ptr<T>>::iterator;
        explicit iterator(Inner i) : i_(i) {}
        T& operator*() const { return **i_; }
        T* operator->() const { return i_->get(); }
        iterator& operator++() { ++i_; return *this; }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }
        bool operator==(const iterator& o) const { return i_ == o.i_; }
    private:
        Inner i_;
    };
    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }

private:
    std::vector<std::unique_ptr<T>> items_{};
};

// --- Label ------------------------------------------------------------------

class Label : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        std::string caption{};
        Alignment alignment = Alignment::Left;
        std::optional<Colour> foreColor{};   // default: button text
        std::optional<Colour> backColor{};   // default: the container's
        bool useMnemonic = true;           // false: "&" shows literally (SS_NOPREFIX)
        bool autoSize = false;
        bool wordWrap = true;
        bool border = false;               // fixed single border
        bool handPointer = false;          // a link: the hand-shaped mouse pointer
        FORMS_ARGS_TAIL
    };
    Label(Container* parent, Args a, int index = -1);

    const std::string& Caption() const { return s_.caption; }
    void Caption(const std::string& c);
    Alignment GetAlignment() const { return s_.alignment; }
    void SetAlignment(Alignment a);
    Colour ForeColor() const;
    void ForeColor(Colour c);
    Colour BackColor() const;
    void BackColor(Colour c);
    bool UseMnemonic() const { return s_.useMnemonic; }
    // The caption's access key (the character after its first single "&"),
    // 0 without one or without mnemonics.
    char AccessKey() const;

    Event onClick, onDblClick;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    void OnCommand(int code) override;
    HBRUSH OnCtlColor(HDC dc) override;
    bool OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) override;
    bool WantsToolTipWindow() const override { return true; }

private:
    DWORD Style() const;
    void FitToText();
    struct Shown {
        std::string text;    // as drawn: mnemonic marks taken out, tabs expanded
        int underline = -1;  // the access key's place in it
    };
    Shown ShownText(const std::string& line) const;
    // The caption's lines as shown `width` pixels wide: its hard breaks, and
    // soft ones at blanks when it wraps.
    std::vector<std::string> Lines(HDC dc, int width) const;
    static int LineHeight(HDC dc);
    void Paint(HDC dc);
    Args d_, s_;
};

// --- TextBox ----------------------------------------------------------------

class TextBox : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        std::string text{};
        bool multiLine = false;
        int scrollBars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
        bool locked = false;
        int maxLength = 0;   // 0: no limit
        Alignment alignment = Alignment::Left;
        std::optional<Colour> foreColor{};  // default: window text
        std::optional<Colour> backColor{};  // default: window background
        char passwordChar = 0;
        bool border = true;
        FORMS_ARGS_TAIL
    };
    TextBox(Container* parent, Args a, int index = -1);

    std::string Text() const;
    void Text(const std::string& t);  // runs onChange when the text changes
    int SelStart() const;
    void SelStart(int s);
    int SelLength() const;
    void SelLength(int n);
    std::string SelText() const;
    void SelText(const std::string& t);
    bool Locked() const { return s_.locked; }
    void Locked(bool l);
    int MaxLength() const { return s_.maxLength; }
    void MaxLength(int n);
    Colour ForeColor() const;
    void ForeColor(Colour c);
    Colour BackColor() const;
    void BackColor(Colour c);
    bool MultiLine() const { return s_.multiLine; }

    Event onChange;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    void OnCommand(int code) override;
    HBRUSH OnCtlColor(HDC dc) override;
    void Destroyed() override;

private:
    Args d_, s_;
    bool settingText_ = false;
};

// A control's drawing paused while it is filled: fills nest, the first one
// pauses, the last one lets it draw again.
class FillPause {
public:
    void Begin(HWND h);
    // The last fill runs `beforeResume` first.
    void End(HWND h, const std::function<void()>& beforeResume = {});
    bool Active() const { return depth_ > 0; }
    void Reset() {
        depth_ = 0;
        hidden_ = false;
    }

private:
    int depth_ = 0;
    bool hidden_ = false;  // the pause took the window's visible style
};

// A fill in progress on a list or a tree (BeginFill): drawing stays paused
// until the last guard of the control goes.
template <class C>
class FillGuardOf {
public:
    explicit FillGuardOf(C* c) : c_(c) {}
    FillGuardOf(FillGuardOf&& o) noexcept : c_(o.c_) { o.c_ = nullptr; }
    FillGuardOf(const FillGuardOf&) = delete;
    FillGuardOf& operator=(const FillGuardOf&) = delete;
    ~FillGuardOf() {
        if (c_) c_->EndFill();
    }

private:
    C* c_;
};

// --- ListBox ----------------------------------------------------------------

class ListBox : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        int multiSelect = 0;  // 0 single, 1 simple (each line its own mark), 2 extended
        bool sorted = false;
        bool integralHeight = true;
        std::optional<Colour> foreColor{};
        std::optional<Colour> backColor{};
        FORMS_ARGS_TAIL
    };
    ListBox(Container* parent, Args a, int index = -1);

    void AddItem(const std::string& text, int index = -1);  // sorted lists ignore index
    void RemoveItem(int index);
    void Clear();
    std::string List(int index) const;
    void List(int index, const std::string& text);
    int ListCount() const;
    // The current line (the caret line of a multi-select list); -1 none.
    // Setting it runs onClick.
    int ListIndex() const;
    void ListIndex(int index);
    // A line's mark; in a single-selection list the selected line. Setting it
    // runs onClick; marking a line of a multi-select list also makes it the
    // current line, as a click does.
    bool Selected(int index) const;
    void Selected(int index, bool on);
    int SelCount() const;
    int TopIndex() const;
    void TopIndex(int index);
    std::intptr_t ItemData(int index) const;
    void ItemData(int index, std::intptr_t value);
    int NewIndex() const { return newIndex_; }  // line of the last AddItem
    std::string Text() const;                   // text of the current line
    bool Sorted() const { return s_.sorted; }
    int MultiSelect() const { return s_.multiSelect; }

    // Filling many lines: no redraw per line, storage reserved up front.
    // Nested guards are fine; the list redraws when the last one ends.
    // Lines added and marks set through the guard go straight to the list
    // box's own window procedure and run no click handler: the toolkit's
    // subclass costs a lookup per message, which under Wine turns a fill of
    // 32,767 lines into seconds.
    class FillGuard : public FillGuardOf<ListBox> {
    public:
        // Appends a line; false when the list refuses it (it is full).
        bool Add(const std::string& text);
        // Marks (or unmarks) the lines first..last of a multi-select list.
        bool Mark(int first, int last, bool on);

    private:
        friend class ListBox;
        explicit FillGuard(ListBox* l);
        LRESULT Send(UINT msg, WPARAM w, LPARAM l) const;
        ListBox* list_;
        WNDPROC proc_ = nullptr;
    };
    [[nodiscard]] FillGuard BeginFill(int expectedLines = 0, int expectedChars = 0);

    Event onClick, onDblClick;

protected:
    void Create(HWND parent) override;
    void Reset() override;
    void OnCommand(int code) override;
    HBRUSH OnCtlColor(HDC dc) override;
    void Destroyed() override;

private:
    friend class FillGuardOf<ListBox>;
    void EndFill();
    void Fire();
    void MoveCaret(int index);
    void Added(LRESULT at);  // a line went in at `at` (negative: refused)
    Args d_, s_;
    bool caretPending_ = false;
    int caret_ = -1;  // tracked current line of a multi-select list
    int newIndex_ = -1;
    FillPause fill_;
};

// --- CheckBox ---------------------------------------------------------------

class CheckBox : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        std::string caption{};
        int value = vbUnchecked;
        Alignment alignment = Alignment::Left;  // Right: box on the right
        std::optional<Colour> foreColor{};
        std::optional<Colour> backColor{};
        FORMS_ARGS_TAIL
    };
    CheckBox(Container* parent, Args a, int index = -1);

    int Value() const { return s_.value; }
    void Value(int v);  // runs onClick when the value changes
    const std::string& Caption() const { return s_.caption; }
    void Caption(const std::string& c);
    Colour BackColor() const;
    void BackColor(Colour c);

    Event onClick;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    void OnCommand(int code) override;
    HBRUSH OnCtlColor(HDC dc) override;

private:
    Args d_, s_;
};

// --- OptionButton -------------------------------------------------------------

// Option buttons in the same container form one group.
class OptionButton : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        std::string caption{};
        bool value = false;
        std::optional<Colour> foreColor{};
        std::optional<Colour> backColor{};
        FORMS_ARGS_TAIL
    };
    OptionButton(Container* parent, Args a, int index = -1);

    bool Value() const { return s_.value; }
    void Value(bool v);  // true clears the others of the group; runs onClick when it becomes true
    const std::string& Caption() const { return s_.caption; }
    void Caption(const std::string& c);

    Event onClick, onDblClick;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    void OnCommand(int code) override;
    HBRUSH OnCtlColor(HDC dc) override;
    void FocusGained() override;

private:
    void SetCheckedState(bool v);
    Args d_, s_;
};

// --- ComboBox -----------------------------------------------------------------

class ComboBox : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        int style = 0;  // 0 drop-down combo, 1 simple combo, 2 drop-down list
        std::string text{};
        bool sorted = false;
        int listRows = 8;
        std::optional<Colour> foreColor{};
        std::optional<Colour> backColor{};
        FORMS_ARGS_TAIL
    };
    ComboBox(Container* parent, Args a, int index = -1);

    void AddItem(const std::string& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    std::string List(int index) const;
    int ListCount() const;
    int ListIndex() const;
    void ListIndex(int index);  // runs onClick
    std::intptr_t ItemData(int index) const;
    void ItemData(int index, std::intptr_t value);
    int NewIndex() const { return newIndex_; }
    std::string Text() const;
    void Text(const std::string& t);
    int Style() const { return s_.style; }

    Event onClick, onChange, onDropDown;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; newIndex_ = -1; }
    void OnCommand(int code) override;
    HBRUSH OnCtlColor(HDC dc) override;
    void ApplyGeometry() override;

private:
    Args d_, s_;
    int newIndex_ = -1;
};

// --- Frame --------------------------------------------------------------------

class Frame : public Control, public Container {
public:
    struct Args {
        FORMS_ARGS_HEAD
        std::string caption{};
        std::optional<Colour> foreColor{};
        std::optional<Colour> backColor{};
        bool border = true;
        FORMS_ARGS_TAIL
    };
    Frame(Container* parent, Args a, int index = -1);

    const std::string& Caption() const { return s_.caption; }
    void Caption(const std::string& c);
    Colour BackColor() const;
    void BackColor(Colour c);

    HWND ContainerHwnd() const override { return Hwnd(); }
    Form& OwnerForm() override { return Parent(); }
    Colour ContainerBackColor() const override { return BackColor(); }

    Event onClick, onDblClick;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    bool OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) override;
    bool WantsToolTipWindow() const override { return false; }
    void ApplyGeometry() override;

private:
    friend class Control;
    RECT Inside() const;  // within the border and below the caption, its own pixels
    void KeepChildrenInside();
    Args d_, s_;
};

// Frames stacked as the steps of a wizard: the frame of `step` is moved to
// (left, top), shown and enabled; every other one is disabled, hidden and moved
// out of sight, so that neither the mouse, Tab nor an access key reaches its
// controls.
void ShowOnlyFrame(ControlArray<Frame>& frames, int step, double left = 0, double top = 0);

// --- PictureBox ----------------------------------------------------------------

class PictureBox : public Control, public Container, public Canvas {
public:
    struct Args {
        FORMS_ARGS_HEAD
        Colour backColor = vbButtonFace;
        Colour foreColor = vbButtonText;
        bool autoRedraw = false;
        int scaleMode = vbTwips;
        bool border = true;   // 3D border
        bool autoSize = false;  // sizes itself to its picture
        FORMS_ARGS_TAIL
    };
    PictureBox(Container* parent, Args a, int index = -1);

    bool AutoSize() const { return s_.autoSize; }
    void AutoSize(bool a);
    // The picture; with AutoSize the box takes its size.
    void SetPicture(const forms::Picture& p);

    // The surface's font and refresh, not the control's.
    using Canvas::CurrentFont;
    using Canvas::FontBold;
    using Canvas::FontName;
    using Canvas::FontSize;
    using Canvas::Refresh;
    using Canvas::SetFont;

    HWND ContainerHwnd() const override { return Hwnd(); }
    Form& OwnerForm() override { return Parent(); }
    Colour ContainerBackColor() const override { return Canvas::BackColor(); }

    Event onClick, onDblClick;

protected:
    void Create(HWND parent) override;
    void Reset() override;
    bool OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) override;
    void Destroyed() override;
    HWND CanvasHwnd() const override { return Hwnd(); }
    void CanvasEnsureLoaded() override { EnsureLoaded(); }

private:
    Args d_, s_;
};

// --- Image ----------------------------------------------------------------------

class Image : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        bool stretch = false;
        bool border = false;
        FORMS_ARGS_TAIL
    };
    Image(Container* parent, Args a, int index = -1);

    const forms::Picture& GetPicture() const { return picture_; }
    // Without Stretch the control takes the picture's size.
    void SetPicture(const forms::Picture& p);
    bool Stretch() const { return s_.stretch; }
    void Stretch(bool s);

    Event onClick, onDblClick;

protected:
    void Create(HWND parent) override;
    void Reset() override;
    bool OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) override;

private:
    Args d_, s_;
    forms::Picture picture_;
};

// --- CommandButton ------------------------------------------------------------

class CommandButton : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        std::string caption{};
        bool isDefault = false;  // Enter anywhere in the form presses it
        bool cancel = false;     // Esc anywhere in the form presses it
        FORMS_ARGS_TAIL
    };
    CommandButton(Container* parent, Args a, int index = -1);

    const std::string& Caption() const { return s_.caption; }
    void Caption(const std::string& c);
    bool Default() const { return s_.isDefault; }
    void Default(bool d);
    bool Cancel() const { return s_.cancel; }
    void Cancel(bool c);
    // Value(true) presses the button: runs onClick.
    void Value(bool press);
    bool Value() const { return false; }

    Event onClick;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    void OnCommand(int code) override;

private:
    Args d_, s_;
};

// --- Timer ----------------------------------------------------------------------

// A window timer on the form; it ticks while the form is loaded, shown or hidden.
class Timer : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        unsigned interval = 0;  // ms; 0 stops it
        FORMS_ARGS_TAIL
    };
    Timer(Container* parent, Args a, int index = -1);

    bool HasVisible() const override { return false; }
    unsigned Interval() const { return s_.interval; }
    void Interval(unsigned ms);
    void Enabled(bool e) override;
    using Control::Enabled;

    Event onTimer;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    void Destroyed() override;
    void ApplyGeometry() override {}

private:
    friend class Form;
    void Apply();
    Args d_, s_;
    UINT_PTR timerId_ = 0;
};

// --- Line -----------------------------------------------------------------------

// A horizontal or vertical line (a thin coloured strip).
class Line : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD  // unused: the line's ends are below
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Colour borderColor = vbWindowText;
        FORMS_ARGS_TAIL
    };
    Line(Container* parent, Args a, int index = -1);

    Colour BorderColor() const { return s_.borderColor; }
    void BorderColor(Colour c);

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    HBRUSH OnCtlColor(HDC dc) override;
    bool WantsToolTipWindow() const override { return false; }

private:
    Args d_, s_;
};

// --- ImageList ------------------------------------------------------------------

// Pictures for tree views and list views (1-based indexes, optional keys). The
// images stay across Unload, as design contents do.
class ImageList : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD  // unused
        int imageWidth = 16, imageHeight = 16;  // pixels
        FORMS_ARGS_TAIL
    };
    ImageList(Container* parent, Args a, int index = -1);
    ~ImageList() override;

    bool HasVisible() const override { return false; }
    int Add(const Picture& p, const std::string& key = "");  // the new 1-based index
    int IndexOf(const std::string& key) const;  // 0 when none
    int Count() const;
    HIMAGELIST Handle();

protected:
    void Create(HWND) override {}
    void ApplyGeometry() override {}

private:
    Args d_;
    HIMAGELIST list_ = nullptr;
    std::vector<std::string> keys_{};
};

// --- TreeView -------------------------------------------------------------------

class TreeView : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD
        ImageList* imageList = nullptr;
        bool lines = true;
        bool rootLines = true;
        bool buttons = true;
        bool hideSelection = false;
        FORMS_ARGS_TAIL
    };
    struct Node {
        std::string key{}, text{}, tag{};
        int image = 0, selectedImage = 0;  // 1-based in the image list; 0 none
        Node* parent = nullptr;
        HTREEITEM item = nullptr;
    };
    TreeView(Container* parent, Args a, int index = -1);

    // parent nullptr: a root node. nullptr when the key is taken.
    Node* AddNode(Node* parent, const std::string& key, const std::string& text, int image = 0,
                  int selectedImage = 0);
    Node* FindNode(const std::string& key);
    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    void ClearNodes();
    Node* SelectedItem() const;
    void SelectedItem(Node* n);  // does not run onNodeClick
    void EnsureVisible(Node* n);
    void Expand(Node* n, bool expanded = true);

    // Adding many nodes: one redraw at the end. Nested guards are fine.
    using FillGuard = FillGuardOf<TreeView>;
    [[nodiscard]] FillGuard BeginFill();

    std::function<void(Node&)> onNodeClick;  // the user selected or clicked a node
    Event onClick, onDblClick;

protected:
    void Create(HWND parent) override;
    void Reset() override;
    bool OnNotify(NMHDR* hdr, LRESULT& result) override;
    bool OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) override;
    void Destroyed() override;

private:
    friend class FillGuardOf<TreeView>;
    void EndFill();
    Args d_;
    std::deque<std::unique_ptr<Node>> nodes_;
    std::map<std::string, Node*> byKey_;
    bool selectingFromCode_ = false;
    bool userSelChange_ = false;  // the mouse changed the selection during this click
    Node* known_ = nullptr;       // the selection as the program last heard of it
    FillPause fill_;
};

// --- ListView -------------------------------------------------------------------

class ListView : public Control {
public:
    enum View { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
    struct Column {
        std::string text{};
        double width = 1440;  // twips
    };
    struct Args {
        FORMS_ARGS_HEAD
        View view = lvwList;
        ImageList* icons = nullptr;       // large icons
        ImageList* smallIcons = nullptr;
        bool labelEditAutomatic = false;  // false: only StartLabelEdit starts an edit
        bool hideSelection = false;
        bool sorted = false;
        std::vector<Column> columns{};      // report view
        FORMS_ARGS_TAIL
    };
    struct Item {
        std::string key{}, text{}, toolTip{}, tag{};
        int icon = 0, smallIcon = 0;  // 1-based; 0 none
    };
    ListView(Container* parent, Args a, int index = -1);

    Item* AddItem(const std::string& key, const std::string& text, int icon = 0, int smallIcon = 0);
    Item* FindItem(const std::string& key);
    Item* ItemAt(int index);  // display order, 0-based
    int ItemCount() const;
    void RemoveItem(Item* item);
    void ClearItems();
    void ItemText(Item* item, const std::string& text);
    void SubItemText(Item* item, int column, const std::string& text);
    Item* SelectedItem() const;
    void SelectedItem(Item* item);  // nullptr: none; runs no event
    void StartLabelEdit();          // on the selected item
    View GetView() const { return view_; }
    void SetView(View v);

    // Adding many items: no layout or redraw per item, one at the end.
    // Nested guards are fine.
    using FillGuard = FillGuardOf<ListView>;
    [[nodiscard]] FillGuard BeginFill();

    std::function<void(Item&)> onItemClick;  // a left or right click on an item (before onClick)
    Event onClick;                           // any left or right click in the list
    Event onDblClick;
    // The user (mouse or keyboard) selected or deselected an item; not run
    // for changes made from code.
    Event onSelectionChanged;
    std::function<void(int& cancel)> onBeforeLabelEdit;
    // Runs when the user confirms an edit (not when it is abandoned with Esc);
    // cancel = 1 keeps the old label.
    std::function<void(int& cancel, std::string& newString)> onAfterLabelEdit;

protected:
    void Create(HWND parent) override;
    void Reset() override;
    bool OnNotify(NMHDR* hdr, LRESULT& result) override;
    void Destroyed() override;

private:
    friend class FillGuardOf<ListView>;
    void EndFill();
    int Find(const Item* item) const;
    Args d_;
    View view_;
    std::deque<std::unique_ptr<Item>> items_;
    bool editFromCode_ = false;
    int changingFromCode_ = 0;
    FillPause fill_;
};

// --- TabStrip -------------------------------------------------------------------

// The tabs only; frames placed over it show the pages (the strip stays behind
// the controls that overlap it).
class TabStrip : public Control {
public:
    struct Tab {
        std::string caption{}, key{}, toolTip{};
    };
    struct Args {
        FORMS_ARGS_HEAD
        std::vector<Tab> tabs{};
        FORMS_ARGS_TAIL
    };
    TabStrip(Container* parent, Args a, int index = -1);

    int TabCount() const { return static_cast<int>(s_.tabs.size()); }
    const Tab& TabAt(int index) const { return s_.tabs.at(static_cast<std::size_t>(index)); }
    void AddTab(const Tab& t);
    void ClearTabs();
    int SelectedIndex() const;        // 0-based, -1 none
    void SelectedIndex(int index);    // runs onClick
    std::string SelectedCaption() const;

    Event onClick;

protected:
    void Create(HWND parent) override;
    void Reset() override { s_ = d_; }
    bool OnNotify(NMHDR* hdr, LRESULT& result) override;
    bool WantsToolTipWindow() const override { return false; }

private:
    friend class Form;
    bool OwnsToolTip(HWND tip) const;
    Args d_, s_;
};

// --- StatusBar -------------------------------------------------------------------

// Aligned to the bottom of the form; one text, or panels of given widths.
class StatusBar : public Control {
public:
    struct Args {
        FORMS_ARGS_HEAD  // the bar places itself
        std::vector<double> panelWidths{};  // twips; empty: one text across the bar
        std::string text{};
        FORMS_ARGS_TAIL
    };
    StatusBar(Container* parent, Args a, int index = -1);

    std::string SimpleText() const { return panelTexts_.empty() ? std::string() : panelTexts_[0]; }
    void SimpleText(const std::string& t) { PanelText(0, t); }
    std::string PanelText(int panel) const;
    void PanelText(int panel, const std::string& t);

protected:
    void Create(HWND parent) override;
    void Reset() override;
    void ApplyGeometry() override;
    bool OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) override;

private:
    friend class Form;
    Args d_;
    std::vector<std::string> panelTexts_{};
    DWORD lastShown_ = 0;       // when a text last reached the window
    bool showPending_ = false;  // a newer text waits for the repaint timer
};

// ---------------------------------------------------------------------------
// Menus: a tree of items; top-level items are the menu bar's menus.
//   forms::MenuItem MFile{this, {.name = "MFile", .caption = "&File"}};
//   forms::MenuItem MFileQuit{&MFile, {.name = "MFileQuit", .caption = "E&xit"}};
// A caption of "-" is a separator. A hidden item is absent from the real menu
// and comes back in its place when shown; with every top-level menu hidden the
// menu bar goes away.

struct Shortcut {
    int key = 0;    // virtual-key code; 0 none
    int shift = 0;  // vbCtrlMask | vbShiftMask | vbAltMask
};

struct MenuArgs {
    std::string name{};
    std::string caption{};
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    Shortcut shortcut{};
    std::string tag{};
};

class MenuItem {
public:
    MenuItem(Form* form, MenuArgs design);
    MenuItem(MenuItem* parent, MenuArgs design);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return d_.name; }
    const std::string& Caption() const { return s_.caption; }
    void Caption(const std::string& c);
    bool Checked() const { return s_.checked; }
    void Checked(bool c);
    bool Enabled() const { return s_.enabled; }
    void Enabled(bool e);
    bool Visible() const { return s_.visible; }
    void Visible(bool v);
    const std::string& Tag() const { return s_.tag; }
    void Tag(const std::string& t) { s_.tag = t; }
    bool IsSeparator() const { return s_.caption == "-"; }
    MenuItem* ParentItem() const { return parent_; }  // nullptr for a top-level menu
    const std::vector<MenuItem*>& Items() const { return children_; }
    Form& Parent() const { return *form_; }
    UINT Id() const { return id_; }  // the command id in the real menu

    Event onClick;  // an item chosen; a menu opened

private:
    friend class Form;
    void Reset() { s_ = d_; }
    void Click();  // onClick under the error boundary
    std::string MenuText() const;
    Form* form_;
    MenuItem* parent_;
    MenuArgs d_, s_;
    std::vector<MenuItem*> children_{};
    UINT id_ = 0;
    HMENU in_ = nullptr;   // the real menu that holds it, while it is there
    int pos_ = -1;         // its position there
};

// ---------------------------------------------------------------------------
// The form.

struct FormArgs {
    std::string name{};
    std::string caption{};
    double left = 0, top = 0;
    double width = 4800, height = 3600;       // outer size
    double clientWidth = 0, clientHeight = 0;  // when not 0, these give the size instead
    BorderStyle borderStyle = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    StartUpPosition startUpPosition = StartUpPosition::WindowsDefault;
    int helpContextID = 0;
    bool keyPreview = false;  // Form_KeyDown/KeyUp/KeyPress see keys before the controls
    Font font{};
    Colour backColor = vbButtonFace;
    Colour foreColor = vbButtonText;
    bool autoRedraw = false;
    int scaleMode = vbTwips;
    std::string tag{};
    int iconResource = 0;  // 0: the default icon (SetDefaultIcon)
};

class Form : public Container, public Canvas {
public:
    explicit Form(FormArgs design);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return d_.name; }

    // Creates the window and the controls from their design values, then runs
    // Form_Load. Nothing when loaded already.
    void Load();
    // Loads when needed and shows. Modal: the other windows of the program are
    // disabled and a message loop runs until the form is hidden or unloaded.
    // An owner keeps the form above it and closes it with it.
    void Show(int modal = vbModeless, Form* owner = nullptr);
    void Show(int modal, HWND owner);
    void Hide();
    // Form_QueryUnload, then Form_Unload; either can cancel (false returned).
    // Then the window and the controls' windows are destroyed.
    bool Unload(int unloadMode = vbFormCode);
    bool Loaded() const { return hwnd_ != nullptr; }
    bool Visible() const;
    void Visible(bool v);  // true: Show modeless
    bool IsModal() const { return modalDepth_ > 0; }
    HWND Hwnd() const { return hwnd_; }

    const std::string& Caption() const { return s_.caption; }
    void Caption(const std::string& c);
    forms::BorderStyle GetBorderStyle() const { return s_.borderStyle; }
    void SetBorderStyle(forms::BorderStyle b);
    bool ControlBox() const { return d_.controlBox; }
    bool MinButton() const { return d_.minButton; }
    bool MaxButton() const { return d_.maxButton; }
    const std::string& Tag() const { return s_.tag; }
    void Tag(const std::string& t) { s_.tag = t; }
    int HelpContextID() const { return s_.helpContextID; }
    void HelpContextID(int id) { s_.helpContextID = id; }
    bool KeyPreview() const { return s_.keyPreview; }
    void KeyPreview(bool k) { s_.keyPreview = k; }
    bool Enabled() const;
    void Enabled(bool e);
    int WindowState() const;
    void WindowState(int state);

    // Outer window, screen coordinates, twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void Left(double v);
    void Top(double v);
    void Width(double v);
    void Height(double v);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    void ZOrder(int position = 0);  // 0 front, 1 back
    // Above every window that is not topmost, or back among them (the window
    // order only: nothing moves or sizes).
    void TopMost(bool on);
    // The rule for a modal dialog opened from this window: it steps back from
    // topmost while `showModal` runs, then takes topmost again when
    // `topMostAfter` says so.
    void StepBackAround(const std::function<void()>& showModal, const std::function<bool()>& topMostAfter);
    // The window's style bits (GWL_STYLE); setting them redraws the frame in
    // place, so a title bar can go and come back.
    std::uint32_t WindowStyle() const;
    void WindowStyle(std::uint32_t style);
    void SetFocus();
    Control* ActiveControl() const;

    const std::vector<Control*>& Controls() const { return controls_; }
    const std::vector<MenuItem*>& Menus() const { return menus_; }  // every item, tree order
    Control* FindControl(const std::string& name, int index = -1) const;
    MenuItem* FindMenu(const std::string& name) const;
    HMENU MenuHandle() const { return menuBar_; }  // the real menu bar, nullptr when none

    // Shows the items of `menu` (visible or not on the menu bar) as a pop-up
    // menu at the mouse, or at (x, y) in the form's scale; the chosen item's
    // onClick runs before this returns.
    void PopupMenu(MenuItem& menu, unsigned flags = 0);
    void PopupMenu(MenuItem& menu, unsigned flags, double x, double y);

    // Container
    HWND ContainerHwnd() const override { return hwnd_; }
    Form& OwnerForm() override { return *this; }
    Colour ContainerBackColor() const override { return Canvas::BackColor(); }

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}  // each time it becomes the program's active form
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}
    virtual void Form_Unload(int& /*cancel*/) {}
    virtual void Form_Resize() {}
    virtual void Form_Paint() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void Form_MouseMove(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void Form_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    // Keys reach these when the form itself has the focus, or always with KeyPreview.
    virtual void Form_KeyDown(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_KeyUp(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_KeyPress(int& /*keyAscii*/) {}

    HWND CanvasHwnd() const override { return hwnd_; }
    void CanvasEnsureLoaded() override { EnsureLoaded(); }

private:
    friend class Control;
    friend class MenuItem;
    friend class Timer;
    friend class OptionButton;
    friend class CommandButton;
    friend bool PreTranslate(MSG& msg);
    friend LRESULT CALLBACK FormWndProc(HWND, UINT, WPARAM, LPARAM);

    void Register(Control* c);
    void Register(MenuItem* m);
    void EnsureLoaded();
    bool Busy() const { return loading_ || unloading_ || dying_; }
    DWORD Style() const;
    DWORD ExStyle() const;
    void ApplyStyle();
    void RebuildMenu();
    void UpdateMenuItem(MenuItem* m);
    HMENU BuildPopup(const MenuItem& menu) const;
    void TrackPopup(const MenuItem& menu, unsigned flags, POINT screen);  // runs the chosen item's onClick
    static HMENU BuildSub(const MenuItem& owner, bool track);
    static void AppendItems(HMENU menu, const std::vector<MenuItem*>& items, bool track);
    void ApplyTabOrder(Container* container);
    std::vector<Control*> TabOrdered(Container* container) const;
    void SinkDrawnOnly(Container* container);
    bool LabelAccessKey(const MSG& msg);
    HWND ToolTipWindow();
    MenuItem* MenuById(UINT id) const;
    Control* ControlFromHwnd(HWND h) const;
    void PlaceAtShow(HWND owner);
    void RunModal();
    void EndModal();
    void Destroyed();
    bool HandleKey(MSG& msg);
    LRESULT Proc(UINT msg, WPARAM w, LPARAM l);
    void ApplyPendingGeometry();
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;

    FormArgs d_, s_;
    HWND hwnd_ = nullptr;
    HWND toolTip_ = nullptr;
    HMENU menuBar_ = nullptr;
    std::vector<Control*> controls_{};
    std::vector<MenuItem*> menus_{};
    std::vector<MenuItem*> topMenus_{};
    UINT nextMenuId_ = 0x1000;
    int nextControlId_ = 100;
    bool loading_ = false, unloading_ = false, dying_ = false;
    bool positionSet_ = false;  // Left/Top set since Load: no start-up placement
    bool shownSinceLoad_ = false;
    int modalDepth_ = 0;
    std::vector<HWND> disabledByModal_{};
    Control* focusControl_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool mouseDown_[3] = {false, false, false};
};

// The single instance of a form class, created on first use.
template <class T>
T& Instance() {
    static T form;
    return form;
}

// ---------------------------------------------------------------------------
// The message loop.

// Dialog navigation (Tab, arrows, access keys), Default/Cancel buttons, menu
// shortcuts, F1 and KeyPreview for the toolkit's forms. True when the message
// was handled and must not be translated or dispatched. DoEvents runs every
// queued message through it.
bool PreTranslate(MSG& msg);
// The program's one message pump: processes every pending message of this
// thread, keys through PreTranslate first. A WM_QUIT met on the
// way is posted again, so every loop further out sees it too, and the result
// is false.
bool DoEvents();
// The main loop: waits for messages and pumps them until WM_QUIT or until no
// form is loaded; returns the quit's exit code (0 without one).
int RunMessageLoop();
// Ends the program through the message loop: posts the quit with exitCode,
// which modal loops pass on and RunMessageLoop returns. No form unloads, and
// none is shown any more. The caller returns normally after asking.
void EndProgram(int exitCode);
// True once EndProgram was asked for.
bool EndRequested();

// Sees every message that reaches a window of the toolkit (a form or a
// control), sent or posted, before the window's own handling; true when it
// has handled the message, which the window then leaves alone (result 0).
using MessageFilter = std::function<bool(HWND, UINT, WPARAM, LPARAM)>;
// How many filters are in place.
std::size_t MessageFilterCount();
// A filter in place for the life of the object.
class MessageFilterScope {
public:
    explicit MessageFilterScope(MessageFilter filter);
    ~MessageFilterScope();
    MessageFilterScope(const MessageFilterScope&) = delete;
    MessageFilterScope& operator=(const MessageFilterScope&) = delete;

private:
    std::size_t id_;
};

// A string resource of the program's own file (language 1033); "" when it is missing.
std::string LoadResString(int id);

// F1 in a form calls this with the form (the program routes it to its help).
void SetHelpHandler(std::function<void(Form&)> handler);
// What F1 does, for the Help buttons: the help handler with this form.
void ShowHelp(Form& f);
// A window's order changed as Form::TopMost does, for windows given by handle;
// without `activate` the active window stays as it is.
void TopMost(HWND w, bool on, bool activate = true);

// What escapes an event handler ends there: the reporter is told the
// handler's name ("frmMain.cmdGo_Click") and what went wrong, and the program
// goes on. Without a reporter a critical message box says so.
using ErrorReporter = std::function<void(const std::string& handler, const std::string& what)>;
ErrorReporter SetErrorReporter(ErrorReporter reporter);  // returns the previous one
// "An unexpected error occurred in <handler>: <what>"
std::string UnexpectedErrorText(const std::string& handler, const std::string& what);
// The same boundary for a message handled outside the toolkit's dispatch (a
// message filter's, say), reported as "<form>.<owner>_<event>".
void RunGuarded(const Form& form, const std::string& owner, const char* event, const std::function<void()>& run);
// Where a form keeps its place between runs: its Left and Top in twips, as
// decimal text, under "X Position" and "Y Position" of `section` in the
// settings of `app`.
void StorePosition(const Form& f, const std::string& app, const std::string& section);
// Puts the form back at its stored place: an axis stored as "-1" (the
// default) keeps its design place, and a place that would leave no part of
// the title bar on the work area of a monitor gives the design place.
void RestorePosition(Form& f, const std::string& app, const std::string& section);
// The same rule for a place a window worked out itself: whether at (left,
// top), at its current size, the form keeps its title bar within reach.
bool TitleBarReachable(const Form& f, double left, double top);

// The icon of forms without an icon resource of their own.
void SetDefaultIcon(HICON icon);
// Every form object of the program, in construction order.
const std::vector<Form*>& AllForms();
// The toolkit form whose window this is (or whose window contains it).
Form* FormFromHwnd(HWND h);

}  // namespace forms
