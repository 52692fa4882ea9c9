/*
 * Shows the rows of a comparison in a virtual list, which holds no text itself but asks for each
 * cell as it draws. An item number leads through m_shown to an entry of m_entries, and from there
 * to a CompareRow. Sorting reorders m_rows, so m_entries and then m_shown must be rebuilt, in that
 * order; a change of filter rebuilds m_shown alone. Column numbers are shared by the column table,
 * the width fitting and the cell text, so a moved column must be moved in all of them.
 */
#include "gui/compare/compare_list_ctrl.h"

#include <algorithm>

#include <wx/settings.h>

#include "compare/compare_report.h"
#include "compare/compare_sort.h"
#include "gui/common/path_text.h"
#include "gui/common/cell_text.h"
#include "gui/common/list_colours.h"
#include "gui/common/list_header.h"

namespace {

const uint8_t kNoKey = 0xFF;

struct Column {
    const wchar_t* title;  // header text
    int format;            // alignment
    int width;             // pixels
    uint8_t key;           // what a click sorts by, or kNoKey
    uint8_t descending;    // 1 when the first click sorts descending (the numbers)
};

const Column kColumns[] = {
    {L"#", wxLIST_FORMAT_LEFT, 50, kNoKey, 0},
    {L"Status", wxLIST_FORMAT_LEFT, 60, KEY_STATUS, 0},
    {L"Type", wxLIST_FORMAT_LEFT, 40, KEY_TYPE, 0},
    {L"Name", wxLIST_FORMAT_LEFT, 300, KEY_NAME, 0},
    {L"Size", wxLIST_FORMAT_RIGHT, 50, KEY_SIZE, 1},
    {L"\u00b1Size", wxLIST_FORMAT_RIGHT, 50, KEY_SIZE_DELTA, 1},
    {L"LOC", wxLIST_FORMAT_RIGHT, 50, KEY_LOC, 1},
    {L"\u00b1LOC", wxLIST_FORMAT_RIGHT, 50, KEY_LOC_DELTA, 1},
    {L"LLOC", wxLIST_FORMAT_RIGHT, 50, KEY_LLOC, 1},
    {L"\u00b1LLOC", wxLIST_FORMAT_RIGHT, 50, KEY_LLOC_DELTA, 1},
    {L"CommL", wxLIST_FORMAT_RIGHT, 50, KEY_COMML, 1},
    {L"\u00b1CommL", wxLIST_FORMAT_RIGHT, 50, KEY_COMML_DELTA, 1},
    {L"Ratio", wxLIST_FORMAT_RIGHT, 50, KEY_RATIO, 1},
    {L"Old ratio", wxLIST_FORMAT_RIGHT, 50, KEY_RATIO_OLD, 1},
};
const int kColumnCount = sizeof kColumns / sizeof kColumns[0];
// Index of Name in kColumns; it is also the sort column the list starts with.
const int kNameColumn = 3;
const int kSmallestName = 240;
const int kWidestName = 600;

}  // namespace

// The rows are shown in the order given: the arrow marks Name as ascending, but nothing is sorted
// here.
CompareListCtrl::CompareListCtrl(wxWindow* parent, wxWindowID id, std::vector<CompareRow> rows, CompareNames names)
    : wxListCtrl(parent, id, wxDefaultPosition, wxSize(600, 300), wxLC_REPORT | wxLC_VIRTUAL),
      m_rows(std::move(rows)), m_names(std::move(names)), m_changedOnly(false), m_sortColumn(kNameColumn), m_arrows(nullptr) {
    m_entries.emplace(m_rows);
    m_arrows = MakeSortArrows();
    SetImageList(m_arrows, wxIMAGE_LIST_SMALL);
    for (const Column& c : kColumns) {
        AddListColumn(this, c.title, c.format, c.width);
        // Holds each column's current direction, starting with that of its first click;
        // SortByColumn flips it later.
        m_descending.push_back(c.descending);
    }
    SetSortArrow(this, kNameColumn, SORT_IMAGE_UP);

    wxFont font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    font.SetPointSize(10);
    wxFont bold = font;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    // The system's colours, so a dark theme shows light text on dark rows;
    // added and removed rows keep a green and a red that read on either.
    const ListColours colours = ListColoursFor(this);
    // The first index is 1 for folders, which are bold; the second is 0 for added, 1 for removed
    // and 2 for the rest. OnGetItemAttr picks by the same numbers.
    for (int folder = 0; folder < 2; ++folder) {
        const wxFont& f = folder != 0 ? bold : font;
        m_attrs[folder][0] = wxListItemAttr(colours.added, colours.background, f);
        m_attrs[folder][1] = wxListItemAttr(colours.removed, colours.background, f);
        m_attrs[folder][2] = wxListItemAttr(colours.text, colours.background, f);
    }
    Bind(wxEVT_LIST_COL_CLICK, &CompareListCtrl::OnColumnClick, this, GetId());
    Bind(wxEVT_SIZE, &CompareListCtrl::OnSized, this);
    ShowRows();
    FitColumns();
}

