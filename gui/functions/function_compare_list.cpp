/*
 * Draws a comparison of functions as a virtual list, in which the control asks for the text and
 * colour of a cell when it needs them. Sorting reorders the rows of m_comparison in place, while
 * m_shown holds the numbers of the rows that pass the filter, in display order. An item number
 * thus leads through m_shown to a row, and from there to the metrics of its function. ShowRows
 * must run after each sort or change of filter, or m_shown would name the wrong rows.
 */
#include "gui/functions/function_compare_list.h"

#include <algorithm>

#include "functions/function_name.h"
#include "gui/functions/function_list_ctrl.h"
#include "gui/common/cell_text.h"
#include "gui/common/list_colours.h"
#include "gui/common/list_header.h"
#include "gui/common/path_text.h"
#include "report/report_text.h"

namespace {

struct Column {
    const wchar_t* title;  // header text
    int format;            // alignment
    int width;             // pixels
    uint8_t descending;    // 1 when the first click sorts descending
};

// The place in this table is the column number that Measure, SortByColumn and OnGetItemText switch
// on, so a column added or moved here needs its cases changed there too.
const Column kColumns[] = {
    {L"File", wxLIST_FORMAT_LEFT, 240, 0},         {L"Line", wxLIST_FORMAT_RIGHT, 50, 0},
    {L"End", wxLIST_FORMAT_RIGHT, 50, 0},          {L"Function", wxLIST_FORMAT_LEFT, 220, 0},
    {L"Length", wxLIST_FORMAT_RIGHT, 55, 1},       {L"LLOC", wxLIST_FORMAT_RIGHT, 50, 1},
    {L"CCN", wxLIST_FORMAT_RIGHT, 45, 1},          {L"CCN_Modified", wxLIST_FORMAT_RIGHT, 95, 1},
    {L"Depth", wxLIST_FORMAT_RIGHT, 50, 1},        {L"Params", wxLIST_FORMAT_RIGHT, 55, 1},
    {L"Status", wxLIST_FORMAT_LEFT, 70, 0},        {L"CCN_Delta", wxLIST_FORMAT_RIGHT, 80, 1},
    {L"Length_Delta", wxLIST_FORMAT_RIGHT, 90, 1},
};
const int kColumnCount = sizeof kColumns / sizeof kColumns[0];

// Serves the plain number columns alone: the callers handle 0, 3 and 10 to 12 themselves, which
// leaves 9, Params, to the default.
uint32_t Measure(const FunctionMetrics& f, int column) {
    switch (column) {
    case 1: return f.line;
    case 2: return f.end;
    case 4: return FunctionLength(f);
    case 5: return f.lloc;
    case 6: return f.ccn;
    case 7: return f.ccnModified;
    case 8: return f.depth;
    default: return f.params;
    }
}

// Needs a row whose `shown` is set and whose index lies within its functions.
const FunctionMetrics& Shown(const FunctionCompareRow& row) { return row.shown->functions[row.index]; }

}  // namespace

FunctionCompareList::FunctionCompareList(wxWindow* parent, FunctionComparison comparison, std::string newBase,
                                         std::string oldBase)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(800, 300), wxLC_REPORT | wxLC_VIRTUAL),
      m_comparison(std::move(comparison)), m_newBase(std::move(newBase)), m_oldBase(std::move(oldBase)),
      m_arrows(MakeSortArrows()) {
    // SetImageList, unlike AssignImageList, leaves the images with the caller, so the destructor
    // has to delete them.
    SetImageList(m_arrows, wxIMAGE_LIST_SMALL);
    for (const Column& c : kColumns) {
        AddListColumn(this, c.title, c.format, c.width);
        m_descending.push_back(c.descending);
    }
    m_descending[0] = 1;
    // No sort runs here: the rows first show in the order they came in, under the arrow on File.
    SetSortArrow(this, 0, SORT_IMAGE_UP);
    const ListColours colours = ListColoursFor(this);
    m_attrs[0] = wxListItemAttr(colours.added, colours.background, GetFont());
    m_attrs[1] = wxListItemAttr(colours.removed, colours.background, GetFont());
    m_attrs[2] = wxListItemAttr(colours.text, colours.background, GetFont());
    Bind(wxEVT_LIST_COL_CLICK, &FunctionCompareList::OnColumnClick, this, GetId());
    ShowRows();
}

FunctionCompareList::~FunctionCompareList() {
    // Taken off the control before the delete, because the base class's destructor runs later and
    // must not meet a deleted image list.
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete m_arrows;
}

std::string FunctionCompareList::ShownFile(const FunctionCompareRow& row) const {
    const std::string& path = m_comparison.files[row.file];
    for (const std::string* base : {&m_newBase, &m_oldBase}) {
        // With the base "/src/app", "/src/app/ui/a.c" shows as "ui/a.c". "/src/apple/a.c" starts
        // with the same letters but has no slash after them, so it stays whole. The size test
        // keeps the result from being empty.
        if (!base->empty() && path.size() > base->size() + 1 && path.compare(0, base->size(), *base) == 0 &&
            path[base->size()] == '/') {
            return path.substr(base->size() + 1);
        }
    }
    return path;
}

