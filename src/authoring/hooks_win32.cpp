#include "authoring/hooks.h"

#include "authoring/frmJournal.h"
#include "authoring/frmWizard.h"
#include "mainwindow/integration.h"
#include "platform/forms/forms.h"

namespace authoring {

void InstallHooks() {
    mainwindow::gHooks.showWizard = [] { forms::Instance<frmWizard>().Show(forms::vbModal); };
}

void ShowJournalImport(const std::string& journalFile) {
    frmJournal& f = forms::Instance<frmJournal>();
    if (f.Loaded()) f.Unload();
    f.mJournalFile = journalFile;
    f.Show(forms::vbModal);
}

}  // namespace authoring
