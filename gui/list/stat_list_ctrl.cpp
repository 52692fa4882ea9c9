#include "gui/list/stat_list_ctrl.h"

#include <algorithm>

#include <wx/settings.h>

#include "gui/common/cell_text.h"
#include "gui/common/list_colours.h"
#include "gui/common/path_text.h"
#include "functions/function_tree_sort.h"
#include "model/tree_sort.h"

namespace {

struct Column {
    const wchar_t* title;  // header text
    int format;            // alignment
    int width;             // pixels
    const wchar_t* tip;    // what the header's tooltip says the column counts
};

const Column kColumns[] = {
    {L"#", wxLIST_FORMAT_LEFT, 50, L"The row's place in the list as shown"},
    {L"Name", wxLIST_FORMAT_LEFT, 460, L"The full path of the file or folder; a folder's counts are its files' totals"},
    {L"Size", wxLIST_FORMAT_RIGHT, 70, L"Size in bytes"},
    {L"LOC", wxLIST_FORMAT_RIGHT, 70, L"LOC: lines"},
    {L"LLOC", wxLIST_FORMAT_RIGHT, 70, L"LLOC: lines with a letter outside comments"},
    {L"CommL", wxLIST_FORMAT_RIGHT, 70, L"CommL: lines with a comment holding a letter"},
    {L"Comment Ratio", wxLIST_FORMAT_RIGHT, 110, L"Comment Ratio = CommL / LLOC"},
    // The function columns, shown on request after the others.
    {L"Functions", wxLIST_FORMAT_RIGHT, 80, L"Functions: the functions of the file, or of the folder's files"},
    {L"CCN Max", wxLIST_FORMAT_RIGHT, 80, L"CCN Max: the highest cyclomatic complexity of those functions"},
    {L"CCN Mean", wxLIST_FORMAT_RIGHT, 80, L"CCN Mean: their mean cyclomatic complexity"},
};

const int kCountColumns = 7;     // "#" to "Comment Ratio": always shown
const int kFunctionColumns = 3;  // "Functions" to "CCN Mean"
const uint8_t kFirstTotalsSort = 6;  // the sortable column of "Functions"

// The sort key of each sortable column of the counts ("Name" to "Comment
// Ratio"); the function columns sort by the totals' keys in their order.
const uint8_t kColumnKeys[6] = {KEY_NAME, KEY_SIZE, KEY_LOC, KEY_LLOC, KEY_COMML, KEY_RATIO};

}  // namespace

StatListCtrl::StatListCtrl(ProjectTree* tree, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
    : wxListCtrl(parent, id, pos, size, wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator, wxS("FileList")),
      m_imageList(nullptr), m_sortColumn(0), m_sortDescending{0, 0, 0, 0, 0, 0, 0, 0, 0}, m_dirAttr(nullptr),
      m_fileAttr(nullptr), m_font(nullptr), m_tree(nullptr) {
    Bind(wxEVT_LIST_KEY_DOWN, &StatListCtrl::OnListKeyDown, this, GetId());
    // The rows are drawn by an inner window, which gets the keys and the
    // pointer; the header is the other one (of a type wx does not export),
    // whose tooltip says what the column under the pointer counts.
    for (wxWindow* inner : GetChildren()) {
        inner->Bind(wxEVT_KEY_DOWN, &StatListCtrl::OnRowsKeyDown, this);
        inner->Bind(wxEVT_CHAR, &StatListCtrl::OnRowsChar, this);
        if (static_cast<void*>(inner) == static_cast<void*>(m_headerWin)) {
            m_header = inner;
            inner->Bind(wxEVT_MOTION, &StatListCtrl::OnHeaderMotion, this);
        } else {
            inner->Bind(wxEVT_MOTION, &StatListCtrl::OnRowsMotion, this);
        }
    }
    Bind(wxEVT_SIZE, &StatListCtrl::OnSized, this);
    Bind(wxEVT_LIST_COL_CLICK, &StatListCtrl::OnColumnClick, this, GetId());
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &StatListCtrl::OnItemActivated, this, GetId());

    m_imageList = MakeSortArrows();
    SetImageList(m_imageList, wxIMAGE_LIST_SMALL);
    for (int c = 0; c < kCountColumns; ++c) AddListColumn(this, kColumns[c].title, kColumns[c].format, kColumns[c].width);
    SetItemCount(0);

    m_font = new wxFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    m_font->SetPointSize(10);
    const ListColours colours = ListColoursFor(this);
    m_fileAttr = new wxListItemAttr(colours.text, colours.background, *m_font);
    m_font->SetWeight(wxFONTWEIGHT_BOLD);
    m_dirAttr = new wxListItemAttr(colours.text, colours.background, *m_font);

    m_tree = tree;
    m_sortColumn = 0;
    m_sortDescending[0] = 0;
    SetColumnSortImage(1, SORT_IMAGE_UP);
    for (int c = 1; c < 9; ++c) m_sortDescending[c] = 1;
    FitColumns();
    SetInitialSize(size);
}

wxString StatListCtrl::ColumnTitle(int column) { return kColumns[column].title; }

wxString StatListCtrl::ColumnTip(int column) {
    const bool known = column >= 0 && column < static_cast<int>(sizeof kColumns / sizeof kColumns[0]);
    return known ? wxString(kColumns[column].tip) : wxString();
}

int StatListCtrl::ColumnAt(int x) const {
    int unscrolled = x;
    CalcUnscrolledPosition(x, 0, &unscrolled, nullptr);
    for (int c = 0, left = 0; c < GetColumnCount(); ++c) {
        left += GetColumnWidth(c);
        if (unscrolled < left) return c;
    }
    return -1;
}

