// The book writer on the real main window, over the doubles: loading, marks
// and caption, writing and stopping, erasing, the row limits and export.
#include "tools_harness.h"

#include <algorithm>
#include <functional>

#include "model/modSpeech.h"
#include "platform/fs.h"
#include "mainwindow/globals.h"
#include "tools/frmEFBook.h"
#include "tools/frmEdit.h"

namespace {

class BookWriter : public tooltest::ToolsTest {
protected:
    static frmEFBook& book() { return forms::Instance<frmEFBook>(); }
    void TearDown() override {
        fx.clock.onDoEvents = nullptr;
        modSpeech::gStopTyping = false;
        if (book().Loaded()) {
            book().cmdQuit.Caption("&Close");
            book().Unload();
        }
        ToolsTest::TearDown();
    }
    // The writer opened from the View menu over a script of these lines.
    frmEFBook& OpenBook(const std::vector<std::string>& lines) {
        Open(lines);
        main().MViewEFBook.onClick();
        formtest::Pump();
        return book();
    }
    frmEFBook& Loaded(const std::vector<std::string>& lines) {
        frmEFBook& b = OpenBook(lines);
        b.cmdCurrent.Value(true);
        return b;
    }
    // The typed text without the backspaces, and how many backspaces came.
    std::string TypedText() const {
        std::string s;
        for (char c : Typed())
            if (c != '\b') s += c;
        return s;
    }
    std::size_t Backspaces() const {
        const std::string t = Typed();
        return static_cast<std::size_t>(std::count(t.begin(), t.end(), '\b'));
    }
    // The last message box asked, with its style.
    const doubles::FakePrompts::Asked& LastBox() const {
        for (auto it = fx.prompts.asked.rbegin(); it != fx.prompts.asked.rend(); ++it)
            if (it->kind == "msgbox") return *it;
        static const doubles::FakePrompts::Asked none;
        return none;
    }
};

TEST_F(BookWriter, LoadCurrentMarksEveryLineAndTheCaptionCounts) {
    frmEFBook& b = OpenBook({"abc", "abcd", "abcde", "abcdef", "abcdefg"});
    EXPECT_EQ(b.Caption(), "EFBook (0 rows of 0, 0 characters of 0)");
    EXPECT_FALSE(b.cmdWrite.Enabled());
    EXPECT_FALSE(b.cmdRow.Enabled());
    b.cmdCurrent.Value(true);
    ASSERT_EQ(b.lstBook.ListCount(), 5);
    EXPECT_EQ(b.lstBook.List(0), main().lstDuzavuz.List(0));
    EXPECT_EQ(b.lstBook.SelCount(), 5);
    EXPECT_EQ(b.lstBook.ListIndex(), -1);
    EXPECT_TRUE(b.cmdWrite.Enabled());
    const std::string full = b.Caption();
    b.lstBook.Selected(4, false);
    EXPECT_NE(b.Caption(), full);
    b.cmdNone.Value(true);
    EXPECT_EQ(b.lstBook.SelCount(), 0);
    EXPECT_EQ(b.Caption().substr(0, 17), "EFBook (0 rows of");
    b.cmdAll.Value(true);
    EXPECT_EQ(b.Caption(), full);
    EXPECT_EQ(b.lstBook.ListIndex(), -1);
}

TEST_F(BookWriter, CaptionOfFiveRowsFromAFile) {
    frmEFBook& b = OpenBook({"x"});
    const std::string path = app + "\\five.txt";
    ASSERT_TRUE(fsx::WriteLinesAtomic(path, {"abc", "abcd", "abcde", "abcdef", "abcdefg"}));
    fx.prompts.fileAnswers.push_back(path);
    b.cmdSelect.Value(true);
    EXPECT_EQ(b.Caption(), "EFBook (5 rows of 5, 30 characters of 30)");
    b.lstBook.Selected(4, false);
    EXPECT_EQ(b.Caption(), "EFBook (4 rows of 5, 22 characters of 30)");

    // A file that cannot be opened is said, and the text stays as it was.
    fx.prompts.fileAnswers.push_back(app + "\\missing.txt");
    b.cmdSelect.Value(true);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Error, can't open input file " + app + "\\missing.txt");
    EXPECT_EQ(b.lstBook.ListCount(), 5);
    EXPECT_EQ(b.Caption(), "EFBook (4 rows of 5, 22 characters of 30)");
    // Cancelling the dialog changes nothing either.
    b.cmdSelect.Value(true);
    EXPECT_EQ(b.lstBook.ListCount(), 5);
}

TEST_F(BookWriter, WritesTheMarkedRowsFromTheHighlightedOne) {
    fx.settings.Set("Options", "Last Script", "");
    frmEFBook& b = OpenBook({"x"});
    const std::string path = app + "\\rows.txt";
    ASSERT_TRUE(fsx::WriteLinesAtomic(path, {"r1", "r2", "r3", "r4"}));
    fx.prompts.fileAnswers.push_back(path);
    b.cmdSelect.Value(true);
    ClearTyped();

    b.lstBook.Selected(3, false);
    b.lstBook.ListIndex(1);  // start at row 2
    b.cmdWrite.Value(true);
    EXPECT_EQ(Typed(), "r2\rr3\r");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "Please place your cursor in EF at the insertion point in the book you want to write.");
    EXPECT_EQ(Messages()[1], "Completed.");
    EXPECT_EQ(LastBox().style, unsigned(platform::vbOKOnly));
    EXPECT_EQ(b.lstBook.ListIndex(), 1);  // the highlight does not move
    // 15 ms after each character, 250 ms after each row.
    EXPECT_EQ(std::count(fx.clock.sleeps.begin(), fx.clock.sleeps.end(), 250u), 2);
    EXPECT_EQ(std::count(fx.clock.sleeps.begin(), fx.clock.sleeps.end(), 15u), 4);

