// Message box and input box, answered by a second thread as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "common/e2e.h"
#include "platform/seam.h"
#include "platform/win32/inputbox.h"
#include "platform/win32/services_win32.h"

namespace {

// Runs `answer` on the dialog titled `title` of this process once it shows.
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
    platform::win32::InstallWin32Services();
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
        Answerer a("Seam Input", [&](HWND d) {
            prompt = e2e::GetText(GetDlgItem(d, platform::win32::kInputBoxPrompt));
            c.act(d);
        });
        auto answer = platform::Prompts().InputBox("Name of the script:", "Seam Input", "Caf\xe9 du port");
        ASSERT_TRUE(a.found()) << c.name;
        EXPECT_EQ(prompt, "Name of the script:") << c.name;
        EXPECT_EQ(answer, c.expected) << c.name;
    }
}

TEST(Prompts, MessageBoxReturnsTheButtonPressed) {
    platform::win32::InstallWin32Services();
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

}  // namespace
