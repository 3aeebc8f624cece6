// The common controls: image list, tree view, list view, tab strip, status bar.
#include <cstring>

#include "platform/forms/forms_internal.h"

namespace forms {

namespace {

std::string Narrow(const wchar_t* w) {
    if (!w) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, w, -1, s.data(), n, nullptr, nullptr);
    s.resize(std::strlen(s.c_str()));
    return s;
}

void CopyOut(const std::string& s, char* buf, int cch) {
    if (!buf || cch <= 0) return;
    lstrcpynA(buf, s.c_str(), cch);
}

void CopyOut(const std::string& s, wchar_t* buf, int cch) {
    if (!buf || cch <= 0) return;
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, buf, cch);
    if (n <= 0) buf[0] = 0;
    buf[cch - 1] = 0;
}

}  // namespace

// --- ImageList ------------------------------------------------------------------------

ImageList::ImageList(Container* parent, Args a, int index)
    : Control(parent, ControlKind::ImageList, detail::CommonOf(a), index), d_(a) {}

ImageList::~ImageList() {
    if (list_) ImageList_Destroy(list_);
}

HIMAGELIST ImageList::Handle() {
    if (!list_) {
        detail::InitToolkit();
        list_ = ImageList_Create(d_.imageWidth, d_.imageHeight, ILC_COLOR32 | ILC_MASK, 4, 4);
    }
    return list_;
}

int ImageList::Add(const Picture& p, const std::string& key) {
    HIMAGELIST l = Handle();
    if (!l || p.Empty()) return 0;
    int r = p.Icon() ? ImageList_AddIcon(l, p.Icon()) : ImageList_Add(l, p.Bitmap(), nullptr);
    if (r < 0) return 0;
    keys_.resize(static_cast<std::size_t>(r) + 1);
    keys_[static_cast<std::size_t>(r)] = key;
    return r + 1;
}

int ImageList::IndexOf(const std::string& key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!key.empty() && keys_[i] == key) return static_cast<int>(i) + 1;
    return 0;
}

int ImageList::Count() const { return list_ ? ImageList_GetImageCount(list_) : 0; }

// --- TreeView -------------------------------------------------------------------------

TreeView::TreeView(Container* parent, Args a, int index)
    : Control(parent, ControlKind::TreeView, detail::CommonOf(a), index), d_(a) {}