// The widest cell of a column of numbers is the one with the most digits
// (and a sign): the largest value or ratio, or the most negative change.
void CompareListCtrl::FitColumns() {
    uint64_t largest[4] = {0, 0, 0, 0};
    // Both ends of the changes are kept, since a negative number may need more characters than the
    // largest positive one. Without rows, the zeros are what gets measured.
    int64_t least[4] = {0, 0, 0, 0}, most[4] = {0, 0, 0, 0};
    float ratio = 0.0f, ratioOld = 0.0f;
    for (const CompareRow& r : m_rows) {
        ratio = std::max(ratio, r.ratio);
        ratioOld = std::max(ratioOld, r.ratioOld);
        const uint64_t counts[4] = {r.size, r.loc, r.lloc, r.comml};
        const int64_t deltas[4] = {r.sizeDelta, r.locDelta, r.llocDelta, r.commlDelta};
        for (int k = 0; k < 4; ++k) {
            largest[k] = std::max(largest[k], counts[k]);
            least[k] = std::min(least[k], deltas[k]);
            most[k] = std::max(most[k], deltas[k]);
        }
    }
    auto wider = [](const std::string& a, const std::string& b) { return a.size() >= b.size() ? a : b; };
    wxString widest[kColumnCount];
    // Counts all entries, not just those shown, so the number column still fits when a filter is
    // lifted.
    widest[0] = CountCell(m_entries->Count());
    widest[1] = wxS("removed");
    widest[2] = wxS("FILE");
    for (int k = 0; k < 4; ++k) {
        // From column 4 on, each count is followed by its change: k = 2 fills 8 and 9, LLOC and
        // its change. The arrays above must keep this order.
        widest[4 + 2 * k] = CountCell(largest[k]);
        widest[5 + 2 * k] = wxString::FromUTF8(wider(SignedText(least[k]), SignedText(most[k])));
    }
    widest[12] = RatioCell(ratio);
    widest[13] = RatioCell(ratioOld);
    // Folder rows are drawn bold, so the cells are measured in the bold font.
    wxFont bold = m_attrs[1][2].GetFont();
    for (int c = 0; c < kColumnCount; ++c) {
        if (c == kNameColumn) continue;
        int width = FittedColumnWidth(this, kColumns[c].title, widest[c], &bold, kColumns[c].width);
        if (GetColumnWidth(c) != width) SetColumnWidth(c, width);
    }
    FitNameColumn();
}

void CompareListCtrl::FitNameColumn() { FitColumnToRoom(this, kNameColumn, kSmallestName); }

// The longest name in bytes stands for the widest (a run's longest is its
// lowest folder's): measuring every name of a large comparison would cost
// more than the window's opening.
int CompareListCtrl::WantedWidth() const {
    const CompareRow* longest = nullptr;
    for (const CompareRow& r : m_rows) {
        if (longest == nullptr || m_names[r.name].length > m_names[longest->name].length) longest = &r;
    }
    int name = kSmallestName;
    if (longest != nullptr) {
        wxFont bold = m_attrs[1][2].GetFont();
        int width = 0, height = 0;
        // Levels count from zero, so a row with one level is measured at level 0; levels must be
        // at least 1 or the subtraction wraps.
        const CompareEntry lowest{longest, longest->levels - 1u};
        GetTextExtent(PathToDisplay(NameOf(lowest).c_str()), &width, &height, nullptr, nullptr, &bold);
        // Keeps the name between 240 and 600 pixels: a text needing 700 with its margin gets 600,
        // one needing 180 gets 240.
        name = std::max(name, std::min(width + kCellMargin, kWidestName));
    }
    return OtherColumnsWidth(this, kNameColumn) + name + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 4;
}

void CompareListCtrl::OnSized(wxSizeEvent& event) {
    // Skip lets the list control handle the size event as well.
    event.Skip();
    FitNameColumn();
}

// The list lets go of the images before they are deleted, as the base class destructor runs after
// this one.
CompareListCtrl::~CompareListCtrl() {
    // SetImageList leaves the image list to us.
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete m_arrows;
}

void CompareListCtrl::SetChangedOnly(bool changedOnly) {
    m_changedOnly = changedOnly;
    ShowRows();
}

void CompareListCtrl::SetFilter(const RowFilter& filter) {
    m_filter = filter;
    // Selection belongs to item numbers, which are about to stand for other rows, so it is cleared
    // first; -1 addresses all items.
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    ShowRows();
}

