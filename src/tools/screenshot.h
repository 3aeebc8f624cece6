// The screenshot command: the game window captured with its caption label,
// shown in the preview or announced by a beep, and saved as a BMP file in
// this run's folder under "Screenshots".
#pragma once

#include <cstdint>
#include <string>

namespace tools {

// This run's folder name, fixed by its first screenshot command; "" before.
inline std::string gShotRunStamp;
// The number of the next file of this run.
inline std::int32_t gShotCounter = 0;
// The file the latest capture is (or was meant to be) saved as.
inline std::string gLastShotFile;

// The menu's, the hotkey's and the "{SS}" row's command. A request that
// comes while a capture runs is ignored.
void TakeScreenshot();
// A new run: counter 0, no stamp yet.
void ResetScreenshotRun();

}  // namespace tools
