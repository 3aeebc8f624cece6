#include "platform/win32/version_info.h"

#include <windows.h>

#include <vector>

namespace platform::win32 {

std::string VersionComments(const std::string& exePath) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(exePath.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(exePath.c_str(), 0, size, block.data())) return {};
    char* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\Comments", reinterpret_cast<void**>(&text),
                        &length) ||
        !text || length == 0)
        return {};
    // The length counts the terminating NUL.
    std::string s(text, length);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

std::string OwnExePath() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) return std::string(path.data(), n);
        path.resize(path.size() * 2);
    }
}

}  // namespace platform::win32
