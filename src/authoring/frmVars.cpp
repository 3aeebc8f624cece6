#include "authoring/frmVars.h"

#include "authoring/vars_file.h"
#include "model/modMain.h"
#include "model/script.h"
#include "base/text.h"
#include "platform/seam.h"

namespace {
// Lines 0 and 1 are "groom" and "bride".
constexpr int kFirstEditable = 2;

void Tell(const std::string& text, unsigned style) {
    platform::Prompts().MsgBox(text, style, modMain::gAppTitle);
}
}  // namespace

frmVars::frmVars()
    : Form({.name = "frmVars",
            .caption = "Custom Variables",
            .clientWidth = 5655,
            .clientHeight = 3075,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .helpContextID = 2}) {
    lstVars.onClick = [this] { lstVars_Click(); };
    txtVal.onChange = [this] { txtVal_Change(); };
    cmdNew.onClick = [this] { cmdNew_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cdmHelp.onClick = [this] { cdmHelp_Click(); };
}

void frmVars::Form_Load() {
    lstVars.Clear();
    for (const CustVar& v : *gCustomVars) lstVars.AddItem(v.VarName);
    if (lstVars.ListCount() > 0) lstVars.ListIndex(0);
}

void frmVars::lstVars_Click() {
    const int line = lstVars.ListIndex();
    const CustVar* v = line >= 0 ? gCustomVars->Item(lstVars.List(line)) : nullptr;
    txtVal.Text(v ? v->VarValue : std::string());
    const bool editable = line >= kFirstEditable;
    txtVal.Enabled(editable);
    cmdDelete.Enabled(editable);
}

void frmVars::txtVal_Change() {
    const int line = lstVars.ListIndex();
    if (line < 0) return;
    CustVar* v = gCustomVars->Item(lstVars.List(line));
    if (!v) return;
    const std::string value = text::Trim(txtVal.Text());
    if (value == v->VarValue) return;
    if (!varsfile::ValueAllowed(value)) {
        Tell(varsfile::kValueRefused, platform::vbExclamation);
        // Back to what is stored, so the box never shows a value that is not kept.
        txtVal.Text(v->VarValue);
        txtVal.SelStart(static_cast<int>(txtVal.Text().size()));
        return;
    }
    v->VarValue = value;
}

void frmVars::cmdNew_Click() {
    const std::string name = text::Trim(
        platform::Prompts().InputBox("Enter a name for the new variable", modMain::gAppTitle, "").value_or(""));
    if (name.empty()) return;
    bool taken = gCustomVars->Item(name) != nullptr;
    for (int i = 0; i < lstVars.ListCount() && !taken; ++i) taken = text::IEquals(lstVars.List(i), name);
    if (taken) return Tell("Error: variable already defined", platform::vbInformation);
    if (!varsfile::NameAllowed(name)) return Tell(varsfile::kNameRefused, platform::vbExclamation);
    gCustomVars->Add(name, "", name);
    lstVars.AddItem(name);
    lstVars.ListIndex(lstVars.ListCount() - 1);
}

void frmVars::cmdDelete_Click() {
    const int line = lstVars.ListIndex();
    if (line < kFirstEditable) return;
    if (gCustomVars->Item(lstVars.List(line))) gCustomVars->Remove(lstVars.List(line));
    lstVars.RemoveItem(line);
    lstVars.ListIndex(-1);
    lstVars_Click();
}

void frmVars::cmdOK_Click() {
    if (!varsfile::Write(*gCustomVars))
        Tell("Error while writing '" + varsfile::FilePath() +
                 "'. Your custom variables will not be correctly loaded when you next start " + modMain::gAppTitle,
             platform::vbCritical);
    Unload();
}

void frmVars::cdmHelp_Click() {
    forms::ShowHelp(*this);
}
