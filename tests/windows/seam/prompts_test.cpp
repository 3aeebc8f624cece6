// Message box and input box, answered by a second thread as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/e2e.h"
#include "platform/forms/forms.h"
#include "platform/program_resources.h"
#include "platform/seam.h"
#include "platform/win32/inputbox.h"
#include "platform/win32/services_win32.h"

namespace {

// Runs `answer` on the dialog titled `title` (any title when empty) of this
// process once it shows.
class Answerer {
public:
    Answerer(std::string title, std::function<void(HWND)> answer)
        : thread_([title = std::move(title), answer = std::move(answer), this] {
              HWND dlg = e2e::WaitForWindow("#32770", title, 10000, GetCurrentProcessId());
              found_ = dlg != nullptr;
              if (dlg) answer(dlg);
          }) {}
    ~Answerer() {
        if (thread_.joinable()) thread_.join();
    }
    bool found() {
        if (thread_.joinable()) thread_.join();
        return found_;
    }

private:
    bool found_ = false;
    std::thread thread_;
};

void Press(HWND dlg, int id) { e2e::Click(GetDlgItem(dlg, id)); }

TEST(Prompts, InputBoxAnswers) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        std::optional<std::string> expected;
    } cases[] = {
        {"OK keeps the default", [](HWND d) { Press(d, IDOK); }, "Caf\xe9 du port"},
        {"OK after typing",
         [](HWND d) {
             e2e::SetText(GetDlgItem(d, platform::win32::kInputBoxEdit), "  new name ");
             Press(d, IDOK);
         },
         "  new name "},
        {"Cancel", [](HWND d) { Press(d, IDCANCEL); }, std::nullopt},
        {"close box", [](HWND d) { e2e::Close(d); }, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string prompt;
        HICON icon = nullptr;
        Answerer a("Seam Input", [&](HWND d) {
            prompt = e2e::GetText(GetDlgItem(d, platform::win32::kInputBoxPrompt));
            icon = reinterpret_cast<HICON>(SendMessageA(d, WM_GETICON, ICON_SMALL, 0));
            c.act(d);
        });
        auto answer = platform::Prompts().InputBox("Name of the script:", "Seam Input", "Caf\xe9 du port");
        ASSERT_TRUE(a.found()) << c.name;
        EXPECT_EQ(prompt, "Name of the script:") << c.name;
        EXPECT_TRUE(icon && icon == LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_VOWLARK)))
            << c.name << ": not the program's icon";
        EXPECT_EQ(answer, c.expected) << c.name;
    }
}

TEST(Prompts, MessageBoxReturnsTheButtonPressed) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    std::string text;
    Answerer a("Seam Question", [&](HWND d) {
        text = e2e::MessageBoxText(d);
        Press(d, IDNO);
    });
    int answer = platform::Prompts().MsgBox("Save the changes?", platform::vbYesNo | platform::vbQuestion,
                                            "Seam Question");
    ASSERT_TRUE(a.found());
    EXPECT_EQ(text, "Save the changes?");
    EXPECT_EQ(answer, platform::vbNo);
}

TEST(Prompts, FileDialogsShowTheFilterAndAnswerTheChosenPath) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string dir = temp;
    if (dir.back() == '\\') dir.pop_back();
    platform::FileDialogArgs args;
    args.title = "Seam Save";
    args.filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    args.initialDir = dir;
    args.fileName = "vows.txt";

    std::vector<std::string> types;
    Answerer ok("Seam Save", [&](HWND d) {
        HWND typeBox = GetDlgItem(d, 0x470);  // the file-type combo box
        int n = static_cast<int>(SendMessageA(typeBox, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[128] = {};
            SendMessageA(typeBox, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            types.push_back(buf);
        }
        Press(d, IDOK);
    });
    auto saved = platform::Prompts().FileSave(args);
    ASSERT_TRUE(ok.found());
    EXPECT_EQ(types, (std::vector<std::string>{"Text files (*.txt)", "All files (*.*)"}));
    ASSERT_TRUE(saved.has_value());
    std::string expected = dir;
    expected += "\\vows.txt";
    EXPECT_EQ(_stricmp(saved->c_str(), expected.c_str()), 0) << *saved;

    args.title = "Seam Open";
    Answerer cancel("Seam Open", [](HWND d) { Press(d, IDCANCEL); });
    EXPECT_EQ(platform::Prompts().FileOpen(args), std::nullopt);
    EXPECT_TRUE(cancel.found());
}

TEST(Prompts, ColourDialogAnswersTheColourOrNothing) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    {
        Answerer ok("", [](HWND d) { Press(d, IDOK); });
        EXPECT_EQ(platform::Prompts().ChooseColour(0x00336699), 0x00336699u);
        EXPECT_TRUE(ok.found());
    }
    Answerer cancel("", [](HWND d) { Press(d, IDCANCEL); });
    EXPECT_EQ(platform::Prompts().ChooseColour(0x00336699), std::nullopt);
    EXPECT_TRUE(cancel.found());
}

}  // namespace
