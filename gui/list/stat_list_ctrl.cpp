/*
 * Sets the report list up for a project's rows and adds keys, name tooltips and optional function
 * columns to it. A row number counts places on screen, and EntryAt turns it into an entry of the
 * tree's flat list, which is what m_rows is asked about. Pointer moves go from OnRowsMotion
 * through RowAt to NameToolTip, whose text becomes the inner window's tooltip.
 */
#include "gui/list/stat_list_ctrl.h"

#include <algorithm>

#include "gui/common/list_header.h"
#include "gui/common/path_text.h"

namespace {

ReportListLook ProjectListLook() {
    ReportListLook look;
    // Widths and tips go by column position, so both need the same twelve places in the same
    // order; the eighth is 0 wide with an empty tip.
    look.firstWidths = {50, 460, 70, 70, 70, 70, 110, 0, 80, 80, 80, 80};
    // What the header's tooltip says each column counts.
    look.tips = {
        L"The row's place in the list as shown",
        L"The full path of the file or folder; a folder's counts are its files' totals",
        L"Size in bytes",
        L"LOC: lines",
        L"LLOC: lines with a letter outside comments",
        L"CommL: lines with a comment holding a letter",
        L"Comment Ratio = CommL / LLOC",
        L"",
        L"Functions: the functions of the file, or of the folder's files",
        L"CCN Max: the highest cyclomatic complexity of those functions",
        L"CCN Mean: their mean cyclomatic complexity",
        L"CogC Max: the highest cognitive complexity of those functions (nested decisions weigh more)",
    };
    look.firstSort = PROJECT_COLUMN_NAME;
    look.roomColumn = PROJECT_COLUMN_NAME;
    look.roomStart = 460;  // the Name column's width in a window opened at its smallest
    look.roomLeast = 120;  // below it the columns after Name give way, above it they are never cut off
    look.tenPoints = true;
    return look;
}

}  // namespace

// ReportList takes over the row source made here; m_rows is only a typed pointer to it and must
// not be deleted.
StatListCtrl::StatListCtrl(ProjectTree* tree, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
    : ReportList(parent, id, size, std::make_unique<ProjectRowSource>(tree), ProjectListLook(), wxS("FileList")),
      m_rows(static_cast<ProjectRowSource*>(Source())) {
    SetPosition(pos);
    Bind(wxEVT_LIST_KEY_DOWN, &StatListCtrl::OnListKeyDown, this, GetId());
    // The rows are drawn by an inner window, which gets the keys and the
    // pointer (the other one is the header).
    for (wxWindow* inner : GetChildren()) {
        // Key events do not travel up to the parent as command events do, so a binding on the list
        // itself would miss them.
        inner->Bind(wxEVT_KEY_DOWN, &StatListCtrl::OnRowsKeyDown, this);
        inner->Bind(wxEVT_CHAR, &StatListCtrl::OnRowsChar, this);
        // Over the header no row is found, and the empty name would clear the header's own
        // tooltip.
        if (inner != HeaderWindow()) inner->Bind(wxEVT_MOTION, &StatListCtrl::OnRowsMotion, this);
    }
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &StatListCtrl::OnItemActivated, this, GetId());
    SetInitialSize(size);
}

// UINT32_MAX stands for no entry, as SIZE_MAX does for SourceRow.
uint32_t StatListCtrl::EntryAt(long row) const {
    const size_t entry = SourceRow(row);
    return entry == SIZE_MAX ? UINT32_MAX : static_cast<uint32_t>(entry);
}

// The entries come in the order of the view, not of the flat list: selected rows 0 and 2 showing
// entries 9 and 4 give 9, 4.
std::vector<uint32_t> StatListCtrl::SelectedEntries() const {
    std::vector<uint32_t> entries;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        entries.push_back(EntryAt(row));
    }
    return entries;
}

// The source gets the totals before the columns that show them are put up.
void StatListCtrl::ShowFunctionColumns(FunctionTotalsByPath totals) {
    m_rows->ShowTotals(std::move(totals));
    ShowColumns(PROJECT_COLUMN_NAME);
    RefreshList();
}

void StatListCtrl::HideFunctionColumns() {
    // Without the columns there is nothing to rebuild or redraw.
    if (!m_rows->TotalsShown()) return;
    m_rows->HideTotals();
    ShowColumns(PROJECT_COLUMN_NAME);
    RefreshList();
}

wxString StatListCtrl::NameToolTip(long row) const {
    const size_t entry = SourceRow(row);
    if (entry == SIZE_MAX || m_rows->Tree() == nullptr) return wxString();
    std::string path;
    m_rows->Cell(entry, PROJECT_COLUMN_NAME, &path);
    if (path.empty()) return wxString();
    const wxString name = PathToDisplay(path.c_str());
    int width = 0, height = 0;
    // Measured in the row's own font, as a bold folder name is wider than the same name in a file
    // row.
    GetTextExtent(name, &width, &height, nullptr, nullptr, &RowFont(entry));
    return width + kCellMargin > GetColumnWidth(PROJECT_COLUMN_NAME) ? name : wxString();
}

// The row under the pointer, found among the rows in view.
long StatListCtrl::RowAt(const wxPoint& screen) const {
    // GetItemRect answers in the list's coordinates, while the pointer came from an inner window,
    // hence the way through the screen.
    wxPoint at = ScreenToClient(screen);
    long top = GetTopItem();
    // One row more than a full page, for a row cut off at the bottom: with top 10 and 20 per page,
    // rows 10 to 30 are tried.
    long last = std::min<long>(GetItemCount(), top + GetCountPerPage() + 1);
    for (long row = std::max(0L, top); row < last; ++row) {
        wxRect rect;
        // Only the height counts, so a pointer to the right of the last column still finds its
        // row.
        if (GetItemRect(row, rect) && at.y >= rect.y && at.y < rect.y + rect.height) return row;
    }
    return -1;
}

void StatListCtrl::OnRowsMotion(wxMouseEvent& event) {
    event.Skip();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr) return;
    long row = RowAt(window->ClientToScreen(event.GetPosition()));
    wxString tip = NameToolTip(row);
    // The tooltip is touched only when its text changes, so moving within one row leaves it as it
    // is.
    if (tip.empty()) {
        if (window->GetToolTip() != nullptr) window->UnsetToolTip();
    } else if (window->GetToolTipText() != tip) {
        window->SetToolTip(tip);
    }
}