void StatListCtrl::OnHeaderMotion(wxMouseEvent& event) {
    event.Skip();
    const wxString tip = ColumnTip(ColumnAt(event.GetX()));
    if (m_header->GetToolTipText() != tip) m_header->SetToolTip(tip);
}

int StatListCtrl::ColumnFirstWidth(int column) { return kColumns[column].width; }

StatListCtrl::~StatListCtrl() {
    // SetImageList leaves the image list to us.
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete m_imageList;
    delete m_dirAttr;
    delete m_fileAttr;
    delete m_font;
}

void StatListCtrl::RefreshList() {
    SortList();
    ApplyFilter();
    FitColumns();
    Refresh(true);
}

void StatListCtrl::SetFilter(const RowFilter& filter) {
    m_filter = filter;
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    ApplyFilter();
    Refresh(true);
}

void StatListCtrl::ApplyFilter() {
    if (m_tree == nullptr) return;
    if (RowFilterIsEmpty(m_filter)) {
        m_rows.clear();
        SetItemCount(TreeCount(m_tree));
    } else {
        m_rows = FilterRows(m_tree, m_filter);
        SetItemCount(static_cast<long>(m_rows.size()));
    }
}

uint32_t StatListCtrl::EntryAt(long row) const {
    if (row < 0) return UINT32_MAX;
    if (RowFilterIsEmpty(m_filter)) return static_cast<uint32_t>(row);
    return static_cast<size_t>(row) < m_rows.size() ? m_rows[static_cast<size_t>(row)] : UINT32_MAX;
}

long StatListCtrl::RowOf(uint32_t entry) const {
    if (RowFilterIsEmpty(m_filter)) return entry < TreeCount(m_tree) ? static_cast<long>(entry) : -1;
    // The rows keep the list's order, so the entry is found by halves.
    auto at = std::lower_bound(m_rows.begin(), m_rows.end(), entry);
    return at != m_rows.end() && *at == entry ? static_cast<long>(at - m_rows.begin()) : -1;
}

void StatListCtrl::SelectAll() {
    for (long row = 0; row < GetItemCount(); ++row) SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void StatListCtrl::SortList() {
    if (m_tree == nullptr) return;
    if (m_sortColumn >= kFirstTotalsSort) {
        TreeSortByTotals(m_tree, m_sortDescending[m_sortColumn], m_sortColumn - kFirstTotalsSort, m_functionTotals);
    } else {
        TreeSort(m_tree, m_sortDescending[m_sortColumn], kColumnKeys[m_sortColumn]);
    }
}

void StatListCtrl::SetSortColumn(uint8_t column) {
    if (column != m_sortColumn) SetColumnSortImage(m_sortColumn + 1, SORT_IMAGE_NONE);
    m_sortColumn = column;
    SetColumnSortImage(column + 1, m_sortDescending[column] ? SORT_IMAGE_DOWN : SORT_IMAGE_UP);
}

void StatListCtrl::ShowFunctionColumns(FunctionTotalsByPath totals) {
    m_functionTotals = std::move(totals);
    if (!m_functionColumns) {
        for (int c = kCountColumns; c < kCountColumns + kFunctionColumns; ++c) {
            AddListColumn(this, kColumns[c].title, kColumns[c].format, kColumns[c].width);
        }
        m_functionColumns = true;
    }
    RefreshList();
}

void StatListCtrl::HideFunctionColumns() {
    if (!m_functionColumns) return;
    if (m_sortColumn >= kFirstTotalsSort) {
        m_sortDescending[0] = 0;
        SetSortColumn(0);
    }
    for (int c = kCountColumns + kFunctionColumns - 1; c >= kCountColumns; --c) DeleteColumn(c);
    m_functionColumns = false;
    m_functionTotals.clear();
    RefreshList();
}

FunctionTotals StatListCtrl::TotalsOfRow(long item) const {
    std::string scratch;
    return TotalsAt(m_functionTotals, TreePathAt(m_tree, EntryAt(item), &scratch));
}

void StatListCtrl::SetColumnSortImage(int column, int image) { SetSortArrow(this, column, image); }

wxString StatListCtrl::OnGetItemText(long item, long column) const {
    if (item < 0 || column < 0 || column >= GetColumnCount()) return wxString();
    const FileStats* s = TreeStatsAt(m_tree, EntryAt(item));
    if (s == nullptr) return wxString();
    switch (column) {
    case 0: return wxString::Format(wxS("%lu"), static_cast<unsigned long>(item + 1));
    case 1: {
        std::string scratch;
        return PathToDisplay(TreePathAt(m_tree, EntryAt(item), &scratch));
    }
    case 2: return CountCell(s->size);
    case 3: return CountCell(s->loc);
    case 4: return CountCell(s->lloc);
    case 5: return CountCell(s->comml);
    case 6: return RatioCell(s->ratio);
    case 7: return CountCell(TotalsOfRow(item).functions);
    case 8: return CountCell(TotalsOfRow(item).ccnMax);
    default: return wxString::FromUTF8(CcnMeanText(TotalsOfRow(item)));
    }
}

int StatListCtrl::OnGetItemColumnImage(long, long) const { return -1; }

wxListItemAttr* StatListCtrl::OnGetItemAttr(long item) const {
    bool dir = item >= 0 && TreeTypeAt(m_tree, EntryAt(item)) == NODE_DIR;
    return dir ? m_dirAttr : m_fileAttr;
}

std::vector<uint32_t> StatListCtrl::SelectedEntries() const {
    std::vector<uint32_t> entries;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        entries.push_back(EntryAt(row));
    }
    return entries;
}
