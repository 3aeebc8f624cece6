// The edit box on the real main window: sending, the history under the arrow
// keys, Esc, typing into a stand-in and gluing under it.
#include "common/standin.h"
#include "tools/frmEdit.h"
#include "tools_harness.h"

namespace {

class EditBox : public tooltest::ToolsTest {
protected:
    static frmEdit& box() { return forms::Instance<frmEdit>(); }
    void TearDown() override {
        if (box().Loaded()) box().Unload();
        ToolsTest::TearDown();
    }
    frmEdit& OpenBox() {
        Open({"One"});
        main().MViewEdit.onClick();
        formtest::Pump();
        return box();
    }
    void Send(const std::string& text) {
        box().txtEdit.Text(text);
        box().cmdOK.Value(true);
    }
    // A key in the text box; the text it shows afterwards.
    std::string Key(int vk, int shift = 0) {
        box().txtEdit.onKeyDown(vk, shift);
        if (vk != 0) return "<not swallowed>";
        return box().txtEdit.Text();
    }
};

TEST_F(EditBox, SendsTypedTextAndKeepsItForTheArrows) {
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    frmEdit& b = OpenBox();
    EXPECT_TRUE(b.Visible());
    EXPECT_EQ(b.Caption(), "Vowlark Edit Box (use up/down to browse, Esc to clear and quit)");
    // Before anything was sent, the arrows are the text box's own.
    EXPECT_EQ(Key(VK_UP), "<not swallowed>");

    Send("   ");  // only blanks: nothing stored, nothing typed, the blanks stay
    EXPECT_EQ(b.txtEdit.Text(), "   ");
    EXPECT_EQ(Typed(), "");

    Send("hello there");
    EXPECT_EQ(b.txtEdit.Text(), "");
    EXPECT_EQ(Typed(), "hello there\r");
    EXPECT_TRUE(fx.clock.sleeps.empty());  // no leading Enter, no pause
    ClearTyped();
    Send("/bow");
    EXPECT_EQ(Typed(), "\r/bow\r");
    EXPECT_EQ(fx.clock.sleeps, std::vector<unsigned>{300});
    ClearTyped();
    Send(" /wave");  // a blank first: no leading Enter
    EXPECT_EQ(Typed(), " /wave\r");

    EXPECT_EQ(Key(VK_UP), " /wave");
    EXPECT_EQ(b.txtEdit.SelStart(), 6);
    EXPECT_EQ(Key(VK_PRIOR), "/bow");
    EXPECT_EQ(Key(VK_UP), "hello there");
    EXPECT_EQ(Key(VK_UP), "hello there");  // the oldest: stays
    EXPECT_EQ(Key(VK_NEXT), "/bow");
    EXPECT_EQ(Key(VK_DOWN), " /wave");
    EXPECT_EQ(Key(VK_DOWN), " /wave");  // the newest: stays
    EXPECT_EQ(Key(VK_UP, forms::vbShiftMask), "<not swallowed>");

    // Esc clears text, a second Esc closes; reopened, Up shows the newest.
    b.cmdCancel.Value(true);
    EXPECT_EQ(b.txtEdit.Text(), "");
    EXPECT_TRUE(b.Loaded());
    b.cmdCancel.Value(true);
    EXPECT_FALSE(b.Loaded());
    EXPECT_FALSE(fx.settings.Get("Edit Box", "X Position").empty());
    main().MViewEdit.onClick();
    EXPECT_EQ(b.txtEdit.Text(), "");
    EXPECT_EQ(Key(VK_UP), " /wave");
}

TEST_F(EditBox, AutoterminationLeadsEveryLineAndNoGameTypesNothing) {
    fx.settings.Set("Options", "Autoterminate Pending Speech", "1");
    frmEdit& b = OpenBox();
    Send("hi");
    EXPECT_EQ(Typed(), "\rhi\r");
    ClearTyped();
    fx.game.windows.clear();
    Send("lost?");
    EXPECT_EQ(Typed(), "");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Key(VK_UP), "lost?");  // kept in the history all the same
    (void)b;
}

TEST_F(EditBox, TypesIntoTheStandInAndGluesUnderIt) {
    tooltest::RealInput real;
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    fx.settings.Set("Edit Box", "X Position", "300");
    fx.settings.Set("Edit Box", "Y Position", "450");
    fx.settings.Set("Edit Box", "Sticky", "1");
    Open({"One"});
    {
        // Without a game window the box opens at its stored place.
        main().MViewEdit.onClick();
        EXPECT_EQ(box().Left(), 300);
        EXPECT_EQ(box().Top(), 450);
    }
    standin::GameWindow game;
    SetWindowPos(game.hwnd(), nullptr, 40, 30, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    // Glued within about a tick: its top-left on the game window's bottom-left.
    auto glued = [&] {
        RECT g, e;
        GetWindowRect(game.hwnd(), &g);
        GetWindowRect(box().Hwnd(), &e);
        return e.left == g.left && e.top == g.bottom;
    };
    EXPECT_TRUE(e2e::WaitUntil(glued, 1000));
    SetWindowPos(game.hwnd(), nullptr, 90, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(e2e::WaitUntil(glued, 1000));

    box().txtEdit.Text("Caf\xe9!");
    // Enter in the box presses its hidden OK button.
    box().txtEdit.SetFocus();
    PostMessageA(box().txtEdit.Hwnd(), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(box().txtEdit.Hwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
    formtest::Pump(20);  // through the program's key handling
    std::vector<std::pair<unsigned, LPARAM>> expected;
    for (unsigned char c : std::string("Caf\xe9!\r")) expected.emplace_back(c, 1);
    EXPECT_EQ(game.CharMessages(), expected);
    EXPECT_EQ(box().txtEdit.Text(), "");
}

}  // namespace
