#include "mainwindow/form_services.h"

#include "model/modMain.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"

namespace mainwindow {

void InstallFormServices() {
    forms::SetHelpHandler([](forms::Form& f) {
        modMain::ShowFormHelp(reinterpret_cast<platform::WindowHandle>(f.Hwnd()), f.HelpContextID());
    });
    forms::SetErrorReporter([](const std::string& handler, const std::string& what) {
        platform::Prompts().MsgBox(forms::UnexpectedErrorText(handler, what), platform::vbCritical, modMain::gAppTitle);
    });
}

}  // namespace mainwindow
