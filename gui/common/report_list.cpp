/*
 * Shows the rows of a source in a virtual list, which stores no cells and asks for the text and
 * look of each item as it paints. Two mappings carry the work: m_columns leads from list columns
 * to layout columns, and m_shown, while a filter narrows the list, from items to source rows.
 * Sorting happens in the source, so ShowRows must follow it to take the mapping and the count
 * anew. Widths are fitted after the columns and rows are known, the room column last.
 */
#include "gui/common/report_list.h"

#include <algorithm>
#include <cstdlib>

#include <wx/settings.h>

#include "gui/common/cell_text.h"
#include "gui/common/list_colours.h"
#include "gui/common/list_header.h"
#include "gui/common/path_text.h"

namespace {

const int kDefaultWidth = 50;

}  // namespace

// Members are initialised in the order they are declared, so m_sortColumn reads m_look after the
// parameter was moved into it.
ReportList::ReportList(wxWindow* parent, wxWindowID id, const wxSize& size, std::unique_ptr<RowSource> source,
                       ReportListLook look, const wxString& name)
    : wxListCtrl(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator, name),
      m_source(std::move(source)), m_look(std::move(look)), m_sortColumn(m_look.firstSort), m_arrows(MakeSortArrows()) {
    const std::vector<ReportColumn>& columns = m_source->Layout().columns;
    // Gives each layout column an entry, so later lookups by layout column stay in range; 0 stands
    // for the default width.
    m_look.firstWidths.resize(columns.size(), 0);
    for (size_t c = 0; c < columns.size(); ++c) m_descending.push_back(m_source->FirstDescending(c) ? 1 : 0);
    // The rows arrive sorted ascending by this column, whatever direction it would first sort in,
    // so the first click on it turns it to descending.
    m_descending[m_sortColumn] = 0;
    SetImageList(m_arrows, wxIMAGE_LIST_SMALL);

    wxFont font = GetFont();
    if (m_look.tenPoints) {
        font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        font.SetPointSize(10);
    }
    wxFont bold = font;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    // The system's colours, so a dark theme shows light text on dark rows;
    // added and removed rows keep a green and a red that read on either.
    const ListColours colours = ListColoursFor(this);
    for (int folder = 0; folder < 2; ++folder) {
        const wxFont& f = folder != 0 ? bold : font;
        m_attrs[folder][ROW_PLAIN] = wxListItemAttr(colours.text, colours.background, f);
        m_attrs[folder][ROW_ADDED] = wxListItemAttr(colours.added, colours.background, f);
        m_attrs[folder][ROW_REMOVED] = wxListItemAttr(colours.removed, colours.background, f);
    }
    Bind(wxEVT_LIST_COL_CLICK, &ReportList::OnColumnClick, this, GetId());
    Bind(wxEVT_SIZE, &ReportList::OnSized, this);
    // The header is an inner window of a type wx does not export; its
    // tooltip says what the column under the pointer counts.
    for (wxWindow* inner : GetChildren()) {
        if (static_cast<void*>(inner) != static_cast<void*>(m_headerWin)) {
            // Key events reach the inner window that has the focus and do not travel up to the
            // list, so the handler is bound there.
            inner->Bind(wxEVT_KEY_DOWN, &ReportList::OnRowsKey, this);
            continue;
        }
        m_header = inner;
        inner->Bind(wxEVT_MOTION, &ReportList::OnHeaderMotion, this);
    }
    // Fitting walks m_columns and measures the source's cells, so the columns must be in place
    // first.
    ShowColumns(m_look.firstSort);
    ShowRows();
    FitColumns();
}

ReportList::~ReportList() {
    // SetImageList leaves the image list to us.
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete m_arrows;
}

