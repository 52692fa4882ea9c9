/*
 * Lists functions in a virtual control that stores no cell text and asks OnGetItemText for each
 * cell it draws. Three collections carry the state: m_byFile keeps the first order, m_rows.rows
 * the order of the last sort, and m_shown the positions in m_rows.rows that pass the filter.
 * SortByColumn rebuilds the second from the first, and both it and SetFilter end in ShowRows,
 * which rebuilds the third. An item number therefore always goes through m_shown before it reaches
 * a function.
 */
#include "gui/functions/function_list_ctrl.h"

#include <algorithm>

#include <wx/settings.h>

#include "functions/function_name.h"
#include "gui/common/cell_text.h"
#include "gui/common/list_header.h"
#include "gui/common/path_text.h"

namespace {

struct Column {
    const wchar_t* title;  // header text
    int format;            // alignment
    int width;             // pixels
    uint8_t descending;    // 1 when the first click sorts descending (the measures)
};

// The place in this table is the column number used by ColumnValue, SortByColumn, FitColumns and
// OnGetItemText, so a column added or moved here needs those changed too.
const Column kColumns[] = {
    {L"File", wxLIST_FORMAT_LEFT, 260, 0},        {L"Line", wxLIST_FORMAT_RIGHT, 50, 0},
    {L"End", wxLIST_FORMAT_RIGHT, 50, 0},         {L"Function", wxLIST_FORMAT_LEFT, 260, 0},
    {L"Length", wxLIST_FORMAT_RIGHT, 50, 1},      {L"LLOC", wxLIST_FORMAT_RIGHT, 50, 1},
    {L"CCN", wxLIST_FORMAT_RIGHT, 50, 1},         {L"CCN_Modified", wxLIST_FORMAT_RIGHT, 50, 1},
    {L"Depth", wxLIST_FORMAT_RIGHT, 50, 1},       {L"Params", wxLIST_FORMAT_RIGHT, 50, 1},
};
const int kColumnCount = sizeof kColumns / sizeof kColumns[0];
const int kWidestFile = 500;

// The number a column of measures sorts by.
uint32_t ColumnValue(const FunctionMetrics& f, int column) {
    // Columns 0 and 3 hold text and must be kept out by the caller: they would fall to the default
    // and give the parameter count.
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

}  // namespace

bool FunctionFilterMatches(const RowFilter& filter, const std::string& file, std::string_view name,
                           std::string* scratch) {
    if (filter.words.empty()) return true;
    *scratch = file;
    *scratch += '\n';
    *scratch += name;
    // For file "x/ab" and name "cd" the text is "x/ab\ncd", so the word "bc" finds no match across
    // the seam.
    return RowFilterMatches(filter, scratch->c_str(), NODE_FILE);
}

FunctionListCtrl::FunctionListCtrl(wxWindow* parent, std::vector<ListedFile> files, size_t baseLength)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(700, 300), wxLC_REPORT | wxLC_VIRTUAL),
      m_files(std::move(files)), m_baseLength(baseLength), m_arrows(MakeSortArrows()) {
    size_t total = 0;
    for (const ListedFile& f : m_files) total += f.functions ? f.functions->functions.size() : 0;
    m_rows.rows.reserve(total);
    for (uint32_t file = 0; file < m_files.size(); ++file) {
        const FileFunctions* functions = m_files[file].functions.get();
        // A file without functions gets an entry too, so that a file's number is the same in
        // m_files and m_rows.files.
        m_rows.files.push_back(FunctionFileRef{file, functions});
        for (uint32_t i = 0; functions != nullptr && i < functions->functions.size(); ++i) {
            m_rows.rows.push_back(FunctionRow{file, i});
        }
    }
    // Copied before any sort, as every later sort starts from this order.
    m_byFile = m_rows.rows;
    SetImageList(m_arrows, wxIMAGE_LIST_SMALL);
    for (const Column& c : kColumns) {
        AddListColumn(this, c.title, c.format, c.width);
        m_descending.push_back(c.descending);
    }
    SetSortArrow(this, 0, SORT_IMAGE_UP);
    // The flags tell the direction of the next click. The list starts ascending by File, so the
    // next click on File must descend.
    m_descending[0] = 1;
    Bind(wxEVT_LIST_COL_CLICK, &FunctionListCtrl::OnColumnClick, this, GetId());
    ShowRows();
    FitColumns();
}

