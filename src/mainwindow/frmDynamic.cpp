#include "mainwindow/frmDynamic.h"

#include <memory>

#include "base/text.h"
#include "model/modMain.h"
#include "platform/seam.h"

frmDynamic::frmDynamic()
    : Form({.name = "frmDynamic",
            .caption = "Dynamic Variables",
            .clientWidth = 5325,
            .clientHeight = 3255,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .helpContextID = 2}) {
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
    cmdClear.onClick = [this] { cmdClear_Click(); };
    cmdAdd.onClick = [this] { cmdAdd_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    cmdEdit.onClick = [this] { cmdEdit_Click(); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    lstDynamic.onDblClick = [this] { lstDynamic_DblClick(); };
}

void frmDynamic::Form_Load() { RefreshList(); }

void frmDynamic::RefreshList() {
    lstDynamic.Clear();
    mLineNames.clear();
    for (const CustVar& v : *gDynamicVars) {
        lstDynamic.AddItem(v.VarName + "=" + v.VarValue);
        lstDynamic.ItemData(lstDynamic.NewIndex(), static_cast<std::intptr_t>(mLineNames.size()));
        mLineNames.push_back(v.VarName);
    }
    const bool any = lstDynamic.ListCount() > 0;
    if (any) lstDynamic.ListIndex(0);
    cmdEdit.Enabled(any);
    cmdDelete.Enabled(any);
    cmdClear.Enabled(any);
}

CustVar* frmDynamic::SelectedVariable() const {
    const int line = lstDynamic.ListIndex();
    if (line < 0) return nullptr;
    const std::intptr_t slot = lstDynamic.ItemData(line);
    if (slot < 0 || static_cast<std::size_t>(slot) >= mLineNames.size()) return nullptr;
    const std::string& name = mLineNames[static_cast<std::size_t>(slot)];
    for (CustVar& v : *gDynamicVars)
        if (v.VarName == name) return &v;
    return nullptr;
}

void frmDynamic::cmdAdd_Click() {
    const std::string& title = modMain::gAppTitle;
    std::string name =
        text::Trim(platform::Prompts().InputBox("Please enter the name of your new variable", title, "Newvar")
                       .value_or(""));
    if (name.empty()) return;
    name = text::UCase(name);

    auto exists = [&] {
        platform::Prompts().MsgBox("A dynamic variable named " + name + " already exists.",
                                   platform::vbOKOnly | platform::vbExclamation, title);
    };
    for (const CustVar& v : *gDynamicVars) {
        if (v.VarName == name) return exists();
    }

    const std::string value =
        text::Trim(platform::Prompts().InputBox("Please enter a value for " + name, title, "").value_or(""));
    if (!value.empty()) {
        try {
            gDynamicVars->Add(name, value, name);
        } catch (const model::DuplicateKeyError&) {
            // Held under a key in another letter case: the same name after all.
            exists();
        }
    }
    RefreshList();
}

void frmDynamic::EditSelected() {
    CustVar* v = SelectedVariable();
    if (!v) return;
    const std::string name = v->VarName;
    const std::string answer = text::Trim(
        platform::Prompts().InputBox("Please enter a new value for " + name, modMain::gAppTitle, v->VarValue)
            .value_or(""));
    // The input box ran its own message loop: find the variable again.
    v = SelectedVariable();
    if (v && !answer.empty()) v->VarValue = answer;
    RefreshList();
}

void frmDynamic::cmdEdit_Click() { EditSelected(); }

void frmDynamic::lstDynamic_DblClick() {
    if (lstDynamic.ListIndex() >= 0) EditSelected();
}

void frmDynamic::cmdDelete_Click() {
    CustVar* v = SelectedVariable();
    if (!v) return;
    const std::string name = v->VarName;
    if (platform::Prompts().MsgBox("Do you really want to clear " + name + "?",
                                   platform::vbYesNo | platform::vbQuestion, modMain::gAppTitle) != platform::vbYes)
        return;
    v = SelectedVariable();
    std::int32_t position = 1;
    for (const CustVar& each : *gDynamicVars) {
        if (&each == v) {
            gDynamicVars->Remove(position);
            break;
        }
        ++position;
    }
    RefreshList();
}

void frmDynamic::cmdClear_Click() {
    if (platform::Prompts().MsgBox("Do you really want to clear all dynamic variables?",
                                   platform::vbYesNo | platform::vbQuestion, modMain::gAppTitle) != platform::vbYes)
        return;
    gDynamicVars = std::make_shared<CustVars>();
    RefreshList();
}

void frmDynamic::cmdOK_Click() { Unload(); }

void frmDynamic::cdmHelp_Click() {
    forms::ShowHelp(*this);
}
