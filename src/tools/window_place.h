// Where a tool window keeps its place between runs: its Left and Top in
// twips under "X Position" and "Y Position" of its settings section.
#pragma once

#include <string>

#include "mainwindow/options_settings.h"
#include "model/modMain.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"

namespace tools {

inline std::string StoredPosition(const char* section, const char* key) {
    return platform::Settings().GetSetting(modMain::gAppName, section, key, "-1");
}

inline void StorePosition(const forms::Form& f, const char* section) {
    auto& settings = platform::Settings();
    settings.SaveSetting(modMain::gAppName, section, "X Position", std::to_string(optionsettings::ToInt32(f.Left())));
    settings.SaveSetting(modMain::gAppName, section, "Y Position", std::to_string(optionsettings::ToInt32(f.Top())));
}

}  // namespace tools