// Keeps the leading columns that old and new lists share and rebuilds the rest. Going from 0, 1,
// 2, 5 to 0, 1, 3, 5 keeps two, deletes list columns 3 and 2, and appends layout columns 3 and 5.
void ReportList::ShowColumns(size_t fallback) {
    const std::vector<size_t> wanted = m_source->ListColumns();
    if (wanted == m_columns) return;
    size_t kept = 0;
    while (kept < m_columns.size() && kept < wanted.size() && m_columns[kept] == wanted[kept]) ++kept;
    // Deleting from the last one back leaves the positions of those still to be deleted unchanged.
    for (size_t c = m_columns.size(); c-- > kept;) DeleteColumn(static_cast<int>(c));
    const std::vector<ReportColumn>& columns = m_source->Layout().columns;
    for (size_t c = kept; c < wanted.size(); ++c) {
        const ReportColumn& column = columns[wanted[c]];
        const int width = m_look.firstWidths[wanted[c]] > 0 ? m_look.firstWidths[wanted[c]] : kDefaultWidth;
        AddListColumn(this, wxString::FromUTF8(column.tableTitle),
                      column.right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, width);
    }
    m_columns = wanted;
    // Looks in the new m_columns, so it must come after the assignment. Only the choice of sort
    // changes here; RefreshList sorts the rows by it.
    if (ListColumnOf(m_sortColumn) < 0) {
        m_sortColumn = fallback;
        m_descending[fallback] = 0;
    }
    ShowSortArrow(m_descending[m_sortColumn] != 0 ? SORT_IMAGE_DOWN : SORT_IMAGE_UP);
}

int ReportList::ListColumnOf(size_t column) const {
    auto at = std::find(m_columns.begin(), m_columns.end(), column);
    return at == m_columns.end() ? -1 : static_cast<int>(at - m_columns.begin());
}

size_t ReportList::LayoutColumn(int column) const {
    return column >= 0 && static_cast<size_t>(column) < m_columns.size() ? m_columns[static_cast<size_t>(column)]
                                                                         : SIZE_MAX;
}

void ReportList::ShowSortArrow(int image) {
    const int column = ListColumnOf(m_sortColumn);
    if (column >= 0) SetSortArrow(this, column, image);
}

void ReportList::RefreshList() {
    // The sort goes first because m_shown holds positions in the source's order, which sorting
    // changes.
    m_source->Sort(m_sortColumn, m_descending[m_sortColumn] != 0);
    ShowRows();
    FitColumns();
}

void ReportList::SetFilter(const RowFilter& filter) {
    m_filter = filter;
    // Item -1 means every item. Selection belongs to item positions, which may show other rows
    // once the filter changes.
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    ShowRows();
}

void ReportList::ShowRows() {
    m_narrowed = m_source->ShownRows(m_filter, &m_shown);
    // The count is all a virtual list holds. Refresh then makes it ask for the visible texts
    // again, even when the count stayed the same.
    SetItemCount(static_cast<long>(m_narrowed ? m_shown.size() : m_source->RowCount()));
    Refresh();
}

void ReportList::OnRowsKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Ctrl+3 gives '3' - '1' = 2, the third list column. Other keys, and digits past the last
    // column, go on to the list's own handling.
    if (event.GetModifiers() != wxMOD_CONTROL || key < '1' || key > '9' || key - '1' >= GetColumnCount()) {
        event.Skip();
        return;
    }
    SortByColumn(key - '1');
}

void ReportList::SortByColumn(int column) {
    const size_t c = LayoutColumn(column);
    if (c == SIZE_MAX || !m_source->Sorts(c)) return;
    if (c == m_sortColumn) {
        m_descending[c] = m_descending[c] == 0 ? 1 : 0;
    } else {
        // The old arrow must go while m_sortColumn still names its column, since ShowSortArrow
        // draws on that one.
        ShowSortArrow(SORT_IMAGE_NONE);
        m_sortColumn = c;
    }
    ShowSortArrow(m_descending[c] != 0 ? SORT_IMAGE_DOWN : SORT_IMAGE_UP);
    m_source->Sort(c, m_descending[c] != 0);
    ShowRows();
}

void ReportList::OnColumnClick(wxListEvent& event) { SortByColumn(event.GetColumn()); }

// With m_shown 2, 5, 9, item 1 is row 5 and item 3 gives SIZE_MAX; without narrowing, item and row
// are the same number. The range check covers an item that the list asks for beyond the rows there
// are.
size_t ReportList::SourceRow(long item) const {
    if (item < 0) return SIZE_MAX;
    const size_t at = static_cast<size_t>(item);
    if (m_narrowed) return at < m_shown.size() ? m_shown[at] : SIZE_MAX;
    return at < m_source->RowCount() ? at : SIZE_MAX;
}

// The rows shown keep the source's order, so a row is found by halves.
long ReportList::ItemOf(size_t row) const {
    if (!m_narrowed) return row < m_source->RowCount() ? static_cast<long>(row) : -1;
    // With m_shown 2, 5, 9, row 5 is found at item 1; row 6 lands on 9, which differs, so it gives
    // -1.
    auto at = std::lower_bound(m_shown.begin(), m_shown.end(), row);
    return at != m_shown.end() && *at == row ? static_cast<long>(at - m_shown.begin()) : -1;
}

