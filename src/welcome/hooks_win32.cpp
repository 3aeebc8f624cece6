// Where the welcome windows meet the main window.
#include "mainwindow/frmVowlark.h"
#include "mainwindow/integration.h"
#include "welcome/frmAbout.h"
#include "welcome/frmCredits.h"
#include "welcome/frmIntro.h"
#include "welcome/frmShip.h"
#include "welcome/welcome.h"

namespace welcome {

void InstallHooks() {
    gShowMainWindow = [] { forms::Instance<frmVowlark>().Show(forms::vbModeless); };
    gShowAboutBox = [] { forms::Instance<frmAbout>().Show(forms::vbModal); };
    gShowCredits = [] { forms::Instance<frmCredits>().Show(forms::vbModal); };

    auto& hooks = mainwindow::gHooks;
    hooks.showWelcomeModal = [] { forms::Instance<frmIntro>().Show(forms::vbModal); };
    hooks.showAbout = gShowAboutBox;
    hooks.showCredits = gShowCredits;
    // Modeless without owner; the main window then makes it topmost.
    hooks.showShip = [] {
        frmShip& ship = forms::Instance<frmShip>();
        ship.Show(forms::vbModeless);
        return reinterpret_cast<mainwindow::Handle>(ship.Hwnd());
    };
}

}  // namespace welcome
