#include "model/modSpeech.h"

namespace modSpeech {

namespace {
constexpr std::intptr_t kRepeatOnce = 1;  // lParam: repeat count one, nothing else
}

platform::WindowHandle FindGameWindow(bool only3D) {
    auto& game = platform::Game();
    if (!only3D)
        if (platform::WindowHandle w = game.FindTopLevel("Emberfell")) return w;
    return game.FindTopLevel("Emberfell Duskmere");
}

void PostText(platform::WindowHandle w, std::string_view text) {
    auto& game = platform::Game();
    for (char c : text) game.PostChar(w, static_cast<unsigned char>(c), kRepeatOnce);
}

void PostEnter(platform::WindowHandle w) { platform::Game().PostChar(w, kCharEnter, kRepeatOnce); }

void TypeInGame(std::string_view text) {
    platform::WindowHandle w = FindGameWindow();
    if (!w) return;
    auto& game = platform::Game();
    auto& clock = platform::Clock();
    game.SetForeground(w);
    for (char c : text) {
        game.PostChar(w, static_cast<unsigned char>(c), kRepeatOnce);
        clock.Sleep(15);
        if (gStopTyping) return;
        clock.DoEvents();
    }
    PostEnter(w);
}

void EraseInGame() {
    platform::WindowHandle w = FindGameWindow();
    if (!w) return;
    auto& game = platform::Game();
    auto& clock = platform::Clock();
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 20; ++i) {
            game.PostChar(w, kCharBackspace, kRepeatOnce);
            clock.Sleep(5);
        }
        if (gStopTyping) return;
        game.SetForeground(w);
        clock.DoEvents();
    }
}

}  // namespace modSpeech
