// Where a tool window keeps its place between runs: its Left and Top in
// twips under "X Position" and "Y Position" of its settings section.
#pragma once

#include <cstdint>
#include <string>

#include "base/text.h"
#include "model/modMain.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"

namespace tools {

inline std::string StoredPosition(const char* section, const char* key) {
    return platform::Settings().GetSetting(modMain::gAppName, section, key, "-1");
}

inline void StorePosition(const forms::Form& f, const char* section) {
    auto& settings = platform::Settings();
    settings.SaveSetting(modMain::gAppName, section, "X Position", std::to_string(text::ToInt32(f.Left())));
    settings.SaveSetting(modMain::gAppName, section, "Y Position", std::to_string(text::ToInt32(f.Top())));
}

// Puts the window where it was, axis by axis; a missing or negative value
// leaves that axis at the design's place.
inline void RestorePosition(forms::Form& f, const char* section) {
    const std::int32_t x = text::ReadWhole(StoredPosition(section, "X Position"));
    const std::int32_t y = text::ReadWhole(StoredPosition(section, "Y Position"));
    if (x >= 0) f.Left(x);
    if (y >= 0) f.Top(y);
}

}  // namespace tools