    // Cancel at the question writes nothing; nothing marked still asks and completes.
    ClearTyped();
    fx.prompts.msgAnswers.push_back(platform::vbCancel);
    b.cmdWrite.Value(true);
    EXPECT_EQ(LastBox().style, unsigned(platform::vbOKCancel));
    b.cmdNone.Value(true);
    b.cmdWrite.Value(true);
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Messages().back(), "Completed.");
    EXPECT_EQ(b.cmdQuit.Caption(), "&Close");

    // Write Row: the highlighted row, then the next, wrapping to the first.
    b.cmdAll.Value(true);
    b.lstBook.ListIndex(3);
    const std::size_t asked = Messages().size();
    b.cmdRow.Value(true);
    b.cmdRow.Value(true);
    EXPECT_EQ(Typed(), "r4\rr1\r");
    EXPECT_EQ(b.lstBook.ListIndex(), 1);
    EXPECT_EQ(Messages().size(), asked);  // no question, no message on success
}

TEST_F(BookWriter, StopHalfWayLeavesTheRowWithoutItsEnterAndTheWindowStaysOpen) {
    frmEFBook& b = Loaded({"first", "second"});
    ClearTyped();
    int closeRefused = 0;
    fx.clock.onDoEvents = [&] {
        if (Typed().size() == 3 && b.Writing()) {
            EXPECT_FALSE(b.cmdAll.Enabled());
            EXPECT_FALSE(b.cdmHelp.Enabled());
            EXPECT_TRUE(b.cmdQuit.Enabled());
            // The close box does nothing during a write.
            if (!b.Unload(forms::vbFormControlMenu)) ++closeRefused;
            b.cmdQuit.Value(true);  // "&Stop"
        }
    };
    b.cmdWrite.Value(true);
    // Stop is seen after the character under way: four went out, no Enter.
    EXPECT_EQ(Typed(), main().lstDuzavuz.List(0).substr(0, 4));
    EXPECT_EQ(closeRefused, 1);
    EXPECT_EQ(Messages().back(), "Interrupted by user.");
    EXPECT_EQ(LastBox().style, unsigned(platform::vbInformation));
    EXPECT_TRUE(b.Loaded());
    EXPECT_EQ(b.cmdQuit.Caption(), "&Close");
    EXPECT_TRUE(b.cmdAll.Enabled());

    // Idle, the close box closes it and stores the position.
    fx.clock.onDoEvents = nullptr;
    EXPECT_TRUE(b.Unload(forms::vbFormControlMenu));
    EXPECT_FALSE(fx.settings.Get("EFBook", "X Position").empty());
}