std::vector<uint32_t> ReportList::ShownRows() const {
    if (m_narrowed) return m_shown;
    std::vector<uint32_t> rows(m_source->RowCount());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint32_t>(i);
    return rows;
}

void ReportList::SelectAll() {
    for (long row = 0; row < GetItemCount(); ++row) SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

const wxFont& ReportList::RowFont(size_t row) const {
    return m_attrs[row != SIZE_MAX && m_source->RowType(row) == NODE_DIR ? 1 : 0][ROW_PLAIN].GetFont();
}

void ReportList::FitColumns() {
    const std::vector<ReportColumn>& columns = m_source->Layout().columns;
    const wxFont bold = m_attrs[1][ROW_PLAIN].GetFont();
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const size_t layout = m_columns[c];
        // Its width depends on all the others, so it is left to FitRoomColumn at the end.
        if (static_cast<int>(layout) == m_look.roomColumn) continue;
        const int first = m_look.firstWidths[layout] > 0 ? m_look.firstWidths[layout] : kDefaultWidth;
        const std::string widest = m_source->WidestCell(layout);
        int width = 0;
        if (columns[layout].cell == CELL_NAME) {
            int w = 0, h = 0;
            GetTextExtent(PathToDisplay(widest.c_str()), &w, &h, nullptr, nullptr, &bold);
            // Keeps the width between `first` and widestName. With 120 and 400, a name needing 500
            // gets 400 and one needing 90 gets 120; with widestName 0 the column stays at 120.
            width = std::max(first, std::min(w + kCellMargin, std::max(first, m_look.widestName)));
        } else {
            width = FittedColumnWidth(this, wxString::FromUTF8(columns[layout].tableTitle), wxString::FromUTF8(widest),
                                      &bold, first);
        }
        if (GetColumnWidth(static_cast<int>(c)) != width) SetColumnWidth(static_cast<int>(c), width);
    }
    FitRoomColumn();
}

void ReportList::FitRoomColumn() {
    const int column = m_look.roomColumn < 0 ? -1 : ListColumnOf(static_cast<size_t>(m_look.roomColumn));
    if (column >= 0) FitColumnToRoom(this, column, m_look.roomLeast);
}

int ReportList::ColumnAt(int x) const {
    int unscrolled = x;
    // The pointer's x counts from the visible edge, the columns' widths from the start of the
    // first column. With widths 50 and 80, an unscrolled 50 is already column 1, and 130 is past
    // the last.
    CalcUnscrolledPosition(x, 0, &unscrolled, nullptr);
    for (int c = 0, left = 0; c < GetColumnCount(); ++c) {
        left += GetColumnWidth(c);
        if (unscrolled < left) return c;
    }
    return -1;
}

void ReportList::OnHeaderMotion(wxMouseEvent& event) {
    event.Skip();
    // Past the last column, -1 becomes SIZE_MAX, which fails the size test and leaves the tip
    // empty.
    const size_t column = LayoutColumn(ColumnAt(event.GetX()));
    const wxString tip = column < m_look.tips.size() ? m_look.tips[column] : wxString();
    // Motion events come in a stream, so the tooltip is set only when its text changes.
    if (m_header->GetToolTipText() != tip) m_header->SetToolTip(tip);
}

void ReportList::OnSized(wxSizeEvent& event) {
    event.Skip();
    FitRoomColumn();
}

// The longest name in bytes stands for the widest: measuring every name of
// a large list would cost more than the window's opening.
int ReportList::WantedWidth() const {
    const int column = m_look.roomColumn < 0 ? -1 : ListColumnOf(static_cast<size_t>(m_look.roomColumn));
    int width = 0;
    if (column >= 0) {
        width = OtherColumnsWidth(this, column) + m_look.roomStart;
        if (m_look.widestName > 0) {
            const wxFont bold = m_attrs[1][ROW_PLAIN].GetFont();
            int w = 0, h = 0;
            const std::string widest = m_source->WidestCell(static_cast<size_t>(m_look.roomColumn));
            GetTextExtent(PathToDisplay(widest.c_str()), &w, &h, nullptr, nullptr, &bold);
            // Adds only what the name needs beyond roomStart. With roomStart 200 and widestName
            // 400, a name needing 350 adds 150, one needing 150 adds nothing.
            width += std::max(0, std::min(w + kCellMargin, m_look.widestName) - m_look.roomStart);
        }
    } else {
        for (int c = 0; c < GetColumnCount(); ++c) width += GetColumnWidth(c);
    }
    return width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 4;
}