// Worked out in signed 64 bits, so that a fall does not wrap around: a CCN of 12 that was 15 gives
// -3. A removed function with 7 gives -7, and one with no old side counts from zero and gives 7.
int64_t FunctionCompareList::Delta(const FunctionCompareRow& row, bool ccn) const {
    const FunctionMetrics& f = Shown(row);
    const int64_t now = ccn ? f.ccn : FunctionLength(f);
    if (row.status == COMPARE_REMOVED) return -now;
    if (row.old == nullptr) return now;
    const FunctionMetrics& before = row.old->functions[row.oldIndex];
    return now - (ccn ? before.ccn : FunctionLength(before));
}

void FunctionCompareList::SetFilter(const RowFilter& filter, bool changedOnly) {
    m_filter = filter;
    m_changedOnly = changedOnly;
    // The selection goes by item number, and after the filter changes the same number may stand
    // for another function.
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    ShowRows();
}

void FunctionCompareList::ShowRows() {
    m_shown.clear();
    std::string text;
    for (uint32_t i = 0; i < m_comparison.rows.size(); ++i) {
        const FunctionCompareRow& row = m_comparison.rows[i];
        if (m_changedOnly && row.status == COMPARE_SAME) continue;
        // Without filter words the file and function names need not be built for each row.
        if (!m_filter.words.empty() &&
            !FunctionFilterMatches(m_filter, ShownFile(row), FunctionName(*row.shown, Shown(row)), &text)) {
            continue;
        }
        m_shown.push_back(i);
    }
    SetItemCount(static_cast<long>(m_shown.size()));
    // The number of items can stay the same while the rows behind them change, as after a sort, so
    // the cells are drawn again in any case.
    Refresh();
}

void FunctionCompareList::SortByColumn(int column) {
    if (column < 0 || column >= kColumnCount) return;
    const bool descending =
        ClickSortHeader(this, column, kColumns[column].descending != 0, &m_sortColumn, &m_descending);
    std::vector<FunctionCompareRow>& rows = m_comparison.rows;
    auto less = [&](const FunctionCompareRow& a, const FunctionCompareRow& b) -> bool {
        switch (column) {
        case 0: return ShownFile(a) < ShownFile(b);
        case 3: return CompareFunctionNames(*a.shown, Shown(a), *b.shown, Shown(b)) < 0;
        // One side is made a std::string so that the texts are compared, not the addresses; the
        // order is that of the status words.
        case 10: return std::string(CompareStatusText(a.status)) < CompareStatusText(b.status);
        case 11: return Delta(a, true) < Delta(b, true);
        case 12: return Delta(a, false) < Delta(b, false);
        default: return Measure(Shown(a), column) < Measure(Shown(b), column);
        }
    };
    // Descending swaps the arguments instead of negating the result, which would call equal rows
    // less than each other and break the sort's rule. Being stable, the sort keeps ties in their
    // earlier order: by File and then by CCN leaves functions of equal CCN in file order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const FunctionCompareRow& a, const FunctionCompareRow& b) { return descending ? less(b, a) : less(a, b); });
    ShowRows();
}

void FunctionCompareList::OnColumnClick(wxListEvent& event) { SortByColumn(event.GetColumn()); }

FunctionComparison FunctionCompareList::ShownComparison() const {
    FunctionComparison shown;
    // Copied whole, since the rows refer to their files by number.
    shown.files = m_comparison.files;
    for (uint32_t i : m_shown) shown.rows.push_back(m_comparison.rows[i]);
    return shown;
}

// Gives the full path, not the shortened one of the File column, and "" when no row is shown at
// `item`.
std::string FunctionCompareList::FileAt(long item) const {
    if (item < 0 || static_cast<size_t>(item) >= m_shown.size()) return std::string();
    return m_comparison.files[m_comparison.rows[m_shown[static_cast<size_t>(item)]].file];
}

wxString FunctionCompareList::OnGetItemText(long item, long column) const {
    if (item < 0 || static_cast<size_t>(item) >= m_shown.size()) return wxString();
    const FunctionCompareRow& row = m_comparison.rows[m_shown[static_cast<size_t>(item)]];
    switch (column) {
    case 0: return PathToDisplay(ShownFile(row).c_str());
    case 3: return PathToDisplay(FunctionName(*row.shown, Shown(row)).c_str());
    case 10: return wxString::FromUTF8(CompareStatusText(row.status));
    case 11: return wxString::FromUTF8(SignedText(Delta(row, true)));
    case 12: return wxString::FromUTF8(SignedText(Delta(row, false)));
    default: return CountCell(Measure(Shown(row), static_cast<int>(column)));
    }
}

// The image list serves the arrows of the header alone; -1 leaves the cells without an image.
int FunctionCompareList::OnGetItemColumnImage(long, long) const { return -1; }

wxListItemAttr* FunctionCompareList::OnGetItemAttr(long item) const {
    if (item < 0 || static_cast<size_t>(item) >= m_shown.size()) return nullptr;
    const uint8_t status = m_comparison.rows[m_shown[static_cast<size_t>(item)]].status;
    // The control gets a pointer into m_attrs, so the attributes have to stay in the object. The
    // numbers follow the order in which the constructor fills them.
    return &m_attrs[status == COMPARE_ADDED ? 0 : status == COMPARE_REMOVED ? 1 : 2];
}
