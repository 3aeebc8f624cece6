// The auto-patch file swap: a downloaded copy of the auto-patch program in
// "AutoPatch" beside the executable replaces the one beside it. Neither
// program is ever started here.
#pragma once

#include <string>

namespace patchswap {

// Ticks of the 200 ms swap timer after which the swap is tried, once.
inline constexpr int kSwapTick = 15;

enum class SwapResult { NoDownload, Replaced, CopyFailed };

// When "<appPath>\AutoPatch\VwkAutoPatch.exe" exists: deletes
// "<appPath>\VwkAutoPatch.exe" (a failure does not stop the copy), copies the
// download there and deletes the download only when the copy succeeded, so a
// failed copy never loses both programs.
SwapResult SwapDownloadedPatch(const std::string& appPath);

}  // namespace patchswap
