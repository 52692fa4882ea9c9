// Saving a picture of a window (the project map, a history chart): the SVG
// that quorvel-cli writes for a name ending in ".svg", else a PNG of what
// the window shows, either through the safe write of every output file.
#ifndef QUORVEL_GUI_COMMON_PICTURE_FILE_H
#define QUORVEL_GUI_COMMON_PICTURE_FILE_H

#include <cstdio>
#include <functional>

#include <wx/bitmap.h>
#include <wx/window.h>

// Writes `path` with `writeSvg` or as a PNG of `picture()`. False, after a
// message over `parent`, when it failed; a failed save leaves the previous
// file as it was.
bool SavePictureFile(wxWindow* parent, const wxString& path, const std::function<bool(FILE* out)>& writeSvg,
                     const std::function<wxBitmap()>& picture);

#endif
