/*
 * Columns start without a sort arrow; one is set or cleared later, column by column, with pictures
 * from the image list built here.
 */
#include "display/list_header.h"

#include <wx/icon.h>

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
    // The order of adding fixes the image numbers: up is 0, down is 1.
    arrows->Add(wxIcon(sort_up_xpm));
    arrows->Add(wxIcon(sort_down_xpm));
    return arrows;
}

void AddListColumn(wxListCtrl* list, const wchar_t* title, int format, int width) {
    wxListItem item;
    item.SetText(title);
    item.SetAlign(static_cast<wxListColumnFormat>(format));
    item.SetWidth(width);
    item.SetImage(SORT_IMAGE_NONE);
    list->InsertColumn(list->GetColumnCount(), item);
}

void SetSortArrow(wxListCtrl* list, int column, int image) {
    wxListItem item;
    // With only the image in the mask, title, width and alignment stay; so does an arrow on
    // another column.
    item.SetMask(wxLIST_MASK_IMAGE);
    item.SetImage(image);
    list->SetColumn(column, item);
}