TEST_F(BookWriter, ErasingFirstAndStopWhileErasingTypesNothingMore) {
    frmEFBook& b = Loaded({"ab"});
    b.chkDelete.Value(forms::vbChecked);
    ClearTyped();
    b.cmdWrite.Value(true);
    EXPECT_NE(Messages()[0].find("The current contents of the book will be deleted."), std::string::npos);
    EXPECT_EQ(Backspaces(), 4000u);
    EXPECT_EQ(Typed().substr(4000), main().lstDuzavuz.List(0).append("\r"));

    ClearTyped();
    fx.clock.onDoEvents = [&] {
        if (Backspaces() == 40) b.cmdQuit.Value(true);
    };
    b.cmdWrite.Value(true);
    EXPECT_EQ(Backspaces(), 60u);  // the batch under way ends
    EXPECT_EQ(TypedText(), "");    // not even the first character
    EXPECT_EQ(Messages().back(), "Interrupted by user.");
}

TEST_F(BookWriter, NoGameWindowIsSaidBeforeAnythingIsAsked) {
    frmEFBook& b = Loaded({"ab"});
    fx.game.windows.clear();
    b.cmdWrite.Value(true);
    b.cmdRow.Value(true);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Emberfell is not running!", "Emberfell is not running!"}));
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(b.cmdQuit.Caption(), "&Close");
    // With nothing loaded the list's emptiness is said first.
    b.lstBook.Clear();
    b.cmdWrite.Value(true);
    EXPECT_EQ(Messages().back(), "No text selected");
}

TEST_F(BookWriter, TenThousandRowsAtMost) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 10001; ++i) lines.push_back(std::to_string(i));
    frmEFBook& b = OpenBook({"x"});
    const std::string path = app + "\\long.txt";
    ASSERT_TRUE(fsx::WriteLinesAtomic(path, lines));
    fx.prompts.fileAnswers.push_back(path);
    b.cmdSelect.Value(true);
    EXPECT_EQ(b.lstBook.ListCount(), 10000);
    EXPECT_EQ(b.lstBook.List(9999), "10000");
    EXPECT_TRUE(Messages().empty());  // a file is cut silently

    b.Unload();
    main().Unload();
    Open(lines);
    main().MViewEFBook.onClick();
    book().cmdCurrent.Value(true);
    EXPECT_EQ(book().lstBook.ListCount(), 10000);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Script too long, size will be truncated.");
    EXPECT_EQ(LastBox().style, unsigned(platform::vbCritical));
}

TEST_F(BookWriter, ExportWritesTheMarkedRowsAndWarnsAboutTheOthers) {
    frmEFBook& b = OpenBook({"x"});
    const std::string in = app + "\\in.txt";
    ASSERT_TRUE(fsx::WriteLinesAtomic(in, {"one", "two", "three"}));
    fx.prompts.fileAnswers.push_back(in);
    b.cmdSelect.Value(true);

    const std::string out = app + "\\out.txt";
    fx.prompts.fileAnswers.push_back(out);
    b.cmdExport.Value(true);
    EXPECT_EQ(doubles::TempDir::Read(out), "one\r\ntwo\r\nthree\r\n");
    EXPECT_TRUE(Messages().empty());

    b.lstBook.Selected(1, false);
    fx.prompts.fileAnswers.push_back(out);
    b.cmdExport.Value(true);
    EXPECT_EQ(doubles::TempDir::Read(out), "one\r\nthree\r\n");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].substr(0, 60), "Warning: as some sentences in your test were not selected, o");

    b.cmdNone.Value(true);
    fx.prompts.fileAnswers.push_back(out);
    b.cmdExport.Value(true);
    EXPECT_EQ(doubles::TempDir::Read(out), "");
    EXPECT_EQ(Messages().size(), 2u);

    // A target that cannot be written is said; a folder stays a folder.
    fx.prompts.fileAnswers.push_back(app);
    b.cmdExport.Value(true);
    EXPECT_EQ(Messages().back(), "Error, can't open output file");
    EXPECT_TRUE(fsx::FolderExists(app));
    // So is a path too long to be opened again.
    const std::string tooLong = app + "\\" + std::string(fsx::kMaxPathLength - app.size() - 4, 'o') + ".txt";
    fx.prompts.fileAnswers.push_back(tooLong);
    b.cmdExport.Value(true);
    EXPECT_EQ(Messages().size(), 4u);
    EXPECT_EQ(Messages().back(), "Error, can't open output file");
    EXPECT_FALSE(fsx::PathTaken(tooLong));
}

}  // namespace

