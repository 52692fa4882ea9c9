/*
 * Builds list columns and the arrow images their headers show, and works out column widths from
 * measured text or from the room the other columns leave.
 */
#include "gui/common/list_header.h"

#include <algorithm>

#include <wx/icon.h>
#include <wx/settings.h>

namespace {

const char* const sort_up_xpm[] = {
    " 7 4 2 1",
    ". c None",
    "* c #000000",
    "...*...",
    "..***..",
    ".*****.",
    "*******",
};

const char* const sort_down_xpm[] = {
    " 7 4 2 1",
    ". c None",
    "* c #000000",
    "*******",
    ".*****.",
    "..***..",
    "...*...",
};

}  // namespace

wxImageList* MakeSortArrows() {
    auto* arrows = new wxImageList(7, 4, true, 2);
    // The order of the two Adds gives the indexes SORT_IMAGE_UP (0) and SORT_IMAGE_DOWN (1), by
    // which a header picks its arrow.
    arrows->Add(wxIcon(sort_up_xpm));
    arrows->Add(wxIcon(sort_down_xpm));
    return arrows;
}

void AddListColumn(wxListCtrl* list, const wxString& title, int format, int width) {
    wxListItem item;
    item.SetText(title);
    item.SetAlign(static_cast<wxListColumnFormat>(format));
    item.SetWidth(width);
    item.SetImage(SORT_IMAGE_NONE);
    list->InsertColumn(list->GetColumnCount(), item);
}

void SetSortArrow(wxListCtrl* list, int column, int image) {
    wxListItem item;
    // With only the image in the mask, the column keeps its title, width and alignment.
    item.SetMask(wxLIST_MASK_IMAGE);
    item.SetImage(image);
    list->SetColumn(column, item);
}

int FittedColumnWidth(const wxListCtrl* list, const wxString& title, const wxString& widest, const wxFont* font,
                      int first) {
    int titleWidth = 0, cellWidth = 0;
    list->GetTextExtent(title, &titleWidth, nullptr);
    list->GetTextExtent(widest, &cellWidth, nullptr, nullptr, nullptr, font);
    // A title 60 wide needs 60 + 28 = 88 and a cell 80 wide needs 80 + 16 = 96, so with a `first`
    // of 50 the column gets 96.
    return std::max({first, titleWidth + kHeaderMargin, cellWidth + kCellMargin});
}

int OtherColumnsWidth(const wxListCtrl* list, int column) {
    int width = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        if (c != column) width += list->GetColumnWidth(c);
    }
    return width;
}

void FitColumnToRoom(wxListCtrl* list, int column, int smallest) {
    // With 600 pixels of client width, 350 in the other columns and a 14 pixel scroll bar, 600 -
    // 350 - 14 - 4 leaves 232. The room turns negative when the other columns overfill the list,
    // and `smallest` then decides.
    int room = list->GetClientSize().x - OtherColumnsWidth(list, column) -
               wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) - 4;
    int width = std::max(smallest, room);
    if (list->GetColumnWidth(column) != width) list->SetColumnWidth(column, width);
}
