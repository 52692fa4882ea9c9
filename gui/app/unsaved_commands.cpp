// Nothing unsaved is lost: a changed project is kept in the user's state
// folder before New, Open, Quit or a logout discards it, and File > Recover
// unsaved project opens it again.
#include <algorithm>
#include <ctime>

#include <sys/stat.h>

#include <wx/menu.h>

#include "gui/common/load_problem.h"
#include "gui/app/quorvel_frame.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "model/readable_file.h"
#include "projectfile/project_file.h"
#include "projectfile/unsaved_copy.h"

bool QuorvelFrame::KeepUnsaved() {
    if (!SessionNeedsKeeping(m_session)) return true;
    // A recovered project has no path but keeps the one it had.
    std::string written;
    int error = KeepUnsavedProject(m_project, SessionKeptName(m_session, TextToPath(m_projectPath)), std::time(nullptr),
                                   &written);
    if (error != 0) {
        const std::string folder = UnsavedFolder();
        ShowProblem(this, wxS("Keep unsaved project"),
                    wxS("The unsaved project could not be kept") +
                        (folder.empty() ? wxString(wxS(" (no HOME folder)")) : wxS(" in ") + PathToText(folder.c_str())) +
                        wxS(":\n") + wxString::FromUTF8(ErrorText(error)) + wxS("\nIt stays open; save it to keep it."));
        return false;
    }
    SetChanged(false);
    FillRecoverMenu();
    return true;
}

namespace {

// A kept copy as the Recover menu shows it: the project's name, then when
// it was kept and its size, "kernel.qvp  (2026-12-17 09:30:00, 12.5 KB)".
wxString RecoverLabel(const std::string& copyPath) {
    const std::string name = copyPath.substr(copyPath.rfind('/') + 1);
    const size_t blank = name.find(' ');
    std::string when = name.substr(0, std::min<size_t>(blank, 19));
    if (when.size() == 19) {
        when[10] = ' ';
        when[13] = ':';
        when[16] = ':';
    }
    struct stat st;
    const double bytes = stat(copyPath.c_str(), &st) == 0 ? static_cast<double>(st.st_size) : 0.0;
    const wxString size = bytes < 1024 ? wxString::Format(wxS("%.0f bytes"), bytes)
                          : bytes < 1024 * 1024 ? wxString::Format(wxS("%.1f KB"), bytes / 1024)
                                                : wxString::Format(wxS("%.1f MB"), bytes / (1024 * 1024));
    return PathToDisplay(name.c_str() + blank + 1) + wxS("  (") + wxString::FromUTF8(when) + wxS(", ") + size +
           wxS(")");
}

}  // namespace

void QuorvelFrame::FillRecoverMenu() {
    if (m_recoverMenu == nullptr) return;
    while (m_recoverMenu->GetMenuItemCount() > 0) m_recoverMenu->Destroy(m_recoverMenu->FindItemByPosition(0));
    m_recoverPaths.clear();
    for (const std::string& copy : ListUnsavedCopies(static_cast<size_t>(kRecoverItems))) {
        const int id = CMD_RECOVER_FIRST + static_cast<int>(m_recoverPaths.size());
        m_recoverPaths.push_back(PathToText(copy.c_str()));
        m_recoverMenu->Append(id, RecoverLabel(copy), PathToDisplay(copy.c_str()));
    }
    if (m_recoverItem != nullptr) m_recoverItem->Enable(!m_recoverPaths.empty());
}

void QuorvelFrame::OnRecoverProject(wxCommandEvent& event) {
    const size_t which = static_cast<size_t>(event.GetId() - CMD_RECOVER_FIRST);
    if (which < m_recoverPaths.size()) RecoverProject(m_recoverPaths[which]);
}

// The copy is opened as a project file is, but stays a changed project
// without a path: it was never saved where the user wanted it.
void QuorvelFrame::RecoverProject(const wxString& copyPath) {
    auto* recovered = new ProjectTree;
    LoadOutcome loaded = LoadProjectFile(recovered, TextToPath(copyPath).c_str());
    if (!LoadedWhole(loaded) && loaded.files == 0) {
        delete recovered;
        ShowProblem(this, wxS("Recover unsaved project"), LoadProblemText(copyPath, loaded, wxS("Nothing was recovered.")));
        return;
    }
    if (!KeepUnsaved()) {
        delete recovered;
        return;
    }
    if (!LoadedWhole(loaded)) {
        ShowProblem(this, wxS("Recover unsaved project"),
                    LoadProblemText(copyPath, loaded, wxS("The rest was recovered.")));
    }
    TakeProject(recovered);
    SetProjectPath(nullptr);
    SessionRecovered(&m_session, OriginalPathOf(TextToPath(copyPath)));
    ShowTitle();
    RowsChanged();
}

// Quit, the window's close button and a logout all end here. A close that
// may not be refused (the session ends) goes on even when nothing could be
// kept.
void QuorvelFrame::OnClose(wxCloseEvent& event) {
    if (!KeepUnsaved() && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}
