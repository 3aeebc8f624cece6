#include "authoring/hooks.h"

#include "authoring/frmBrowse.h"
#include "authoring/frmJournal.h"
#include "authoring/frmVars.h"
#include "authoring/frmWizard.h"
#include "mainwindow/integration.h"
#include "platform/forms/forms.h"

namespace authoring {

void InstallHooks() {
    auto& hooks = mainwindow::gHooks;
    hooks.showScriptBrowser = [] { forms::Instance<frmBrowse>().Show(forms::vbModal); };
    hooks.showWizard = [] { forms::Instance<frmWizard>().Show(forms::vbModal); };
    hooks.showVariablesEditor = [] { forms::Instance<frmVars>().Show(forms::vbModal); };
}

void ShowJournalImport(const std::string& journalFile) {
    frmJournal& f = forms::Instance<frmJournal>();
    if (f.Loaded()) f.Unload();
    f.mJournalFile = journalFile;
    f.Show(forms::vbModal);
}

}  // namespace authoring
