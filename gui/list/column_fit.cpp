// Column widths that show every number whole, a Name column that takes the
// room left, and tooltips for names too long for it.
#include <algorithm>

#include <wx/settings.h>
#include <wx/tooltip.h>

#include "gui/common/cell_text.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"

namespace {

const int kNameColumn = 1;
const int kSmallestName = 460;   // the Name column's width in a window opened at its smallest
const int kNarrowestName = 120;  // the Name column's least width: below it the columns after it
                                 // give way, above it they are never cut off

}  // namespace

int StatListCtrl::TextWidth(const wxString& text, const wxFont* font) const {
    int width = 0, height = 0;
    GetTextExtent(text, &width, &height, nullptr, nullptr, font);
    return width;
}

// Each column but Name is as wide as its title with the sort arrow, its
// widest cell in the bold font of folder rows, and its first width; the
// widest number is the one with the most digits, so the largest value of a
// column is measured.
void StatListCtrl::FitColumns() {
    uint64_t largest[4] = {0, 0, 0, 0};
    float ratio = 0.0f;
    uint32_t count = m_tree == nullptr ? 0 : TreeCount(m_tree);
    for (uint32_t i = 0; i < count; ++i) {
        const FileStats* s = TreeStatsAt(m_tree, i);
        if (s == nullptr) continue;
        const uint64_t values[4] = {s->size, s->loc, s->lloc, s->comml};
        for (int k = 0; k < 4; ++k) largest[k] = std::max(largest[k], values[k]);
        ratio = std::max(ratio, s->ratio);
    }
    // The function totals: the highest of each over every path (a folder's
    // count is at least its files', and no mean is above the highest).
    FunctionTotals most;
    for (const auto& path : m_functionTotals) {
        most.functions = std::max(most.functions, path.second.functions);
        most.ccnMax = std::max(most.ccnMax, path.second.ccnMax);
    }
    FunctionTotals widestMean;
    widestMean.functions = 1;
    widestMean.ccnSum = most.ccnMax;
    const wxString widest[10] = {
        CountCell(count),      wxString(),           CountCell(largest[0]), CountCell(largest[1]),
        CountCell(largest[2]), CountCell(largest[3]), RatioCell(ratio),    CountCell(most.functions),
        CountCell(most.ccnMax), wxString::FromUTF8(CcnMeanText(widestMean)),
    };
    for (int c = 0; c < GetColumnCount() && c < 10; ++c) {
        if (c == kNameColumn) continue;
        int width = FittedColumnWidth(this, ColumnTitle(c), widest[c], m_font, ColumnFirstWidth(c));
        if (GetColumnWidth(c) != width) SetColumnWidth(c, width);
    }
    FitNameColumn();
}

void StatListCtrl::FitNameColumn() { FitColumnToRoom(this, kNameColumn, kNarrowestName); }

int StatListCtrl::StartingWidth() const {
    return OtherColumnsWidth(this, kNameColumn) + kSmallestName + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) +
           4;
}

void StatListCtrl::OnSized(wxSizeEvent& event) {
    event.Skip();
    FitNameColumn();
}

wxString StatListCtrl::NameToolTip(long row) const {
    if (row < 0 || m_tree == nullptr) return wxString();
    const FileStats* s = TreeStatsAt(m_tree, EntryAt(row));
    if (s == nullptr) return wxString();
    std::string scratch;
    wxString name = PathToDisplay(TreePathAt(m_tree, EntryAt(row), &scratch));
    bool folder = TreeTypeAt(m_tree, EntryAt(row)) == NODE_DIR;
    const wxFont& font = folder ? m_dirAttr->GetFont() : m_fileAttr->GetFont();
    return TextWidth(name, &font) + kCellMargin > GetColumnWidth(kNameColumn) ? name : wxString();
}

// The row under the pointer, found among the rows in view.
long StatListCtrl::RowAt(const wxPoint& screen) const {
    wxPoint at = ScreenToClient(screen);
    long top = GetTopItem();
    long last = std::min<long>(GetItemCount(), top + GetCountPerPage() + 1);
    for (long row = std::max(0L, top); row < last; ++row) {
        wxRect rect;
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
    if (tip.empty()) {
        if (window->GetToolTip() != nullptr) window->UnsetToolTip();
    } else if (window->GetToolTipText() != tip) {
        window->SetToolTip(tip);
    }
}