FunctionListCtrl::~FunctionListCtrl() {
    // SetImageList leaves the image list to us.
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    // Detached above before it is deleted, so the control never holds a dangling pointer.
    delete m_arrows;
}

// With a base length of 9, "/home/src/a/b.cpp" is cut after "/home/src", the slash at position 9
// is dropped too, and "a/b.cpp" remains. A base length of 0 leaves the path whole, leading slash
// included, and one beyond the path's end gives an empty text.
std::string FunctionListCtrl::ShownFile(const FunctionRow& row) const {
    const std::string& path = m_files[row.file].path;
    size_t from = std::min(m_baseLength, path.size());
    if (from > 0 && from < path.size() && path[from] == '/') ++from;
    return path.substr(from);
}

void FunctionListCtrl::SetFilter(const RowFilter& filter, uint32_t overLimit) {
    m_filter = filter;
    m_overLimit = overLimit;
    // Item -1 stands for all items. Selection goes by item number, and after filtering the same
    // number may be another function.
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    ShowRows();
}

void FunctionListCtrl::ShowRows() {
    m_shown.clear();
    std::string text;
    for (uint32_t i = 0; i < m_rows.rows.size(); ++i) {
        const FunctionRow& row = m_rows.rows[i];
        const FunctionMetrics& f = RowMetrics(m_rows, row);
        // The limit itself is not over: with 15, a CCN of 15 is left out and 16 stays. A limit of
        // 0 turns the test off.
        if (m_overLimit > 0 && f.ccn <= m_overLimit) continue;
        if (!m_filter.words.empty() &&
            !FunctionFilterMatches(m_filter, ShownFile(row), FunctionName(*m_rows.files[row.file].functions, f), &text)) {
            continue;
        }
        m_shown.push_back(i);
    }
    // The control learns only the number of items; the refresh is needed because the texts can
    // change while the number stays the same.
    SetItemCount(static_cast<long>(m_shown.size()));
    Refresh();
}

void FunctionListCtrl::SortByColumn(int column) {
    if (column < 0 || column >= kColumnCount) return;
    const bool descending =
        ClickSortHeader(this, column, kColumns[column].descending != 0, &m_sortColumn, &m_descending);
    std::vector<FunctionRow>& rows = m_rows.rows;
    auto byName = [this](const FunctionRow& a, const FunctionRow& b) {
        return CompareFunctionNames(*m_rows.files[a.file].functions, RowMetrics(m_rows, a),
                                    *m_rows.files[b.file].functions, RowMetrics(m_rows, b));
    };
    // Ties keep the order of file and line.
    rows = m_byFile;
    // The rows already stand in file order here, so nothing is compared; descending turns the
    // lines within each file around as well.
    if (column == 0) {
        if (descending) std::reverse(rows.begin(), rows.end());
    } else if (column == 3) {
        std::stable_sort(rows.begin(), rows.end(), [&](const FunctionRow& a, const FunctionRow& b) {
            return descending ? byName(a, b) > 0 : byName(a, b) < 0;
        });
    } else {
        // Descending swaps the comparison instead of reversing the result, which would turn ties
        // around. For A, B, C with CCN 7, 3, 7 it gives A, C, B, not C, A, B.
        std::stable_sort(rows.begin(), rows.end(), [&](const FunctionRow& a, const FunctionRow& b) {
            const uint32_t x = ColumnValue(RowMetrics(m_rows, a), column), y = ColumnValue(RowMetrics(m_rows, b), column);
            return descending ? y < x : x < y;
        });
    }
    // The positions in m_shown refer to the order before the sort, so they must be found anew.
    ShowRows();
}

