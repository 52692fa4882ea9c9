#include "gui/app/file_types.h"

#include <string>
#include <vector>

#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "addfiles/default_masks.h"
#include "addfiles/match_wild.h"
#include "gui/addfiles/ctr_file_dir.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"

namespace {

// The add chooser's filters: a row per mask, as the chooser takes them.
std::vector<FileType> MakeSourceFileTypes() {
    std::vector<FileType> rows;
    const struct {
        const char* masks;
        const wchar_t* description;
    } filters[] = {
        {kDefaultMasks, L"c/c++ files"},
        {kSourceMasks, L"C and C++ sources and headers"},
        {"*", L"All files"},
    };
    for (const auto& filter : filters) {
        for (const std::string& mask : SplitMasks(filter.masks)) {
            rows.push_back(FileType{wxString::FromUTF8(mask.c_str()), wxString(filter.description)});
        }
    }
    rows.push_back(FileType{wxString(), wxString()});
    return rows;
}

const std::vector<FileType> kSourceFileTypes = MakeSourceFileTypes();

}  // namespace

const FileType* const SourceFileTypes = kSourceFileTypes.data();

const FileType PictureFileTypes[] = {
    {wxS("*.png"), wxS("PNG pictures")},
    {wxS("*.svg"), wxS("SVG pictures")},
    {wxString(), wxString()},
};

const FileType ExportFileTypes[] = {
    {wxS("*.csv"), wxS("CSV files")},
    {wxS("*.json"), wxS("JSON files")},
    {wxString(), wxString()},
};

const FileType ReportFileTypes[] = {
    {wxS("*.html"), wxS("HTML pages")},
    {wxString(), wxString()},
};

const FileType CsvFileTypes[] = {
    {wxS("*.csv"), wxS("CSV files")},
    {wxString(), wxString()},
};

const FileType ProjectFileTypes[] = {
    {wxS("*.qvp"), wxS("Quorvel project files")},
    {wxString(), wxString()},
};

int AppendFileTypes(wxArrayString* list, const FileType* table) {
    if (list == nullptr || table == nullptr) return 0xFF;
    for (const FileType* row = table; !row->description.empty(); ++row) {
        list->Add(row->mask);
        list->Add(row->description);
    }
    return 0;
}

// A save chooser never replaces a file unasked: a name that exists (a
// link, even a dangling one, too) is replaced only after Replace; Cancel
// opens the chooser again where the user was.
namespace {

// Gives the focus back, when a chooser closes, to the window that had it:
// the desktop leaves it nowhere, and the keys of the window under the
// chooser (Escape, Ctrl+W, a list's own) would reach nothing.
class FocusKeeper {
public:
    FocusKeeper() : m_focused(wxWindow::FindFocus()) {}
    ~FocusKeeper() {
        if (!m_focused) return;
        if (wxWindow* top = wxGetTopLevelParent(m_focused.get())) top->Raise();
        m_focused->SetFocus();
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    wxWeakRef<wxWindow> m_focused;  // null once the window is gone
};

}  // namespace

wxString ChooseOneFile(wxWindow* parent, const wxString& title, uint8_t style, const FileType* table,
                       const wxString* folder, const wxString* name) {
    const FocusKeeper focus;
    wxArrayString types;
    if (AppendFileTypes(&types, table) != 0) return wxString();
    wxString nextFolder, nextName;
    for (;;) {
        wxArrayString chosen;
        CtrFileDir chooser(parent, title, style, &chosen, &types, folder, name);
        chooser.ShowModal();
        if (chosen.IsEmpty()) return wxString();
        struct stat st;
        if (!(style & CTRFD_SAVE) || lstat(TextToPath(chosen[0]).c_str(), &st) != 0) return chosen[0];
        const wxFileName path(chosen[0]);
        if (AskReplace(parent, title, path.GetFullName())) return chosen[0];
        nextFolder = path.GetPath();
        nextName = path.GetFullName();
        folder = &nextFolder;
        name = &nextName;
    }
}

wxString ChooseExportFile(wxWindow* parent, const wxString& title, const FileType* table) {
    static const wxString kChoosersOwn;  // no folder: the chooser's own start
    return ChooseOneFile(parent, title, CTRFD_SAVE, table, &kChoosersOwn);
}
