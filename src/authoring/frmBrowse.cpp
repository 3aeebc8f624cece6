#include "authoring/frmBrowse.h"

#include <windows.h>

#include <vector>

#include "authoring/browse.h"
#include "authoring/hooks.h"
#include "mainwindow/frmVowlark.h"
#include "model/modMain.h"
#include "platform/fs.h"
#include "platform/seam.h"

namespace {

const char kNone[] = "<none>";
const char kJournalNotice[] =
    "If you wish to only import a part of a long saved journal, you should better extract the relevant part first "
    "using a normal editor. Otherwise, the resulting script will take a long time to load and display.";

// The browser's pictures, drawn here: a closed and an open folder, a script page.
enum class Art { Folder, OpenFolder, Page };

constexpr std::uint32_t kOutline = 0xFF7A5A10, kFolder = 0xFFF0C850, kFolderLight = 0xFFFBE39A,
                        kPaper = 0xFFFFFFFF, kPaperEdge = 0xFF808080, kInk = 0xFF3060C0;

struct Pixels {
    int size;
    std::vector<std::uint32_t> argb;
    explicit Pixels(int s) : size(s), argb(static_cast<std::size_t>(s * s), 0) {}
    // A box in a 16 x 16 grid, scaled to the picture's size.
    void Box(int x0, int y0, int x1, int y1, std::uint32_t c) {
        const int k = size / 16;
        for (int y = y0 * k; y < y1 * k; ++y)
            for (int x = x0 * k; x < x1 * k; ++x) argb[static_cast<std::size_t>(y * size + x)] = c;
    }
};

forms::Picture Draw(Art art, int size) {
    Pixels p(size);
    if (art == Art::Page) {
        p.Box(3, 1, 13, 15, kPaperEdge);
        p.Box(4, 2, 12, 14, kPaper);
        for (int y = 4; y < 13; y += 2) p.Box(5, y, 11, y + 1, kInk);
    } else {
        p.Box(1, 3, 7, 5, kOutline);
        p.Box(1, 4, 15, 14, kOutline);
        p.Box(2, 5, 14, 13, kFolder);
        if (art == Art::OpenFolder) {
            p.Box(3, 8, 15, 14, kOutline);
            p.Box(4, 9, 15, 13, kFolderLight);
        }
    }
    // Colour and mask: a mask bit is set where nothing is drawn.
    const int rowBytes = ((size + 15) / 16) * 2;
    std::vector<unsigned char> mask(static_cast<std::size_t>(rowBytes * size), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (p.argb[static_cast<std::size_t>(y * size + x)] == 0)
                mask[static_cast<std::size_t>(y * rowBytes + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    HBITMAP colour = CreateBitmap(size, size, 1, 32, p.argb.data());
    HBITMAP maskBits = CreateBitmap(size, size, 1, 1, mask.data());
    ICONINFO info{TRUE, 0, 0, maskBits, colour};
    HICON icon = colour && maskBits ? CreateIconIndirect(&info) : nullptr;
    if (colour) DeleteObject(colour);
    if (maskBits) DeleteObject(maskBits);
    return icon ? forms::Picture::FromIcon(icon) : forms::Picture();
}

}  // namespace

frmBrowse::frmBrowse()
    : Form({.name = "frmBrowse",
            .caption = "Vowlark Script Browser",
            .clientWidth = 9630,
            .clientHeight = 5505,
            .borderStyle = forms::BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::CenterScreen,
            .helpContextID = 5}) {
    trvDirs.onNodeClick = [this](forms::TreeView::Node&) { trvDirs_NodeClick(); };
    lstvScripts.onMouseDown = [this](int button, int, double, double) { lstvScripts_MouseDown(button); };
    lstvScripts.onClick = [this] { lstvScripts_Click(); };
    lstvScripts.onItemClick = [this](forms::ListView::Item&) { lstvScripts_Click(); };
    lstvScripts.onDblClick = [this] { MEditLoad_Click(); };
    // The keyboard moves the selection too: the preview and the status bar
    // must never show two different scripts.
    lstvScripts.onSelectionChanged = [this] { ShowScriptPreview(); };
    lstvScripts.onAfterLabelEdit = [this](int& cancel, std::string& s) { lstvScripts_AfterLabelEdit(cancel, s); };
    cmdEsc.onClick = [this] { Unload(); };
    MFileExit.onClick = [this] { Unload(); };
    MEditNew.onClick = [this] { MEditNew_Click(); };
    MNewNew.onClick = [this] { MEditNew_Click(); };
    MBFileImportJournal.onClick = [this] { MBFileImportJournal_Click(); };
    MEditEdit.onClick = [this] { MEditEdit_Click(); };
    MEditDelete.onClick = [this] { MEditDelete_Click(); };
    MEditRename.onClick = [this] { MEditRename_Click(); };
    MEditLoad.onClick = [this] { MEditLoad_Click(); };

    // Fixed pictures: I1 to I6 (the tree uses 5 and 6), one script icon per size.
    int n = 0;
    for (Art a : {Art::Page, Art::Page, Art::Folder, Art::OpenFolder, Art::Folder, Art::OpenFolder}) {
        std::string key = "I";
        key += std::to_string(++n);
        imglView.Add(Draw(a, 16), key);
    }
    imglFiles32.Add(Draw(Art::Page, 32));
    imglFiles16.Add(Draw(Art::Page, 16));
}

void frmBrowse::Form_Load() {
    mMouseButton = 0;
    FillFolderTree();
}

std::uintptr_t frmBrowse::OwnerHandle() const { return reinterpret_cast<std::uintptr_t>(Hwnd()); }

std::string frmBrowse::SelectedFolder() const {
    const forms::TreeView::Node* n = trvDirs.SelectedItem();
    return n ? n->key : std::string();
}

std::string frmBrowse::SelectedScript() const { return stsBar.SimpleText(); }

void frmBrowse::FillFolderTree() {
    auto fill = trvDirs.BeginFill();
    trvDirs.ClearNodes();
    const std::string root = browse::ScriptRoot();
    forms::TreeView::Node* node = trvDirs.AddNode(nullptr, root, "Scripts", 5, 6);
    if (node) {
        AddSubfolders(root, node);
        trvDirs.SelectedItem(node);
    }
    FillScriptList();
}

void frmBrowse::AddSubfolders(const std::string& folder, forms::TreeView::Node* parent) {
    for (const std::string& name : browse::SubfolderNames(folder)) {
        const std::string key = fsx::JoinPath(folder, name);
        forms::TreeView::Node* node = trvDirs.AddNode(parent, key, name, 5, 6);
        if (!node) continue;
        AddSubfolders(key, node);
    }
    // Once its children are in: the finished tree shows fully expanded.
    trvDirs.Expand(parent);
}

void frmBrowse::FillScriptList() {
    const std::string folder = SelectedFolder();
    {
        // A list laid out and drawn anew for every script takes seconds.
        auto fill = lstvScripts.BeginFill();
        lstvScripts.ClearItems();
        if (!folder.empty())
            for (const std::string& name : browse::ScriptNames(folder)) {
                forms::ListView::Item* item = lstvScripts.AddItem(fsx::JoinPath(folder, name), name, 1, 1);
                if (item) item->toolTip = item->key;
            }
        lstvScripts.SelectedItem(lstvScripts.ItemAt(0));
    }
    txtScript.Text("");
    UpdateSelectionState();
}

void frmBrowse::UpdateSelectionState() {
    const forms::ListView::Item* item = lstvScripts.SelectedItem();
    stsBar.SimpleText(item ? item->key : kNone);
    for (forms::MenuItem* m : {&MEditEdit, &MEditDelete, &MEditRename, &MEditLoad}) m->Enabled(item != nullptr);
}

void frmBrowse::ShowScriptPreview() {
    if (const forms::ListView::Item* item = lstvScripts.SelectedItem())
        // An unreadable script shows nothing rather than the last one's text.
        txtScript.Text(browse::PreviewText(item->key).value_or(""));
    UpdateSelectionState();
}

void frmBrowse::trvDirs_NodeClick() { FillScriptList(); }

void frmBrowse::lstvScripts_MouseDown(int button) { mMouseButton = button; }

void frmBrowse::lstvScripts_Click() {
    ShowScriptPreview();
    if (mMouseButton != forms::vbRightButton) return;
    PopupMenu(lstvScripts.SelectedItem() ? MEdit : MNew, forms::vbPopupMenuRightButton);
}

void frmBrowse::lstvScripts_AfterLabelEdit(int& cancel, std::string& newString) {
    const std::string oldPath = SelectedScript();
    if (oldPath == kNone) {
        cancel = 1;
        return;
    }
    const std::optional<std::string> renamed = browse::RenameScript(oldPath, newString);
    if (renamed)
        if (forms::ListView::Item* item = lstvScripts.FindItem(oldPath)) {
            item->key = *renamed;
            item->toolTip = *renamed;
        }
    // The list is rebuilt from the folder either way; the edit box's text
    // must not land on whichever item now sits in its place.
    cancel = 1;
    if (renamed) FillScriptList();
}

void frmBrowse::MEditNew_Click() {
    const std::string folder = SelectedFolder();
    if (folder.empty()) return;
    const std::string created = browse::NewScript(folder);
    if (created.empty()) return;
    FillScriptList();
    browse::OpenNewScript(OwnerHandle(), created, folder);
}

void frmBrowse::MBFileImportJournal_Click() {
    auto& prompts = platform::Prompts();
    prompts.MsgBox(kJournalNotice, platform::vbInformation, modMain::gAppTitle);
    platform::FileDialogArgs args;
    args.title = "Please select the EF journal file you wish to import";
    args.filter = "All Files (*.*)|*.*";
    args.flags = 0x4;  // OFN_HIDEREADONLY: the import only reads the journal
    const std::optional<std::string> journal = prompts.FileOpen(args);
    if (!journal || journal->empty()) return;
    authoring::ShowJournalImport(*journal);
    if (Loaded()) FillFolderTree();
}

void frmBrowse::MEditEdit_Click() {
    const std::string path = SelectedScript();
    if (path == kNone) return;
    browse::EditScript(OwnerHandle(), path, SelectedFolder());
}

void frmBrowse::MEditDelete_Click() {
    const std::string path = SelectedScript();
    if (path == kNone) return;
    if (browse::DeleteScript(path)) FillScriptList();
}

void frmBrowse::MEditRename_Click() { lstvScripts.StartLabelEdit(); }

void frmBrowse::MEditLoad_Click() {
    const std::string path = SelectedScript();
    if (path == kNone) return;
    frmVowlark& main = MainForm();
    // A file that cannot be read ends the program: this window stays as it is.
    if (!main.LoadScriptFile(path)) return;
    main.SetTranslation(false);
    Unload();
}