void FunctionListCtrl::OnColumnClick(wxListEvent& event) { SortByColumn(event.GetColumn()); }

FunctionRows FunctionListCtrl::ShownRows() const {
    FunctionRows shown;
    // All files are copied, even those with no row shown, because FunctionRow::file is a position
    // in this vector.
    shown.files = m_rows.files;
    shown.rows.reserve(m_shown.size());
    for (uint32_t i : m_shown) shown.rows.push_back(m_rows.rows[i]);
    return shown;
}

std::string FunctionListCtrl::FileAt(long item) const {
    if (item < 0 || static_cast<size_t>(item) >= m_shown.size()) return std::string();
    return m_files[m_rows.rows[m_shown[static_cast<size_t>(item)]].file].path;
}

size_t FunctionListCtrl::CountOver(uint32_t limit) const {
    size_t over = 0;
    // Counts over all rows, whatever the filter hides.
    for (const FunctionRow& row : m_rows.rows) over += RowMetrics(m_rows, row).ccn > limit ? 1 : 0;
    return over;
}

// The widest cell of a column of numbers is its largest value.
void FunctionListCtrl::FitColumns() {
    uint32_t largest[kColumnCount] = {};
    for (const FunctionRow& row : m_rows.rows) {
        const FunctionMetrics& f = RowMetrics(m_rows, row);
        for (int c : {1, 2, 4, 5, 6, 7, 8, 9}) largest[c] = std::max(largest[c], ColumnValue(f, c));
    }
    for (int c : {1, 2, 4, 5, 6, 7, 8, 9}) {
        const int width = FittedColumnWidth(this, kColumns[c].title, CountCell(largest[c]), nullptr, kColumns[c].width);
        if (GetColumnWidth(c) != width) SetColumnWidth(c, width);
    }
    // File as wide as its longest name shown, within bounds.
    size_t longest = 0;
    // Only the first path with the most bytes is measured, which spares measuring the text of each
    // file.
    for (const ListedFile& f : m_files) longest = std::max(longest, f.path.size());
    int width = kColumns[0].width;
    for (const ListedFile& f : m_files) {
        if (f.path.size() != longest) continue;
        int w = 0, h = 0;
        // The file's number comes from its address within m_files. ShownFile reads only that
        // number, so the function index 0 is fine even for a file without functions.
        GetTextExtent(PathToDisplay(ShownFile(FunctionRow{static_cast<uint32_t>(&f - m_files.data()), 0}).c_str()), &w,
                      &h);
        // Stays between 260 and 500 pixels: a text 600 wide gives 500, and a cell narrower than
        // 260 keeps 260.
        width = std::max(width, std::min(w + kCellMargin, kWidestFile));
        break;
    }
    SetColumnWidth(0, width);
}

int FunctionListCtrl::WantedWidth() const {
    int width = 0;
    for (int c = 0; c < kColumnCount; ++c) width += GetColumnWidth(c);
    return width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 4;
}

wxString FunctionListCtrl::OnGetItemText(long item, long column) const {
    if (item < 0 || static_cast<size_t>(item) >= m_shown.size()) return wxString();
    const FunctionRow& row = m_rows.rows[m_shown[static_cast<size_t>(item)]];
    const FunctionMetrics& f = RowMetrics(m_rows, row);
    switch (column) {
    case 0: return PathToDisplay(ShownFile(row).c_str());
    case 3: return PathToDisplay(FunctionName(*m_rows.files[row.file].functions, f).c_str());
    default: return CountCell(ColumnValue(f, static_cast<int>(column)));
    }
}

// -1 means no image: the image list is there for the header arrows, not for the cells.
int FunctionListCtrl::OnGetItemColumnImage(long, long) const { return -1; }
