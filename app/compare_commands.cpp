// Project > Compare with project: the current project (the new side)
// against a saved one (the old side), in a window of its own.
#include <wx/filename.h>

#include "addfiles/ctr_file_dir.h"
#include "app/file_types.h"
#include "app/quorvel_frame.h"
#include "compare/compare_window.h"
#include "display/message_box.h"
#include "display/path_text.h"
#include "model/readable_file.h"
#include "projectfile/project_file.h"

void QuorvelFrame::OnCompareProject(wxCommandEvent&) {
    wxArrayString types;
    if (AppendFileTypes(&types, ProjectFileTypes) != 0) return;
    wxArrayString chosen;
    CtrFileDir chooser(this, wxS("Compare with project"), CTRFD_OPEN, &chosen, &types, nullptr, nullptr);
    chooser.ShowModal();
    if (!chosen.IsEmpty()) CompareWithProjectFile(chosen[0]);
}

// The old side is loaded into a tree of its own beside the project, and
// freed once the rows are made: the window keeps the rows alone. A file
// that could not be read completely gives no comparison, since what is
// missing of it would show as added.
CompareWindow* QuorvelFrame::CompareWithProjectFile(const wxString& path) {
    ProjectTree old;
    LoadOutcome loaded = LoadProjectFile(&old, TextToPath(path).c_str());
    const wxString caption = wxS("Compare with project");
    switch (loaded.status) {
    case LOAD_COMPLETE: break;
    case LOAD_OPEN_FAILED:
        ShowProblem(this, caption, wxS("Cannot open ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(loaded.error)));
        return nullptr;
    case LOAD_REJECTED:
        ShowProblem(this, caption,
                    path + wxString::Format(wxS("\nis damaged: reading stopped at byte %llu.\nNo comparison was made."),
                                            static_cast<unsigned long long>(loaded.offset)));
        return nullptr;
    case LOAD_INCOMPLETE:
        ShowProblem(this, caption, path + wxS("\nends before its last entry is closed.\nNo comparison was made."));
        return nullptr;
    case LOAD_READ_FAILED:
        ShowProblem(this, caption,
                    wxS("Cannot read ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(loaded.error)) +
                        wxS("\nNo comparison was made."));
        return nullptr;
    }
    auto* window = new CompareWindow(this, wxFileName(path).GetFullName(), CompareProjects(&old, m_project));
    window->SetCsvChooser([this, window]() { return ChooseCsvFile(window); });
    window->Show();
    return window;
}

wxString QuorvelFrame::ChooseCsvFile(wxWindow* parent) {
    wxArrayString types;
    if (AppendFileTypes(&types, CsvFileTypes) != 0) return wxString();
    wxArrayString chosen;
    CtrFileDir chooser(parent, wxS("Save as CSV"), CTRFD_SAVE, &chosen, &types, &m_csvFolder, nullptr);
    chooser.ShowModal();
    return chosen.IsEmpty() ? wxString() : chosen[0];
}
