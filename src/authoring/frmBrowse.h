// The script browser: the script categories (the folders under "wedscripts")
// as a tree, the selected folder's scripts as a list, a read-only preview, and
// the selected script's path in the status bar, which the file commands act on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

class frmBrowse : public forms::Form {
public:
    frmBrowse();

    // The image lists come first: the tree and the list take their handles.
    forms::ImageList imglView{this, {.name = "imglView"}};
    forms::ImageList imglFiles32{this, {.name = "imglFiles32", .imageWidth = 32, .imageHeight = 32}};
    forms::ImageList imglFiles16{this, {.name = "imglFiles16"}};

    forms::Label Label1{this, {.name = "Label1", .left = 120, .top = 120, .width = 2775, .height = 255,
                               .caption = "Script &Types"}};
    forms::TreeView trvDirs{this, {.name = "trvDirs", .left = 120, .top = 360, .width = 2775, .height = 4695,
                                   .imageList = &imglView}};
    forms::Label Label2{this, {.name = "Label2", .left = 3000, .top = 120, .width = 3135, .height = 255,
                               .caption = "&Scripts"}};
    forms::ListView lstvScripts{this, {.name = "lstvScripts", .left = 3000, .top = 360, .width = 3135,
                                       .height = 4695, .view = forms::ListView::lvwList, .icons = &imglFiles32,
                                       .smallIcons = &imglFiles16}};
    forms::Label Label3{this, {.name = "Label3", .left = 6240, .top = 120, .width = 3255, .height = 255,
                               .caption = "&Text"}};
    forms::TextBox txtScript{this, {.name = "txtScript", .left = 6240, .top = 360, .width = 3255, .height = 4695,
                                    .multiLine = true, .scrollBars = 3, .locked = true}};
    forms::StatusBar stsBar{this, {.name = "stsBar", .text = "<none>"}};
    // Below the client area: only Esc reaches it.
    forms::CommandButton cmdEsc{this, {.name = "cmdEsc", .left = 120, .top = 6240, .width = 1215, .height = 375,
                                       .caption = "Cancel", .cancel = true}};

    forms::MenuItem MFile{this, {.name = "MFile", .caption = "&File"}};
    forms::MenuItem MEditNew{&MFile, {.name = "MEditNew", .caption = "&New Script..."}};
    forms::MenuItem MBFileImportJournal{&MFile, {.name = "MBFileImportJournal", .caption = "&Import EF Journal..."}};
    forms::MenuItem MFileSep{&MFile, {.name = "MFileSep", .caption = "-"}};
    forms::MenuItem MFileExit{&MFile, {.name = "MFileExit", .caption = "E&xit",
                                       .shortcut = {'X', forms::vbCtrlMask}}};
    forms::MenuItem MEdit{this, {.name = "MEdit", .caption = "&Edit"}};
    forms::MenuItem MEditEdit{&MEdit, {.name = "MEditEdit", .caption = "&Edit Script"}};
    forms::MenuItem MEditDelete{&MEdit, {.name = "MEditDelete", .caption = "&Delete Script"}};
    forms::MenuItem MEditRename{&MEdit, {.name = "MEditRename", .caption = "&Rename Script..."}};
    forms::MenuItem MEditSep{&MEdit, {.name = "MEditSep", .caption = "-"}};
    forms::MenuItem MEditLoad{&MEdit, {.name = "MEditLoad", .caption = "&Load Selected Script"}};
    // Only ever a pop-up menu.
    forms::MenuItem MNew{this, {.name = "MNew", .caption = "&New", .visible = false}};
    forms::MenuItem MNewNew{&MNew, {.name = "MNewNew", .caption = "&New Script..."}};

    void FillFolderTree();
    void FillScriptList();

protected:
    void Form_Load() override;

private:
    void AddSubfolders(const std::string& folder, forms::TreeView::Node* parent);
    void UpdateSelectionState();
    void ShowScriptPreview();
    std::string SelectedFolder() const;
    std::string SelectedScript() const;  // the status bar's path
    std::uintptr_t OwnerHandle() const;

    void trvDirs_NodeClick();
    void lstvScripts_MouseDown(int button);
    void lstvScripts_Click();
    void lstvScripts_AfterLabelEdit(int& cancel, std::string& newString);
    void MEditNew_Click();
    void MBFileImportJournal_Click();
    void MEditEdit_Click();
    void MEditDelete_Click();
    void MEditRename_Click();
    void MEditLoad_Click();

    int mMouseButton = 0;
};