void TreeView::Create(HWND parent) {
    DWORD st = WS_TABSTOP;
    if (d_.lines) st |= TVS_HASLINES;
    if (d_.rootLines) st |= TVS_LINESATROOT;
    if (d_.buttons) st |= TVS_HASBUTTONS;
    if (!d_.hideSelection) st |= TVS_SHOWSELALWAYS;
    HWND h = MakeWindow(parent, WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", st);
    if (h && d_.imageList)
        SendMessageA(h, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(d_.imageList->Handle()));
}

void TreeView::Reset() {
    nodes_.clear();
    byKey_.clear();
    known_ = nullptr;
}

void TreeView::Destroyed() {
    nodes_.clear();
    byKey_.clear();
    known_ = nullptr;
    fill_.Reset();
}

TreeView::Node* TreeView::AddNode(Node* parent, const std::string& key, const std::string& text, int image,
                                  int selectedImage) {
    EnsureLoaded();
    if (!Hwnd()) return nullptr;
    if (!key.empty() && byKey_.count(key)) return nullptr;
    auto n = std::make_unique<Node>();
    n->key = key;
    n->text = text;
    n->image = image;
    n->selectedImage = selectedImage;
    n->parent = parent;
    TVINSERTSTRUCTA ins{};
    ins.hParent = parent ? parent->item : TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ins.item.pszText = const_cast<char*>(n->text.c_str());
    ins.item.iImage = image > 0 ? image - 1 : I_IMAGENONE;
    ins.item.iSelectedImage = selectedImage > 0 ? selectedImage - 1 : ins.item.iImage;
    ins.item.lParam = reinterpret_cast<LPARAM>(n.get());
    n->item = reinterpret_cast<HTREEITEM>(SendMessageA(Hwnd(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
    if (!n->item) return nullptr;
    Node* raw = n.get();
    if (!key.empty()) byKey_[key] = raw;
    nodes_.push_back(std::move(n));
    return raw;
}

TreeView::FillGuard TreeView::BeginFill() {
    EnsureLoaded();
    if (!Hwnd()) return FillGuard(nullptr);
    fill_.Begin(Hwnd());
    return FillGuard(this);
}

void TreeView::EndFill() {
    if (Hwnd()) fill_.End(Hwnd());
}

TreeView::Node* TreeView::FindNode(const std::string& key) {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

void TreeView::ClearNodes() {
    EnsureLoaded();
    if (Hwnd()) {
        selectingFromCode_ = true;
        SendMessageA(Hwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        selectingFromCode_ = false;
    }
    nodes_.clear();
    byKey_.clear();
    known_ = nullptr;
}

TreeView::Node* TreeView::SelectedItem() const {
    if (!Hwnd()) return nullptr;
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(Hwnd(), TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return nullptr;
    TVITEMA tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    SendMessageA(Hwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return reinterpret_cast<Node*>(tv.lParam);
}

void TreeView::SelectedItem(Node* n) {
    EnsureLoaded();
    if (!Hwnd()) return;
    selectingFromCode_ = true;
    SendMessageA(Hwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(n ? n->item : nullptr));
    selectingFromCode_ = false;
    known_ = SelectedItem();
}

void TreeView::EnsureVisible(Node* n) {
    EnsureLoaded();
    if (Hwnd() && n) SendMessageA(Hwnd(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(n->item));
}

void TreeView::Expand(Node* n, bool expanded) {
    EnsureLoaded();
    if (Hwnd() && n)
        SendMessageA(Hwnd(), TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(n->item));
}

bool TreeView::OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) {
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK) return false;
    HWND h = Hwnd();
    result = CallOriginal(h, msg, w, l);
    // Folding a node with its button moves the selection up to it when it
    // was below, without a selection notice under Wine: the program hears of
    // it all the same.
    if (!IsWindow(h) || Hwnd() != h || selectingFromCode_ || !IsWindowVisible(h)) return true;
    Node* now = SelectedItem();
    if (now && now != known_) {
        known_ = now;
        if (onNodeClick) detail::Raise(*this, "NodeClick", onNodeClick, *now);
    }
    return true;
}

bool TreeView::OnNotify(NMHDR* hdr, LRESULT& result) {
    switch (hdr->code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: {
        auto* nm = reinterpret_cast<NMTREEVIEWA*>(hdr);  // same layout up to itemNew.lParam
        auto* node = reinterpret_cast<Node*>(nm->itemNew.lParam);
        known_ = node;
        // Every change but the program's own is the user's, one the tree makes
        // itself included. A tree that is being filled or destroyed is off the
        // screen and changes nothing.
        if (selectingFromCode_ || !IsWindowVisible(Hwnd())) return true;
        userSelChange_ = nm->action == TVC_BYMOUSE;
        if (node && onNodeClick) detail::Raise(*this, "NodeClick", onNodeClick, *node);
        return true;
    }
    case NM_CLICK: {
        // A click on the node that is already selected is a node click too.
        bool changed = userSelChange_;
        userSelChange_ = false;
        TVHITTESTINFO hit{};
        GetCursorPos(&hit.pt);
        ScreenToClient(Hwnd(), &hit.pt);
        auto item = reinterpret_cast<HTREEITEM>(SendMessageA(Hwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (!changed && item && (hit.flags & TVHT_ONITEM)) {
            Node* sel = SelectedItem();
            if (sel && sel->item == item && onNodeClick) detail::Raise(*this, "NodeClick", onNodeClick, *sel);
        }
        if (onClick && Hwnd()) detail::Raise(*this, "Click", onClick);
        result = 0;
        return true;
    }
    case NM_DBLCLK:
        detail::Raise(*this, "DblClick", onDblClick);
        result = 0;
        return true;
    default:
        return false;
    }
}

// --- ListView -------------------------------------------------------------------------

namespace {
// Item changes made from code raise no selection event.
class CodeChange {
public:
    explicit CodeChange(int& depth) : depth_(depth) { ++depth_; }
    ~CodeChange() { --depth_; }
    CodeChange(const CodeChange&) = delete;
    CodeChange& operator=(const CodeChange&) = delete;

private:
    int& depth_;
};
}  // namespace

ListView::ListView(Container* parent, Args a, int index)
    : Control(parent, ControlKind::ListView, detail::CommonOf(a), index), d_(a), view_(a.view) {}

namespace {
DWORD ViewStyle(ListView::View v) {
    switch (v) {
    case ListView::lvwIcon: return LVS_ICON;
    case ListView::lvwSmallIcon: return LVS_SMALLICON;
    case ListView::lvwReport: return LVS_REPORT;
    default: return LVS_LIST;
    }
}
}  // namespace

void ListView::Create(HWND parent) {
    DWORD st = WS_TABSTOP | LVS_SINGLESEL | LVS_EDITLABELS | LVS_AUTOARRANGE | ViewStyle(view_);
    if (!d_.hideSelection) st |= LVS_SHOWSELALWAYS;
    if (d_.sorted) st |= LVS_SORTASCENDING;
    HWND h = MakeWindow(parent, WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", st);
    if (!h) return;
    SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
    if (d_.icons) SendMessageA(h, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(d_.icons->Handle()));
    if (d_.smallIcons)
        SendMessageA(h, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(d_.smallIcons->Handle()));
    int i = 0;
    for (const auto& c : d_.columns) {
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = const_cast<char*>(c.text.c_str());
        col.cx = ToPixelsX(c.width);
        SendMessageA(h, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&col));
    }
}

void ListView::Reset() {
    items_.clear();
    view_ = d_.view;
}

void ListView::Destroyed() {
    items_.clear();
    fill_.Reset();
}

ListView::FillGuard ListView::BeginFill() {
    EnsureLoaded();
    if (!Hwnd()) return FillGuard(nullptr);
    fill_.Begin(Hwnd());
    return FillGuard(this);
}

void ListView::EndFill() {
    if (Hwnd()) fill_.End(Hwnd());
}

int ListView::Find(const Item* item) const {
    if (!Hwnd() || !item) return -1;
    LVFINDINFOA fi{};
    fi.flags = LVFI_PARAM;
    fi.lParam = reinterpret_cast<LPARAM>(item);
    return static_cast<int>(SendMessageA(Hwnd(), LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&fi)));
}

ListView::Item* ListView::AddItem(const std::string& key, const std::string& text, int icon, int smallIcon) {
    EnsureLoaded();
    if (!Hwnd()) return nullptr;
    if (!key.empty() && FindItem(key)) return nullptr;
    auto it = std::make_unique<Item>();
    it->key = key;
    it->text = text;
    it->icon = icon;
    it->smallIcon = smallIcon;
    LVITEMA lv{};
    lv.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    lv.iItem = ItemCount();
    lv.pszText = const_cast<char*>(it->text.c_str());
    int image = icon > 0 ? icon : smallIcon;
    lv.iImage = image > 0 ? image - 1 : I_IMAGENONE;
    const CodeChange quiet(changingFromCode_);
    lv.lParam = reinterpret_cast<LPARAM>(it.get());
    if (SendMessageA(Hwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv)) < 0) return nullptr;
    Item* raw = it.get();
    items_.push_back(std::move(it));
    return raw;
}

ListView::Item* ListView::FindItem(const std::string& key) {
    for (auto& i : items_)
        if (i->key == key) return i.get();
    return nullptr;
}

ListView::Item* ListView::ItemAt(int index) {
    if (!Hwnd() || index < 0) return nullptr;
    LVITEMA lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = index;
    if (!SendMessageA(Hwnd(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv))) return nullptr;
    return reinterpret_cast<Item*>(lv.lParam);
}

int ListView::ItemCount() const {
    return Hwnd() ? static_cast<int>(SendMessageA(Hwnd(), LVM_GETITEMCOUNT, 0, 0)) : 0;
}

void ListView::RemoveItem(Item* item) {
    EnsureLoaded();
    const CodeChange quiet(changingFromCode_);
    int i = Find(item);
    if (i >= 0) SendMessageA(Hwnd(), LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it->get() == item) {
            items_.erase(it);
            break;
        }
}

void ListView::ClearItems() {
    EnsureLoaded();
    const CodeChange quiet(changingFromCode_);
    if (Hwnd()) SendMessageA(Hwnd(), LVM_DELETEALLITEMS, 0, 0);
    items_.clear();
}

void ListView::ItemText(Item* item, const std::string& text) {
    EnsureLoaded();
    if (!item) return;
    item->text = text;
    SubItemText(item, 0, text);
}

void ListView::SubItemText(Item* item, int column, const std::string& text) {
    EnsureLoaded();
    int i = Find(item);
    if (i < 0) return;
    LVITEMA lv{};
    lv.iSubItem = column;
    lv.pszText = const_cast<char*>(text.c_str());
    SendMessageA(Hwnd(), LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&lv));
}

ListView::Item* ListView::SelectedItem() const {
    if (!Hwnd()) return nullptr;
    int i = static_cast<int>(SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return i < 0 ? nullptr : const_cast<ListView*>(this)->ItemAt(i);
}

void ListView::SelectedItem(Item* item) {
    EnsureLoaded();
    if (!Hwnd()) return;
    const CodeChange quiet(changingFromCode_);
    LVITEMA lv{};
    lv.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    lv.state = 0;
    SendMessageA(Hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&lv));
    int i = Find(item);
    if (i < 0) return;
    lv.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(Hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&lv));
    SendMessageA(Hwnd(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), FALSE);
}

void ListView::StartLabelEdit() {
    EnsureLoaded();
    Item* sel = SelectedItem();
    int i = Find(sel);
    if (i < 0) return;
    ::SetFocus(Hwnd());
    editFromCode_ = true;
    SendMessageA(Hwnd(), LVM_EDITLABELA, static_cast<WPARAM>(i), 0);
    editFromCode_ = false;
}

void ListView::SetView(View v) {
    EnsureLoaded();
    view_ = v;
    if (!Hwnd()) return;
    LONG_PTR st = GetWindowLongPtrA(Hwnd(), GWL_STYLE);
    SetWindowLongPtrA(Hwnd(), GWL_STYLE, (st & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | ViewStyle(v));
}

bool ListView::OnNotify(NMHDR* hdr, LRESULT& result) {
    switch (hdr->code) {
    case NM_CLICK:
    case NM_RCLICK: {
        // A click on an item is an item click; a click elsewhere is a click.
        auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
        Item* item = nm->iItem >= 0 ? ItemAt(nm->iItem) : nullptr;
        if (item) {
            detail::Raise(*this, "ItemClick", onItemClick, *item);
        } else if (onClick) {
            detail::Raise(*this, "Click", onClick);
        }
        result = 0;
        return true;
    }
    case NM_DBLCLK:
        detail::Raise(*this, "DblClick", onDblClick);
        result = 0;
        return true;
    case LVN_ITEMCHANGED: {
        // Only a list on the screen is the user's: the items the window
        // drops while it is destroyed change nothing.
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if (!changingFromCode_ && IsWindowVisible(Hwnd()) && (nm->uChanged & LVIF_STATE) &&
            ((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED))
            detail::Raise(*this, "SelectionChanged", onSelectionChanged);
        return true;
    }
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW: {
        if (!d_.labelEditAutomatic && !editFromCode_) {
            result = TRUE;
            return true;
        }
        int cancel = 0;
        detail::Raise(*this, "BeforeLabelEdit", onBeforeLabelEdit, cancel);
        result = cancel ? TRUE : FALSE;
        return true;
    }
    case LVN_ENDLABELEDITA:
    case LVN_ENDLABELEDITW: {
        std::string text;
        bool given;
        int index;
        if (hdr->code == LVN_ENDLABELEDITA) {
            auto* di = reinterpret_cast<NMLVDISPINFOA*>(hdr);
            given = di->item.pszText != nullptr;
            if (given) text = di->item.pszText;
            index = di->item.iItem;
        } else {
            auto* di = reinterpret_cast<NMLVDISPINFOW*>(hdr);
            given = di->item.pszText != nullptr;
            if (given) text = Narrow(di->item.pszText);
            index = di->item.iItem;
        }
        result = FALSE;
        if (!given) return true;  // abandoned with Esc
        int cancel = 0;
        std::string newString = text;
        detail::Raise(*this, "AfterLabelEdit", onAfterLabelEdit, cancel, newString);
        if (cancel || !Hwnd()) return true;
        if (Item* item = ItemAt(index)) {
            item->text = newString;
            LVITEMA lv{};
            lv.pszText = const_cast<char*>(item->text.c_str());
            SendMessageA(Hwnd(), LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lv));
        }
        return true;
    }
    case LVN_GETINFOTIPA: {
        auto* tip = reinterpret_cast<NMLVGETINFOTIPA*>(hdr);
        if (Item* item = ItemAt(tip->iItem)) CopyOut(item->toolTip, tip->pszText, tip->cchTextMax);
        return true;
    }
    case LVN_GETINFOTIPW: {
        auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(hdr);
        if (Item* item = ItemAt(tip->iItem)) CopyOut(item->toolTip, tip->pszText, tip->cchTextMax);
        return true;
    }
    default:
        return false;
    }
}

// --- TabStrip -------------------------------------------------------------------------

TabStrip::TabStrip(Container* parent, Args a, int index)
    : Control(parent, ControlKind::TabStrip, detail::CommonOf(a), index), d_(a), s_(a) {}

void TabStrip::Create(HWND parent) {
    HWND h = MakeWindow(parent, 0, WC_TABCONTROLA, "", WS_TABSTOP | TCS_TOOLTIPS | TCS_FOCUSONBUTTONDOWN);
    if (!h) return;
    int i = 0;
    for (const auto& t : s_.tabs) {
        TCITEMA it{};
        it.mask = TCIF_TEXT;
        it.pszText = const_cast<char*>(t.caption.c_str());
        SendMessageA(h, TCM_INSERTITEMA, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&it));
    }
}

void TabStrip::AddTab(const Tab& t) {
    EnsureLoaded();
    s_.tabs.push_back(t);
    if (!Hwnd()) return;
    TCITEMA it{};
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<char*>(s_.tabs.back().caption.c_str());
    SendMessageA(Hwnd(), TCM_INSERTITEMA, s_.tabs.size() - 1, reinterpret_cast<LPARAM>(&it));
}

void TabStrip::ClearTabs() {
    EnsureLoaded();
    s_.tabs.clear();
    if (Hwnd()) SendMessageA(Hwnd(), TCM_DELETEALLITEMS, 0, 0);
}

int TabStrip::SelectedIndex() const {
    return Hwnd() ? static_cast<int>(SendMessageA(Hwnd(), TCM_GETCURSEL, 0, 0)) : (s_.tabs.empty() ? -1 : 0);
}

void TabStrip::SelectedIndex(int index) {
    EnsureLoaded();
    if (!Hwnd()) return;
    SendMessageA(Hwnd(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    detail::Raise(*this, "Click", onClick);
}

std::string TabStrip::SelectedCaption() const {
    int i = SelectedIndex();
    return i >= 0 && i < TabCount() ? s_.tabs[static_cast<std::size_t>(i)].caption : std::string();
}

bool TabStrip::OwnsToolTip(HWND tip) const {
    return Hwnd() && reinterpret_cast<HWND>(SendMessageA(Hwnd(), TCM_GETTOOLTIPS, 0, 0)) == tip;
}

bool TabStrip::OnNotify(NMHDR* hdr, LRESULT& result) {
    switch (hdr->code) {
    case TCN_SELCHANGE:
        detail::Raise(*this, "Click", onClick);
        result = 0;
        return true;
    case TTN_GETDISPINFOA: {
        static std::string text;
        auto* di = reinterpret_cast<NMTTDISPINFOA*>(hdr);
        auto i = static_cast<std::size_t>(hdr->idFrom);
        text = i < s_.tabs.size() ? s_.tabs[i].toolTip : std::string();
        di->lpszText = const_cast<char*>(text.c_str());
        di->hinst = nullptr;
        return true;
    }
    case TTN_GETDISPINFOW: {
        auto* di = reinterpret_cast<NMTTDISPINFOW*>(hdr);
        auto i = static_cast<std::size_t>(hdr->idFrom);
        CopyOut(i < s_.tabs.size() ? s_.tabs[i].toolTip : std::string(), di->szText, 80);
        di->lpszText = di->szText;
        di->hinst = nullptr;
        return true;
    }
    default:
        return false;
    }
}

// --- StatusBar ------------------------------------------------------------------------

StatusBar::StatusBar(Container* parent, Args a, int index)
    : Control(parent, ControlKind::StatusBar, detail::CommonOf(a), index), d_(a) {
    Reset();
}

void StatusBar::Reset() {
    showPending_ = false;
    lastShown_ = 0;
    panelTexts_.assign(d_.panelWidths.empty() ? 1 : d_.panelWidths.size(), std::string());
    panelTexts_[0] = d_.text;
}

void StatusBar::Create(HWND parent) {
    HWND h = MakeWindow(parent, 0, STATUSCLASSNAMEA, "", CCS_BOTTOM);
    if (!h) return;
    if (!d_.panelWidths.empty()) {
        std::vector<int> edges;
        int x = 0;
        for (std::size_t i = 0; i < d_.panelWidths.size(); ++i) {
            x += ToPixelsX(d_.panelWidths[i]);
            edges.push_back(i + 1 == d_.panelWidths.size() ? -1 : x);
        }
        SendMessageA(h, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    }
    for (std::size_t i = 0; i < panelTexts_.size(); ++i)
        SendMessageA(h, SB_SETTEXTA, i, reinterpret_cast<LPARAM>(panelTexts_[i].c_str()));
    ApplyGeometry();
}

void StatusBar::ApplyGeometry() {
    if (!Hwnd()) return;
    SendMessageA(Hwnd(), WM_SIZE, 0, 0);
    RECT r;
    GetWindowRect(Hwnd(), &r);
    MapWindowPoints(nullptr, GetParent(Hwnd()), reinterpret_cast<POINT*>(&r), 2);
    auto& st = ControlAccess::State(*this);
    st.left = r.left * TwipsPerPixelX();
    st.top = r.top * TwipsPerPixelY();
    st.width = (r.right - r.left) * TwipsPerPixelX();
    st.height = (r.bottom - r.top) * TwipsPerPixelY();
}

std::string StatusBar::PanelText(int panel) const {
    return panel >= 0 && panel < static_cast<int>(panelTexts_.size()) ? panelTexts_[static_cast<std::size_t>(panel)]
                                                                        : std::string();
}

namespace {
// Texts set in quick succession (a progress count) reach the window at most
// this often: painting is what costs, and nobody reads faster.
constexpr DWORD kStatusRepaintMs = 40;
constexpr UINT_PTR kStatusTimer = 1;
}  // namespace

void StatusBar::PanelText(int panel, const std::string& t) {
    EnsureLoaded();
    if (panel < 0 || panel >= static_cast<int>(panelTexts_.size())) return;
    panelTexts_[static_cast<std::size_t>(panel)] = t;
    if (!Hwnd() || showPending_) return;
    if (GetTickCount() - lastShown_ >= kStatusRepaintMs) {
        lastShown_ = GetTickCount();
        SendMessageA(Hwnd(), SB_SETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(t.c_str()));
        return;
    }
    showPending_ = SetTimer(Hwnd(), kStatusTimer, kStatusRepaintMs, nullptr) != 0;
    if (!showPending_) SendMessageA(Hwnd(), SB_SETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(t.c_str()));
}

bool StatusBar::OnMessage(UINT msg, WPARAM w, LPARAM /*l*/, LRESULT& result) {
    if (msg != WM_TIMER || w != kStatusTimer) return false;
    KillTimer(Hwnd(), kStatusTimer);
    showPending_ = false;
    lastShown_ = GetTickCount();
    for (std::size_t i = 0; i < panelTexts_.size(); ++i)
        SendMessageA(Hwnd(), SB_SETTEXTA, i, reinterpret_cast<LPARAM>(panelTexts_[i].c_str()));
    result = 0;
    return true;
}

}  // namespace forms
