// Project > Compare with project: the current project (the new side)
// against a saved one (the old side), in a window of its own.
#include <wx/filename.h>

#include "addfiles/chooser_outcome.h"
#include "app/file_types.h"
#include "app/load_problem.h"
#include "app/quorvel_frame.h"
#include "compare/gui/compare_window.h"
#include "gui_common/message_box.h"
#include "gui_common/path_text.h"
#include "projectfile/project_file.h"

void QuorvelFrame::OnCompareProject(wxCommandEvent&) {
    wxString path = ChooseOneFile(this, wxS("Compare with project"), CTRFD_OPEN, ProjectFileTypes, nullptr);
    if (!path.empty()) CompareWithProjectFile(path);
}

// The old side is loaded into a tree of its own beside the project, and
// freed once the rows are made: the window keeps the rows alone. A file
// that could not be read completely gives no comparison, since what is
// missing of it would show as added.
CompareWindow* QuorvelFrame::CompareWithProjectFile(const wxString& path) {
    ProjectTree old;
    LoadOutcome loaded = LoadProjectFile(&old, TextToPath(path).c_str());
    if (!LoadedWhole(loaded)) {
        ShowProblem(this, wxS("Compare with project"), LoadProblemText(path, loaded, wxS("No comparison was made.")));
        return nullptr;
    }
    auto* window = new CompareWindow(this, wxFileName(path).GetFullName(), CompareProjects(&old, m_project));
    window->SetCsvChooser([this, window]() {
        return ChooseOneFile(window, wxS("Save as CSV"), CTRFD_SAVE, CsvFileTypes, &m_csvFolder);
    });
    window->ShowFitted(window->WantedSize());
    return window;
}