namespace {

// `name` as it fits `width` pixels in `font` on `list`: whole when it fits,
// else cut in its middle, keeping its first folders and as much of its end
// as fits ("/srv/src/…/kernel/trace/trace_events.c"), so that rows of long
// paths still read apart; at the least "…" and the end of the name.
wxString CutInTheMiddle(const wxWindow& list, const wxString& name, int width, const wxFont& font) {
    auto fits = [&](const wxString& text) {
        int w = 0, h = 0;
        list.GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        return w + kCellMargin <= width;
    };
    if (fits(name)) return name;
    const wxString ellipsis = wxString::FromUTF8("\xe2\x80\xa6");
    // The head: up to the third '/', so "/srv/src/" of "/srv/src/linux/...".
    size_t headEnd = 0;
    // Stops just past the third slash. A name with no further slash offers no tail below and is
    // cut from its start instead.
    for (int slashes = 0; headEnd < name.length() && slashes < 3; ++headEnd) slashes += name[headEnd] == '/';
    // "/srv/src/linux/kernel/a.c" is tried as "/srv/src/…/kernel/a.c", then "/srv/src/…/a.c". The
    // second pass tries the same tails without the head, which is given up only when no tail fits
    // after it.
    for (const wxString& head : {name.Left(headEnd), wxString()}) {
        // The longest tail that starts a segment and fits after the head.
        for (size_t at = headEnd; at < name.length(); ++at) {
            if (name[at] != '/') continue;
            const wxString cut = head + ellipsis + name.Mid(at);
            if (fits(cut)) return cut;
        }
    }
    // Not even the last segment fits: its end, as much as fits.
    for (size_t at = 0; at < name.length(); ++at) {
        const wxString end = ellipsis + name.Mid(at);
        if (fits(end)) return end;
    }
    return ellipsis;
}

}  // namespace

wxString ReportList::FullItemText(long item, int column) const {
    const size_t row = SourceRow(item);
    const size_t c = LayoutColumn(column);
    // OnGetItemText cuts only names, so other cells can take the list's own text.
    if (row == SIZE_MAX || c == SIZE_MAX || m_source->Layout().columns[c].cell != CELL_NAME) {
        return GetItemText(item, column);
    }
    std::string text;
    m_source->Cell(row, c, &text);
    return PathToDisplay(text.c_str());
}

wxString ReportList::OnGetItemText(long item, long column) const {
    const size_t row = SourceRow(item);
    const size_t c = LayoutColumn(static_cast<int>(column));
    if (row == SIZE_MAX || c == SIZE_MAX) return wxString();
    const ReportColumn& kind = m_source->Layout().columns[c];
    // Numbers the item, not the source row, so the rows shown count from 1 under any sort or
    // filter.
    if (kind.cell == CELL_INDEX) return CountCell(static_cast<uint64_t>(item) + 1);
    std::string text;
    m_source->Cell(row, c, &text);
    if (kind.cell == CELL_NAME) {
        return CutInTheMiddle(*this, PathToDisplay(text.c_str()), GetColumnWidth(static_cast<int>(column)), RowFont(row));
    }
    // An empty change stays empty; strtoll would turn it into 0.
    if (kind.cell == CELL_DELTA && !text.empty()) {
        return wxString::FromUTF8(SignedText(strtoll(text.c_str(), nullptr, 10)));
    }
    return wxString::FromUTF8(text);
}

// The image list serves the header's arrows; -1 keeps images out of the rows.
int ReportList::OnGetItemColumnImage(long, long) const { return -1; }

wxListItemAttr* ReportList::OnGetItemAttr(long item) const {
    const size_t row = SourceRow(item);
    if (row == SIZE_MAX) return &m_attrs[0][ROW_PLAIN];
    const uint8_t mark = m_source->RowMark(row);
    // The list receives a pointer, so it must lead to a member that outlives the call. A mark
    // above ROW_REMOVED is drawn plain, which keeps the index inside the array.
    return &m_attrs[m_source->RowType(row) == NODE_DIR ? 1 : 0][mark <= ROW_REMOVED ? mark : uint8_t{ROW_PLAIN}];
}
