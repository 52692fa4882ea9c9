/*
 * Shows the chooser as a dialog and delivers the paths it yields. The constructor settles filters,
 * start folder and style; ShowModal packs them into a request, runs the chooser and works through
 * the outcome. Each path ends in Deliver, directly or by way of a folder walk, and goes to the
 * callback if one is set, else to the caller's array. A callback therefore has to be set before
 * ShowModal.
 */
#include "addfiles/ctr_file_dir.h"

#include <wx/utils.h>

#include "addfiles/clean_path.h"
#include "addfiles/ctr_dir_traverser_array.h"
#include "addfiles/file_chooser.h"
#include "addfiles/match_wild.h"
#include "addfiles/name_list.h"
#include "display/path_text.h"

CtrFileDir::CtrFileDir(wxWindow* parent, const wxString& message, uint8_t style, wxArrayString* results,
                       const wxArrayString* filters, const wxString* defaultDir, const wxString* defaultFile)
    : wxDialog(parent, wxNewId(), message, wxDefaultPosition, wxSize(460, 300),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxS("CtrFileDirAdd")),
      m_results(results), m_callback(nullptr), m_style(style), m_title(message), m_progressCount(0),
      m_progress(nullptr) {
    Centre(wxBOTH);
    if (m_results != nullptr) m_results->Clear();
    MergeWildcards(filters);
    m_defaultDir = defaultDir != nullptr ? *defaultDir : wxGetCwd();
    if (defaultFile != nullptr) m_defaultFile = *defaultFile;
    // The multiple bit is dropped here, before ShowModal copies m_style into the request, so the
    // chooser is not asked to save under several names.
    if (m_style & CTRFD_SAVE) m_style &= static_cast<uint8_t>(~CTRFD_MULTIPLE);
}

CtrFileDir::~CtrFileDir() {
    // The progress window is still there when ShowModal returns and is released here, through
    // Destroy as wx top-level windows are.
    if (m_progress != nullptr) {
        m_progress->Destroy();
        m_progress = nullptr;
    }
}

void CtrFileDir::SetFileCallback(FileCallback callback) {
    // Null is ignored, so a callback once set can be replaced but not taken away.
    if (callback != nullptr) m_callback = callback;
}

// The caller's (mask, description) pairs become filters; neighbouring pairs
// with the same description become one filter whose masks are joined by ';'.
void CtrFileDir::MergeWildcards(const wxArrayString* list) {
    m_filters.clear();
    if (list == nullptr) return;
    // A last mask without a description is left out. The pairs ("*.c", "C"), ("*.h", "C"), ("*",
    // "All") give two filters, with masks "*.c;*.h" and "*".
    for (size_t i = 0; i + 1 < list->GetCount(); i += 2) {
        std::string mask = TextToPath((*list)[i]);
        std::string description = TextToPath((*list)[i + 1]);
        if (m_filters.empty() || description != m_filters.back().description) {
            m_filters.push_back(FileFilter{description, mask});
        } else {
            m_filters.back().masks += ";" + mask;
        }
    }
}

namespace {

// The extension a save adds to a typed name without one: the first mask of
// the first filter, less its "*.".
std::string DefaultExtension(const std::vector<FileFilter>& filters) {
    if (filters.empty()) return std::string();
    std::vector<std::string> masks = SplitMasks(filters[0].masks);
    // "*.cpp;*.h" gives "cpp", while a first mask such as "Makefile" gives no extension. The test
    // also guarantees the two bytes that substr(2) skips.
    if (masks.empty() || masks[0].compare(0, 2, "*.") != 0) return std::string();
    return masks[0].substr(2);
}

}  // namespace

int CtrFileDir::ShowModal() {
    // Taken before the chooser runs, so that CTRFD_RESTORE_CWD has the earlier folder to go back
    // to.
    const wxString cwd = wxGetCwd();
    ChooserRequest request;
    request.title = TextToPath(m_title);
    request.style = m_style;
    request.initialDir = NormalizeInitialDir(TextToPath(m_defaultDir));
    request.filters = m_filters;
    request.defaultName = TextToPath(m_defaultFile);
    if (m_style & CTRFD_SAVE) request.defaultExtension = DefaultExtension(m_filters);
    ChooserOutcome outcome = RunChooser(GetParent(), request);
    if (m_style & CTRFD_RESTORE_CWD) wxSetWorkingDirectory(cwd);

    // Delivery depends on error and status, while confirmed decides only the return value; the two
    // are judged separately.
    if (outcome.error == 0 && outcome.status != STATUS_NONE) {
        StartProgress();
        if (m_results != nullptr) m_results->Clear();
        // StartProgress has to come first: the window named here is the one left enabled. The
        // others work again when the disabler goes out of scope.
        wxWindowDisabler disabler(m_progress);
        if (!outcome.names.empty() && !outcome.folder.empty()) {
            for (const std::string& name : outcome.names) {
                std::string path = JoinPath(outcome.folder, name);
                if (!(m_style & CTRFD_EXPAND_FOLDERS)) {
                    Deliver(path);
                } else if (outcome.filterIndex > 0 && static_cast<size_t>(outcome.filterIndex) <= m_filters.size()) {
                    // filterIndex counts from 1: with two filters, 1 and 2 pick elements 0 and 1,
                    // and the test above has turned away other values.
                    TraverseDirectory(path, m_filters[outcome.filterIndex - 1].masks);
                }
            }
        }
        if (!outcome.directory.empty()) {
            // Names the dialog returned itself are delivered as they are, not walked, whatever
            // CTRFD_EXPAND_FOLDERS says.
            for (const std::string& name : outcome.files) Deliver(JoinPath(outcome.directory, name));
        }
    }
    return outcome.confirmed ? wxID_OK : wxID_CANCEL;
}

// The leading :: reaches the free function; the plain name would find this method again.
void CtrFileDir::TraverseDirectory(const std::string& path, const std::string& masks) {
    ::TraverseDirectory(
        path, masks,
        [this](const std::string& file) {
            UpdateProgress(file);
            Deliver(file);
        },
        nullptr);
}

void CtrFileDir::StartProgress() {
    if (!(m_style & CTRFD_PROGRESS)) return;
    m_progress = new wxProgressDialog(wxS("Files Add Progress"), wxS("Add File:"), 1000, this,
                                      wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
    wxRect r = m_progress->GetRect();
    m_progress->SetSize(r.x, r.y, r.width + 200, r.height);
    m_progress->Show();
    m_progressCount = 0;
}

wxString ProgressMessage(const wxString& path) {
    // A longer path keeps its last 37 characters, which with the three dots makes 40 again; the
    // end is kept because it holds the file name.
    return path.length() <= 40 ? wxS("Add File: ") + path : wxS("Add File: ...") + path.Right(37);
}

void CtrFileDir::UpdateProgress(const std::string& path) {
    if (!(m_style & CTRFD_PROGRESS) || m_progress == nullptr) return;
    // The window is updated for the first file and then for every eighth, so the files between
    // cost only the count.
    if (m_progressCount % 8 == 0) m_progress->Pulse(ProgressMessage(PathToText(path.c_str())));
    ++m_progressCount;
}

void CtrFileDir::Deliver(const std::string& path) {
    if (m_callback != nullptr) {
        // The pointer is into this string's own buffer, so a callback has to copy what it wants to
        // keep.
        m_callback(path.c_str());
    } else if (m_results != nullptr) {
        m_results->Add(PathToText(path.c_str()));
    }
}
