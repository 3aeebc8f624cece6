#include "mainwindow/patch_swap.h"

#include "platform/fs.h"

namespace patchswap {

SwapResult SwapDownloadedPatch(const std::string& appPath) {
    const std::string download = fsx::JoinPath(fsx::JoinPath(appPath, "AutoPatch"), "VwkAutoPatch.exe");
    const std::string target = fsx::JoinPath(appPath, "VwkAutoPatch.exe");
    const std::string found = fsx::ResolveNormalFile(download);
    if (found.empty()) return SwapResult::NoDownload;
    const std::string existing = fsx::ResolvePath(target);
    if (!existing.empty()) fsx::RemoveFile(existing);
    if (!fsx::CopyFileTo(found, target, false)) return SwapResult::CopyFailed;
    fsx::RemoveFile(found);
    return SwapResult::Replaced;
}

}  // namespace patchswap
