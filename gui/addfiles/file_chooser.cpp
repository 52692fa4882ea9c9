/*
 * Turns a ChooserRequest into a ChooserOutcome. A script, when set, answers first and no window
 * opens; otherwise the request's CTRFD_FOLDERS bit picks the folder-and-file dialog over the
 * system's file dialog. The system dialog's paths are split into one directory and bare file
 * names, which CtrFileDir joins again on delivery.
 */
#include "gui/addfiles/file_chooser.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "gui/addfiles/folder_file_dialog.h"
#include "addfiles/name_list.h"
#include "gui/common/path_text.h"

namespace {

ChooserScript g_script;

// "desc|masks|desc|masks" for the system dialog.
wxString Wildcard(const std::vector<FileFilter>& filters) {
    wxString wildcard;
    for (const FileFilter& filter : filters) {
        if (!wildcard.empty()) wildcard += wxS("|");
        wildcard += PathToText(filter.description.c_str()) + wxS("|") + PathToText(filter.masks.c_str());
    }
    return wildcard;
}

ChooserOutcome RunPlain(wxWindow* owner, const ChooserRequest& request) {
    ChooserOutcome outcome{false, 0, STATUS_READY, {}, {}, {}, {}, 1, {}};
    const bool save = (request.style & CTRFD_SAVE) != 0;
    // Moves the working directory to the chosen folder; CtrFileDir::ShowModal puts it back under
    // CTRFD_RESTORE_CWD.
    long style = wxFD_CHANGE_DIR;
    if (save) {
        style |= wxFD_SAVE;  // an existing file is replaced without a question
    } else {
        style |= wxFD_OPEN;
        if (request.style & CTRFD_MULTIPLE) style |= wxFD_MULTIPLE;
    }
    wxFileDialog dialog(owner, PathToText(request.title.c_str()), PathToText(request.initialDir.c_str()),
                        PathToText(request.defaultName.c_str()), Wildcard(request.filters), style);
    outcome.confirmed = dialog.ShowModal() == wxID_OK;
    // Counted from 1, since FilterMasks takes 0 as no filter chosen.
    outcome.filterIndex = dialog.GetFilterIndex() + 1;
    if (!outcome.confirmed) return outcome;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths) {
        wxFileName name(path);
        // With the default extension "c", a typed "main" becomes "main.c", while "v1.2" already
        // counts as having one and stays.
        if (save && !request.defaultExtension.empty() && !name.HasExt()) {
            name.SetExt(PathToText(request.defaultExtension.c_str()));
        }
        outcome.directory = TextToPath(name.GetPath());
        // ProducePaths skips the files when the directory is empty.
        if (outcome.directory.empty()) outcome.directory = "/";
        outcome.files.push_back(TextToPath(name.GetFullName()));
    }
    return outcome;
}

}  // namespace

void SetChooserScript(ChooserScript script) { g_script = std::move(script); }

ChooserOutcome RunChooser(wxWindow* owner, const ChooserRequest& request) {
    if (g_script) return g_script(request);
    // An owner without a native window cannot carry a dialog, so the application's top window
    // stands in.
    if (owner == nullptr || !owner->GetHandle()) owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (request.style & CTRFD_FOLDERS) return RunFolderFileDialog(owner, request);
    return RunPlain(owner, request);
}
