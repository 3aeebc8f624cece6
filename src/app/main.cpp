// The program: services, windows wired to each other, the tip window first,
// then the message loop until the main window has closed.
#include <windows.h>

#include <string>

#include "authoring/hooks.h"
#include "mainwindow/frmDynamic.h"
#include "mainwindow/frmMacro.h"
#include "mainwindow/form_services.h"
#include "mainwindow/frmVowlark.h"
#include "mainwindow/integration.h"
#include "model/modMain.h"
#include "platform/forms/forms.h"
#include "platform/fs.h"
#include "platform/win32/services_win32.h"
#include "platform/win32/version_info.h"
#include "tools/hooks.h"
#include "welcome/frmTip.h"
#include "welcome/welcome.h"

namespace {

std::string ExeFolder() {
    const std::string exe = platform::win32::OwnExePath();
    return exe.empty() ? "." : fsx::FolderOf(exe);
}

void WireWindows() {
    welcome::InstallHooks();

    auto& hooks = mainwindow::gHooks;
    hooks.showDynamicVariables = [] { forms::Instance<frmDynamic>().Show(forms::vbModal); };
    hooks.showUnattendedDialog = ShowUnattendedDialog;
    hooks.mainWindowClosed = [] { PostQuitMessage(0); };
    hooks.endProgram = forms::EndProgram;
    authoring::InstallHooks();
    tools::InstallHooks();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    modMain::gAppPath = ExeFolder();
    // Every wait of the program goes through the toolkit's pump.
    platform::win32::InstallWin32Services(&forms::DoEvents);
    mainwindow::InstallFormServices();
    WireWindows();

    // The first window. With tips off its load closes it again at once, and
    // that close has already shown the main window.
    frmTip& tip = forms::Instance<frmTip>();
    tip.Load();
    if (tip.Loaded()) tip.Show(forms::vbModeless);

    return forms::RunMessageLoop();
}
