// Help > Quorvel Help: the user guide, a page installed with the program,
// opened in the desktop's browser.
#include "gui/app/bitmap_files.h"
#include "gui/app/build_settings.h"
#include "gui/app/quorvel_frame.h"
#include "gui/common/file_opener.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"

namespace {

const wchar_t kGuideFile[] = L"user-guide.html";

}  // namespace

wxString QuorvelFrame::UserGuidePath() { return FindInstalledFile(kGuideFile); }

void QuorvelFrame::OnHelp(wxCommandEvent&) {
    const wxString guide = UserGuidePath();
    if (guide.empty()) {
        ShowProblem(this, wxS("Quorvel Help"),
                    wxString(wxS("The user guide is not installed: ")) + kGuideFile +
                        wxS(" is neither beside the program nor in ") + wxString::FromUTF8(QUORVEL_DATA_DIR) + wxS("."));
        return;
    }
    OpenInDesktop(this, TextToPath(guide).c_str());
}
