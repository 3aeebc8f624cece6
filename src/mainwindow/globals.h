// Program-wide state of the main window and its companions. Lives for the
// whole run; the main window's load sets it (see frmVowlark::Form_Load).
#pragma once

#include <cstdint>
#include <string>

// False while ShowLanguage refills the lists: the list's click handler then
// leaves the next sentence and the index list alone.
inline bool gListReady = false;

// Speech timing, milliseconds.
inline std::int32_t gSpeechInterval = 5000;  // default pause of unattended speech
inline std::int32_t gRowDelay = 0;           // Delay of the row last prepared
inline std::int32_t gSpeakElapsed = 0;       // counted by the speech timer since the last line
inline std::uint32_t gLearnStartTicks = 0;   // learning clock start (tick count)

// -1 (topmost) while "Always On Top" is checked, -2 (not topmost) otherwise:
// the insert-after value given to the main window and its tool windows.
// Read and set through the two below; the toolkit's TopMost gives a window
// that order.
inline std::int32_t gWindowZOrder = -1;
inline bool MainOnTop() { return gWindowZOrder == -1; }
inline void SetMainOnTop(bool on) { gWindowZOrder = on ? -1 : -2; }

// The index window's position (twips) and whether it is meant to be shown.
inline std::int16_t gIndexLeft = 0;
inline std::int16_t gIndexTop = 0;
inline bool gIndexVisible = true;

// True while the tiny layout has removed the title bar.
inline bool gTitleBarHidden = false;
