// Typing into the game client: finding its window and posting one WM_CHAR per
// character. Every sender (speech, edit box, bars, book writer) goes through here.
#pragma once

#include <string_view>

#include "platform/seam.h"

namespace modSpeech {

// Asks TypeInGame and EraseInGame to stop; set by the book writer's Stop.
inline bool gStopTyping = false;

inline constexpr unsigned kCharEnter = 13;
inline constexpr unsigned kCharBackspace = 8;

// The 2D client ("Emberfell") first, then the 3D client ("Emberfell
// Duskmere"); only3D tries the 3D class alone. 0 when none runs.
platform::WindowHandle FindGameWindow(bool only3D = false);

// One WM_CHAR per character: its ANSI code 0-255, lParam 1. Results ignored.
void PostText(platform::WindowHandle w, std::string_view text);
void PostEnter(platform::WindowHandle w);

// Types text 15 ms apart, processing messages after each character; stops at
// once (no Enter) when gStopTyping is set; otherwise ends with Enter.
void TypeInGame(std::string_view text);

// Up to 200 rounds of 20 backspaces 5 ms apart; stops after a round when
// gStopTyping is set. No Enter.
void EraseInGame();

}  // namespace modSpeech