namespace {

// A write holds the game for itself: the edit box, the speech hotkey and a
// due tick of unattended speech type nothing into its rows.
TEST_F(BookWriter, NoOtherSenderTypesWhileTheBookIsWritten) {
    StoreHotkey("Hotkey", "Enabled", false, false, false, 122);  // F11
    fx.settings.Set("Options", "Autoterminate Pending Speech", "0");
    frmEFBook& b = Loaded({"Hello", "World"});
    main().MViewEdit.onClick();
    frmEdit& box = forms::Instance<frmEdit>();
    const std::string rows = main().lstDuzavuz.List(0) + "\r" + main().lstDuzavuz.List(1) + "\r";
    ClearTyped();
    int chars = 0;
    std::function<void()> inTheMiddle = [&] {
        box.txtEdit.Text("/wave");
        box.cmdOK.Value(true);
        SendHotkey(Id(tools::HotkeyKind::Speech), 0, VK_F11);
    };
    fx.clock.onDoEvents = [&] {
        if (++chars == 2) inTheMiddle();
    };
    b.cmdWrite.Value(true);
    EXPECT_EQ(Typed(), rows);
    EXPECT_EQ(fx.prompts.beeps, 2);  // the box and the hotkey
    EXPECT_EQ(box.txtEdit.Text(), "/wave");  // kept for a second try
    EXPECT_EQ(Messages().back(), "Completed.");

    // A due tick waits quietly for the write, and speaks at the next one after it.
    main().StartUnattended(2000);
    ClearTyped();
    chars = 0;
    inTheMiddle = [&] {
        gSpeakElapsed = 1900;
        main().tmrSpeak.onTimer();
    };
    b.cmdWrite.Value(true);
    fx.clock.onDoEvents = nullptr;
    EXPECT_EQ(Typed(), rows);
    EXPECT_EQ(fx.prompts.beeps, 2);
    main().tmrSpeak.onTimer();
    EXPECT_NE(Typed().find("Hello\r", rows.size()), std::string::npos);
    main().StopAutoSpeech();

    // Once the write is done, the box types again.
    ClearTyped();
    box.cmdOK.Value(true);
    EXPECT_EQ(Typed(), "\r/wave\r");
    box.Unload();
}

}  // namespace

namespace {

// Closing the program during a long write stops the write at the next
// character; it says nothing, and the program closes as it always does, the
// writer's place stored.
TEST_F(BookWriter, ClosingTheProgramDuringAWriteStopsItAndClosesWithTheWritersPlaceStored) {
    int closed = 0;
    mainwindow::gHooks.mainWindowClosed = [&] { ++closed; };
    frmEFBook& b = Loaded(std::vector<std::string>(60, std::string(40, 'x')));
    ClearTyped();
    const std::size_t asked = Messages().size();
    bool refused = false;
    fx.clock.onDoEvents = [&] {
        if (Typed().size() == 100) refused = !main().Unload();
    };
    b.cmdWrite.Value(true);
    fx.clock.onDoEvents = nullptr;
    EXPECT_TRUE(refused) << "the close waits for the write to stop";
    EXPECT_EQ(Typed().size(), 101u);
    EXPECT_EQ(Messages().size(), asked + 1) << "only the question before the write";
    formtest::Pump();
    EXPECT_FALSE(main().Loaded());
    EXPECT_FALSE(b.Loaded());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(fx.settings.Get("EFBook", "X Position").empty());
}

}  // namespace
