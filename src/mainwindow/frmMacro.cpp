#include "mainwindow/frmMacro.h"

#include <string>

#include "mainwindow/globals.h"
#include "mainwindow/unattended.h"
#include "model/modMain.h"

frmMacro::frmMacro()
    : Form({.name = "frmMacro",
            .caption = "Unattended Speech",
            .width = 4560,
            .height = 3375,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterOwner,
            .helpContextID = 1}) {
    cdmOk.onClick = [this] { cdmOk_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
}

void frmMacro::Form_Load() { txtMS.Text(std::to_string(gSpeechInterval)); }

void frmMacro::cdmOk_Click() {
    // A refused interval keeps the dialog open with the text as typed.
    if (modUnattended::ConfirmInterval(txtMS.Text())) Unload();
}

void frmMacro::cmdCancel_Click() { Unload(); }

void frmMacro::cdmHelp_Click() {
    forms::ShowHelp(*this);
}

void ShowUnattendedDialog() { forms::Instance<frmMacro>().Show(forms::vbModal); }
