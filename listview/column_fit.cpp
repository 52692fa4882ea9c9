// Column widths that show every number whole, a Name column that takes the
// room left, and tooltips for names too long for it.
#include <algorithm>
#include <cstdio>

#include <wx/settings.h>
#include <wx/tooltip.h>

#include "display/path_text.h"
#include "listview/stat_list_ctrl.h"

namespace {

// Room around a cell's text, and around a header's title and sort arrow.
const int kCellMargin = 16;
const int kHeaderMargin = 28;
const int kNameColumn = 1;
const int kSmallestName = 460;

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
    const wxString widest[7] = {
        wxString::Format(wxS("%lu"), static_cast<unsigned long>(count)), wxString(),
        wxString::Format(wxS("%llu"), static_cast<unsigned long long>(largest[0])),
        wxString::Format(wxS("%llu"), static_cast<unsigned long long>(largest[1])),
        wxString::Format(wxS("%llu"), static_cast<unsigned long long>(largest[2])),
        wxString::Format(wxS("%llu"), static_cast<unsigned long long>(largest[3])),
        wxString::Format(wxS("%.02f"), static_cast<double>(ratio)),
    };
    for (int c = 0; c < 7; ++c) {
        if (c == kNameColumn) continue;
        int width = std::max({ColumnFirstWidth(c), TextWidth(ColumnTitle(c), nullptr) + kHeaderMargin,
                              TextWidth(widest[c], m_font) + kCellMargin});
        if (GetColumnWidth(c) != width) SetColumnWidth(c, width);
    }
    FitNameColumn();
}

int StatListCtrl::NumberColumnsWidth() const {
    int width = 0;
    for (int c = 0; c < 7; ++c) {
        if (c != kNameColumn) width += GetColumnWidth(c);
    }
    return width;
}

void StatListCtrl::FitNameColumn() {
    int room = GetClientSize().x - NumberColumnsWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - 4;
    int width = std::max(kSmallestName, room);
    if (GetColumnWidth(kNameColumn) != width) SetColumnWidth(kNameColumn, width);
}

int StatListCtrl::StartingWidth() const {
    return NumberColumnsWidth() + kSmallestName + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 4;
}

void StatListCtrl::OnSized(wxSizeEvent& event) {
    event.Skip();
    FitNameColumn();
}

wxString StatListCtrl::NameToolTip(long row) const {
    if (row < 0 || m_tree == nullptr) return wxString();
    const FileStats* s = TreeStatsAt(m_tree, static_cast<uint32_t>(row));
    if (s == nullptr) return wxString();
    wxString name = PathToDisplay(s->path);
    bool folder = TreeTypeAt(m_tree, static_cast<uint32_t>(row)) == NODE_DIR;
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
