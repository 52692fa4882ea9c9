/*
 * Turns relative names into paths of existing files and loads PNG images from them. Both loaders
 * search through FindBitmapFile, which falls back to FindInstalledFile, and a failure comes back
 * as an empty or invalid value.
 */
#include "gui/app/bitmap_files.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include "gui/app/build_settings.h"

wxString FindBitmapFile(const wxString& relative) {
    if (wxFileName::FileExists(relative)) return relative;
    return FindInstalledFile(relative);
}

wxString FindInstalledFile(const wxString& relative) {
    wxFileName beside(wxStandardPaths::Get().GetExecutablePath());
    // The order decides: the first file that exists wins, so a copy beside the executable hides an
    // installed one.
    wxString candidates[] = {
        beside.GetPath() + wxS("/") + relative,
        beside.GetPath() + wxS("/../share/quorvel/") + relative,
        wxString::FromUTF8(QUORVEL_DATA_DIR) + wxS("/") + relative,
    };
    for (const wxString& file : candidates) {
        if (wxFileName::FileExists(file)) return file;
    }
    return wxString();
}

wxBitmap LoadBitmapFile(const wxString& relative) {
    // On GTK a logged error turns into a modal box at the next idle time;
    // a missing image only leaves its tool out.
    wxLogNull quiet;
    wxBitmap bitmap;
    wxString file = FindBitmapFile(relative);
    if (!file.empty()) bitmap.LoadFile(file, wxBITMAP_TYPE_PNG);
    return bitmap;
}

wxBitmapBundle LoadBitmapBundle(const wxString& relative) {
    wxBitmap normal = LoadBitmapFile(relative);
    if (!normal.IsOk()) return wxBitmapBundle();
    wxString twice = relative;
    if (twice.EndsWith(wxS(".png"))) twice = twice.Left(twice.length() - 4) + wxS("@2x.png");
    // Looked up separately, so the two sizes may come from different folders.
    wxBitmap large = LoadBitmapFile(twice);
    return large.IsOk() ? wxBitmapBundle::FromBitmaps(normal, large) : wxBitmapBundle(normal);
}
