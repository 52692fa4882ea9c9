// The File menu: New, Open, Save, Save as and Quit.
#include <chrono>
#include <cstring>

#include <wx/filename.h>

#include "addfiles/chooser_outcome.h"
#include "gui/app/file_types.h"
#include "gui/common/load_problem.h"
#include "gui/app/quorvel_frame.h"
#include "gui/common/running_command.h"
#include "gui/common/delayed_progress.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "model/readable_file.h"
#include "projectfile/project_file.h"
#include "gui/treemap/map_window.h"

// The new project has no path, even when the old one had no rows left: a
// Save must never write into the file the old project came from.
void QuorvelFrame::OnNewProject(wxCommandEvent&) {
    if (TreeCount(m_project) != 0) {
        if (!KeepUnsaved()) return;
        TreeClear(m_project);
        RowsChanged();
    }
    Settle();
    SetProjectPath(nullptr);
    AddFiles();
}

// The file is loaded beside the current project. A file that cannot be
// opened, that is no project, or that gives no file at all before it fails
// leaves the current project, its path and title as they were. A file that
// is damaged part way, ends early or has entries that could not be used
// replaces the project with what was loaded, but its path is not taken:
// the next Save asks for a name instead of overwriting the original with
// fewer entries.
void QuorvelFrame::OnOpenProject(wxCommandEvent&) {
    wxString path = ChooseOneFile(this, wxS("Open project"), CTRFD_OPEN, ProjectFileTypes, nullptr);
    if (!path.empty()) OpenProjectFile(path);
}

// A long load shows how far it is, so the program never seems stuck; it has
// no Stop, as half a project is no project.
void QuorvelFrame::OpenProjectFile(const wxString& path) {
    auto* opened = new ProjectTree;
    LoadOutcome loaded;
    {
        RunningCommand running(&m_session.running);
        DelayedProgress progress(this, wxS("Open Progress"), m_updateProgressDelayMs, false);
        // Once open, the window is brought up to date ten times a second:
        // a load reports far more often.
        auto shown = std::chrono::steady_clock::now();
        loaded = LoadProjectFile(opened, TextToPath(path).c_str(), [&](uint64_t done, uint64_t total) {
            const auto now = std::chrono::steady_clock::now();
            if (progress.IsOpen() && now - shown < std::chrono::milliseconds(100)) return;
            shown = now;
            progress.Show(wxString::Format(wxS("%.1f of %.1f MB read"), done / 1e6, total / 1e6),
                          static_cast<size_t>(done), static_cast<size_t>(total));
        });
    }
    const bool taken = loaded.status == LOAD_COMPLETE || loaded.files > 0;
    if (taken && !KeepUnsaved()) {
        delete opened;
        return;
    }
    if (taken) {
        TakeProject(opened);
        Settle();
    } else {
        delete opened;
    }
    if (LoadedWhole(loaded)) {
        SetProjectPath(&path);
    } else {
        if (taken) SetProjectPath(nullptr);
        ShowProblem(this, wxS("Open project"), LoadProblemText(path, loaded, wxString()));
    }
    RowsChanged();
}

// The list and the map are given the new project before the old one goes,
// so neither ever reads a freed entry.
void QuorvelFrame::TakeProject(ProjectTree* project) {
    if (m_list != nullptr) m_list->SetTree(project);
    if (m_map) m_map->SetProject(project);
    delete m_project;
    m_project = project;
    m_session.tree = project;
}

bool QuorvelFrame::SaveTo(const wxString& path) {
    int error = WriteProjectFile(m_project, TextToPath(path).c_str());
    if (error == 0) {
        Settle();
    } else {
        ShowProblem(this, wxS("Save project"),
                    wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    }
    return error == 0;
}

// The project takes a new path only once it was saved there: a failed save
// leaves the path and the title as they were.
void QuorvelFrame::OnSaveProject(wxCommandEvent& event) {
    if (m_projectPath.empty()) {
        OnSaveProjectAs(event);
    } else {
        SaveTo(m_projectPath);
    }
}

// A recovered project is offered the folder and name it was kept from.
void QuorvelFrame::OnSaveProjectAs(wxCommandEvent&) {
    const wxFileName offered(PathToText(m_session.offeredPath.c_str()));
    const wxString folder = offered.IsAbsolute() ? offered.GetPath() : m_saveFolder;
    const wxString name = offered.GetFullName();
    wxString path = ChooseOneFile(this, wxS("Save project"), CTRFD_SAVE, ProjectFileTypes, &folder,
                                  name.empty() ? nullptr : &name);
    if (!path.empty() && SaveTo(path)) SetProjectPath(&path);
}

void QuorvelFrame::OnQuit(wxCommandEvent&) { Close(false); }
