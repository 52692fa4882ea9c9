// Finding the files the program ships: its images and its user guide.
#ifndef QUORVEL_GUI_APP_BITMAP_FILES_H
#define QUORVEL_GUI_APP_BITMAP_FILES_H

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/string.h>

// The file for a relative name such as "bitmaps/new.png": looked up in the
// working directory first, then beside the executable, then in the
// installed data folder (share/quorvel). Empty when none exists.
wxString FindBitmapFile(const wxString& relative);

// The same lookup without the working directory (beside the executable,
// then share/quorvel): for a file the program hands to another program.
wxString FindInstalledFile(const wxString& relative);

// Loads a PNG found by FindBitmapFile. A file that cannot be loaded gives
// an invalid bitmap without any message box.
wxBitmap LoadBitmapFile(const wxString& relative);

// The image `relative` ("bitmaps/add.png") and, where there is one, its
// twice as large drawing beside it ("bitmaps/add@2x.png"), for screens of
// twice the pixel density; an empty bundle when the first cannot be loaded.
wxBitmapBundle LoadBitmapBundle(const wxString& relative);

#endif
