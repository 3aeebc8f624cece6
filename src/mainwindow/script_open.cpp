#include "mainwindow/script_open.h"

#include <utility>

#include "mainwindow/integration.h"
#include "model/modMain.h"
#include "platform/seam.h"

namespace mainwindow {

void Tell(const std::vector<modScript::Notice>& notices) {
    for (const modScript::Notice& n : notices) platform::Prompts().MsgBox(n.text, n.style, n.title);
}

bool OpenScript(const std::string& path) {
    modScript::ScriptLoad load = modScript::LoadScript(path);
    const modScript::LoadStatus status = load.status;
    const modScript::Notice notice = std::move(load.notice);
    modScript::UseScript(std::move(load));
    if (status == modScript::LoadStatus::Fatal)
        platform::Settings().SaveSetting(modMain::gAppName, "Options", "Last Script", "");
    if (!notice.text.empty()) Tell({notice});
    if (status != modScript::LoadStatus::Fatal) return true;
    try {
        CallHook(gHooks.releaseHotkeysAndHook);
    } catch (...) {
        // Releasing is best effort; the program ends either way.
    }
    CallHook(gHooks.endProgram, 1);
    return false;
}

}  // namespace mainwindow