// Collects the indexes of the entries that pass, in ascending order, so the shown items keep the
// sort order. With five entries of which 1 and 3 are unchanged, changed-only and no other filter
// give 0, 2, 4. The item count must match m_shown, as the list asks for items up to it.
void CompareListCtrl::ShowRows() {
    m_shown.clear();
    // A row's name is built only when there are words to look for in it.
    std::string scratch;
    for (uint32_t i = 0; i < m_entries->Count(); ++i) {
        const CompareEntry entry = m_entries->At(i);
        if (m_changedOnly && entry.row->status == COMPARE_SAME) continue;
        const char* name = m_filter.words.empty() ? "" : CompareEntryName(m_names, entry, &scratch);
        if (RowFilterMatches(m_filter, name, entry.row->type)) m_shown.push_back(i);
    }
    SetItemCount(static_cast<long>(m_shown.size()));
    Refresh();
}

// A click on the current sort column flips its direction; another column starts with the direction
// it last had. The first click on Size thus sorts descending and the second ascending, while the
// first on Name flips it to descending.
void CompareListCtrl::SortByColumn(int column) {
    if (column < 0 || column >= kColumnCount || kColumns[column].key == kNoKey) return;
    if (column == m_sortColumn) {
        m_descending[column] = m_descending[column] == 0 ? 1 : 0;
    } else {
        SetSortArrow(this, m_sortColumn, SORT_IMAGE_NONE);
        m_sortColumn = column;
    }
    SetSortArrow(this, column, m_descending[column] != 0 ? SORT_IMAGE_DOWN : SORT_IMAGE_UP);
    SortCompareRows(&m_rows, m_descending[column] != 0 ? ORDER_DESCENDING : ORDER_ASCENDING, kColumns[column].key);
    // The entries were built from the old row order, so they are replaced before ShowRows reads
    // them.
    m_entries.emplace(m_rows);
    ShowRows();
}

void CompareListCtrl::OnColumnClick(wxListEvent& event) { SortByColumn(event.GetColumn()); }

// An item outside the shown range gives an entry with a null row, which OnGetItemText and
// OnGetItemAttr test before use.
CompareEntry CompareListCtrl::EntryAt(long item) const {
    if (item < 0 || static_cast<size_t>(item) >= m_shown.size()) return CompareEntry{nullptr, 0};
    return m_entries->At(m_shown[static_cast<size_t>(item)]);
}

// Returns a string of its own, filled through scratch, so the caller need not keep any buffer
// alive.
std::string CompareListCtrl::NameOf(CompareEntry entry) const {
    std::string scratch;
    CompareEntryName(m_names, entry, &scratch);
    return scratch;
}

wxString CompareListCtrl::OnGetItemText(long item, long column) const {
    const CompareEntry entry = EntryAt(item);
    const CompareRow* r = entry.row;
    if (r == nullptr) return wxString();
    // A side that does not hold the entry has no counts: an added row's old
    // ratio and a removed row's new counts are blank, not zero.
    const bool newColumn = column == 4 || column == 6 || column == 8 || column == 10 || column == 12;
    // The change columns stay filled on both kinds of row, and a removed row keeps its old ratio.
    if ((newColumn && r->status == COMPARE_REMOVED) || (column == 13 && r->status == COMPARE_ADDED)) {
        return wxString();
    }
    switch (column) {
    // Numbers the items as shown, from 1, so a row's number changes with the sort and the filter.
    case 0: return CountCell(static_cast<uint64_t>(item) + 1);
    case 1: return wxString::FromUTF8(CompareStatusText(r->status));
    case 2: return r->type == NODE_DIR ? wxS("DIR") : wxS("FILE");
    case 3: return PathToDisplay(NameOf(entry).c_str());
    case 4: return CountCell(r->size);
    case 5: return wxString::FromUTF8(SignedText(r->sizeDelta));
    case 6: return CountCell(r->loc);
    case 7: return wxString::FromUTF8(SignedText(r->locDelta));
    case 8: return CountCell(r->lloc);
    case 9: return wxString::FromUTF8(SignedText(r->llocDelta));
    case 10: return CountCell(r->comml);
    case 11: return wxString::FromUTF8(SignedText(r->commlDelta));
    case 12: return RatioCell(r->ratio);
    case 13: return RatioCell(r->ratioOld);
    default: return wxString();
    }
}

// The image list holds the header's sort arrows; -1 keeps images out of the cells.
int CompareListCtrl::OnGetItemColumnImage(long, long) const { return -1; }

// The pointer leads into m_attrs, which the list control keeps, so the attributes must live as
// long as the control; null leaves the default look.
wxListItemAttr* CompareListCtrl::OnGetItemAttr(long item) const {
    const CompareRow* r = EntryAt(item).row;
    if (r == nullptr) return nullptr;
    int colour = r->status == COMPARE_ADDED ? 0 : r->status == COMPARE_REMOVED ? 1 : 2;
    return &m_attrs[r->type == NODE_DIR ? 1 : 0][colour];
}
