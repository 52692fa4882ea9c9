// The header of a report list: its columns, their widths, and the arrow
// that marks the sort column and its order.
#ifndef QUORVEL_GUI_COMMON_LIST_HEADER_H
#define QUORVEL_GUI_COMMON_LIST_HEADER_H

#include <wx/imaglist.h>

#include <wx/listctrl.h>

// Header images.
enum { SORT_IMAGE_NONE = -1, SORT_IMAGE_UP = 0, SORT_IMAGE_DOWN = 1 };

// The two 7 x 4 arrows, SORT_IMAGE_UP and SORT_IMAGE_DOWN; the caller owns
// the list (wxListCtrl::SetImageList does not take it).
wxImageList* MakeSortArrows();

// Appends a column with its title, alignment (wxLIST_FORMAT_*) and width,
// without an image.
void AddListColumn(wxListCtrl* list, const wxString& title, int format, int width);

// Room around a cell's text, and around a header's title and sort arrow.
const int kCellMargin = 16;
const int kHeaderMargin = 28;

// The width at which `title` with the sort arrow, and `widest` in `font`
// (the list's own font when null), show whole; at least `first`.
int FittedColumnWidth(const wxListCtrl* list, const wxString& title, const wxString& widest, const wxFont* font,
                      int first);

// The widths of every column but `column`, together.
int OtherColumnsWidth(const wxListCtrl* list, int column);

// Gives `column` the room the other columns leave in the list's window
// (beside the vertical scroll bar), at least `smallest` pixels.
void FitColumnToRoom(wxListCtrl* list, int column, int smallest);

// Puts SORT_IMAGE_UP, SORT_IMAGE_DOWN or SORT_IMAGE_NONE into the header of
// `column`.
void SetSortArrow(wxListCtrl* list, int column, int image);

#endif
