// Help > About, with the application's icon.
#include <wx/aboutdlg.h>
#include <wx/log.h>

#include "gui/app/bitmap_files.h"
#include "gui/app/build_settings.h"
#include "gui/app/quorvel_frame.h"
#include "quorvel_version.h"

// The icon is optional: when no image is found or it fails to load, only SetIcon is skipped and
// the box still opens with its texts.
void QuorvelFrame::OnAbout(wxCommandEvent&) {
    wxAboutDialogInfo info;
    info.SetName(wxS("Quorvel"));
    info.SetCopyright(wxString::FromUTF8(QUORVEL_COPYRIGHT));
    info.SetVersion(wxString::FromUTF8(QUORVEL_VERSION));
    info.SetDescription(wxS("Source code statistics counter."));
    info.SetWebSite(wxString::FromUTF8(QUORVEL_WEBSITE), wxString::FromUTF8(QUORVEL_WEBSITE));
    wxString file = FindBitmapFile(wxS("bitmaps/quorvel_64.png"));
    if (!file.empty()) {
        // Holds back wx's log messages until this block ends, so a damaged image raises no error.
        wxLogNull quiet;
        wxIcon icon;
        if (icon.LoadFile(file, wxBITMAP_TYPE_PNG)) info.SetIcon(icon);
    }
    wxAboutBox(info, this);
}
