#include "gui/addfiles/folder_file_dialog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "addfiles/clean_path.h"
#include "addfiles/exclude_rules.h"
#include "addfiles/match_wild.h"
#include "addfiles/name_list.h"
#include "gui/common/path_text.h"

namespace {

// Where the last folder-and-file dialog was when it closed; the first one
// of a run opens at the screen's corner.
wxPoint g_lastPosition(0, 0);

// The masks the user typed for "Custom...", kept for the rest of the run
// (the program keeps no settings between runs); empty until then.
std::string g_customMasks;

// What the last Add left out, offered again for the rest of the run: empty
// and off at every start.
std::string g_exclude;
bool g_gitignore = false;

const wxChar kCustomItem[] = wxS("Custom...");

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}


}  // namespace

FolderFileDialog::FolderFileDialog(wxWindow* owner, const ChooserRequest& request)
    : wxDialog(owner, wxID_ANY, PathToText(request.title.c_str()), g_lastPosition, wxSize(560, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_request(request), m_outcome{false, 0, STATUS_READY, {}, {}, {}, {}, 1, {}} {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_folderText = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    auto* up = new wxButton(this, wxID_UP, wxS("Up"));
    row->Add(new wxStaticText(this, wxID_ANY, wxS("Folder:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(m_folderText, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(up, 0, wxLEFT, 5);
    top->Add(row, 0, wxEXPAND | wxALL, 8);
    // The line for a message takes room only while it shows one.
    m_note = new wxStaticText(this, wxID_ANY, wxString());
    m_note->Hide();
    top->Add(m_note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* leave = new wxBoxSizer(wxHORIZONTAL);
    m_exclude = new wxTextCtrl(this, wxID_ANY, PathToText(g_exclude.c_str()));
    m_exclude->SetToolTip(wxS("Patterns separated by ';': a name (build, *.pb.h), or a path below the chosen "
                              "folder (third_party/, src/gen/*.c); a trailing / matches folders only"));
    m_gitignore = new wxCheckBox(this, wxID_ANY, wxS("Skip what git ignores"));
    m_gitignore->SetValue(g_gitignore);
    leave->Add(new wxStaticText(this, wxID_ANY, wxS("Exclude:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    leave->Add(m_exclude, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    leave->Add(m_gitignore, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(leave, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_filters = new wxChoice(this, wxID_ANY);
    FillFilters(0);
    m_add = new wxButton(this, wxID_OK, wxS("Add"));
    bottom->Add(m_filters, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    bottom->Add(m_add, 0, wxRIGHT, 5);
    bottom->Add(new wxButton(this, wxID_CANCEL, wxS("Cancel")), 0);
    top->Add(bottom, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    SetDefaultItem(m_add);

    Bind(wxEVT_BUTTON, &FolderFileDialog::OnAdd, this, wxID_OK);
    Bind(wxEVT_BUTTON, &FolderFileDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &FolderFileDialog::OnUp, this, wxID_UP);
    m_folderText->Bind(wxEVT_TEXT_ENTER, &FolderFileDialog::OnFolderEnter, this);
    m_filters->Bind(wxEVT_CHOICE, &FolderFileDialog::OnFilter, this);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, &FolderFileDialog::OnActivate, this);

    std::string start = request.initialDir.empty() ? WorkingDirectory() : request.initialDir;
    if (!ShowFolder(start)) ShowFolder("/");
}

bool FolderFileDialog::ShowFolder(const std::string& folder) {
    std::string clean = CleanPath(folder, m_folder.empty() ? WorkingDirectory() : m_folder);
    DIR* dir = opendir(clean.c_str());
    if (dir == nullptr) return false;
    const std::vector<std::string> masks = ChosenMasks();
    std::vector<Entry> folders, files;
    while (struct dirent* d = readdir(dir)) {
        std::string name = d->d_name;
        if (name[0] == '.') continue;  // hidden, and "." and ".."
        if (IsFolder(JoinPath(clean, name))) {
            folders.push_back(Entry{name, true});
            continue;
        }
        bool match = std::any_of(masks.begin(), masks.end(),
                                 [&](const std::string& m) { return MatchWild(m, name, true); });
        if (match) files.push_back(Entry{name, false});
    }
    closedir(dir);
    auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    m_folder = clean;
    m_entries = folders;
    m_entries.insert(m_entries.end(), files.begin(), files.end());
    wxArrayString rows;
    for (const Entry& e : m_entries) rows.Add(PathToDisplay(e.name.c_str()) + (e.folder ? wxS("/") : wxS("")));
    m_list->Set(rows);
    m_folderText->ChangeValue(PathToText(m_folder.c_str()));
    SetNote(wxString());
    return true;
}

wxString FolderFileDialog::Note() const { return m_note->GetLabel(); }

bool FolderFileDialog::NoteShown() const { return m_note->IsShown(); }

void FolderFileDialog::SetNote(const wxString& text) {
    m_note->SetLabel(text);
    if (m_note->IsShown() == !text.empty()) return;
    m_note->Show(!text.empty());
    Layout();
}

void FolderFileDialog::FillFilters(int selection) {
    m_filters->Clear();
    for (const FileFilter& filter : m_request.filters) {
        m_filters->Append(PathToText(filter.description.c_str()) + wxS(" (") + PathToText(filter.masks.c_str()) +
                          wxS(")"));
    }
    if (!g_customMasks.empty()) m_filters->Append(wxS("Custom (") + PathToText(g_customMasks.c_str()) + wxS(")"));
    m_filters->Append(kCustomItem);
    m_filters->SetSelection(selection);
    m_lastFilter = selection;
}

std::vector<std::string> FolderFileDialog::ChosenMasks() const {
    const int filter = m_filters->GetSelection();
    if (filter != wxNOT_FOUND && static_cast<size_t>(filter) < m_request.filters.size()) {
        return SplitMasks(m_request.filters[static_cast<size_t>(filter)].masks);
    }
    if (filter == static_cast<int>(m_request.filters.size()) && !g_customMasks.empty()) return SplitMasks(g_customMasks);
    return {};
}

// "Add": the dialog knows which selected rows are folders, whatever their
// names look like ("v1.2" is a folder, "v1.2.c" a file): the folders are
// walked, and the files are the dialog's own result (confirmed), delivered
// as they are.
void FolderFileDialog::OnAdd(wxCommandEvent&) {
    std::vector<ExcludePattern> patterns;
    std::string bad;
    if (!ParseExcludes({TextToPath(m_exclude->GetValue())}, &patterns, &bad)) {
        SetNote(wxS("Exclude: the pattern ") + PathToDisplay(bad.c_str()) + wxS(" matches nothing a walk meets."));
        wxBell();
        return;
    }
    wxArrayInt selected;
    m_list->GetSelections(selected);
    std::vector<std::string> folders, ownFiles;
    for (int i : selected) {
        const Entry& e = m_entries[static_cast<size_t>(i)];
        (e.folder ? folders : ownFiles).push_back(e.name);
    }
    m_outcome.status = STATUS_OK;
    m_outcome.folder = m_folder;
    m_outcome.names = folders;
    m_outcome.confirmed = !ownFiles.empty();
    if (m_outcome.confirmed) {
        m_outcome.directory = m_folder;
        m_outcome.files = ownFiles;
    }
    Finish(m_outcome.confirmed ? wxID_OK : wxID_CANCEL);
}

void FolderFileDialog::OnCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }

void FolderFileDialog::Finish(int code) {
    m_outcome.filterIndex = m_filters->GetSelection() + 1;
    m_outcome.exclude = g_exclude = TextToPath(m_exclude->GetValue());
    m_outcome.gitignore = g_gitignore = m_gitignore->GetValue();
    if (static_cast<size_t>(m_filters->GetSelection()) == m_request.filters.size()) m_outcome.customMasks = g_customMasks;
    g_lastPosition = GetPosition();
    // As the system's dialogs do, the chooser leaves the working directory
    // in the folder it ended in, so the next one starts there.
    wxSetWorkingDirectory(PathToText(m_folder.c_str()));
    EndModal(code);
}

// A folder that cannot be shown is named under the field, and nothing of
// the listing still shown stays selected: Add adds only what the user picks
// in the folder the listing is of.
void FolderFileDialog::OnFolderEnter(wxCommandEvent&) {
    const std::string typed = TextToPath(m_folderText->GetValue());
    if (ShowFolder(typed)) return;
    const int error = errno;
    m_list->DeselectAll();
    SetNote((error == ENOENT ? wxString(wxS("No such folder: ")) : wxString(wxS("Cannot read the folder: "))) +
            PathToDisplay(typed.c_str()) +
            (error == ENOENT ? wxString() : wxS(" (") + wxString::FromUTF8(strerror(error)) + wxS(")")) +
            wxS(". The list still shows ") + PathToDisplay(m_folder.c_str()) + wxS("."));
    wxBell();
}

void FolderFileDialog::OnUp(wxCommandEvent&) { ShowFolder(JoinPath(m_folder, "..")); }

// "Custom..." asks for masks in quorvel-cli's form ("*.c;*.cc;*.h"); they
// become a filter of their own, offered by every add chooser of the run.
void FolderFileDialog::OnFilter(wxCommandEvent&) {
    if (m_filters->GetStringSelection() == kCustomItem) {
        wxTextEntryDialog ask(this, wxS("Masks separated by ';', such as *.c;*.cc;*.h:"), wxS("Custom filter"),
                              PathToText(g_customMasks.empty() ? m_request.filters.empty() ? "*" : m_request.filters[0].masks.c_str()
                                                               : g_customMasks.c_str()));
        if (ask.ShowModal() == wxID_OK && !TextToPath(ask.GetValue()).empty()) {
            g_customMasks = TextToPath(ask.GetValue());
            FillFilters(static_cast<int>(m_request.filters.size()));
        } else {
            m_filters->SetSelection(m_lastFilter);
        }
    }
    m_lastFilter = m_filters->GetSelection();
    ShowFolder(m_folder);
}

void FolderFileDialog::OnActivate(wxCommandEvent& event) {
    int row = event.GetSelection();
    if (row < 0 || static_cast<size_t>(row) >= m_entries.size() || !m_entries[static_cast<size_t>(row)].folder) return;
    ShowFolder(JoinPath(m_folder, m_entries[static_cast<size_t>(row)].name));
}

void ForgetChooserChoices() {
    g_customMasks.clear();
    g_exclude.clear();
    g_gitignore = false;
}

ChooserOutcome RunFolderFileDialog(wxWindow* owner, const ChooserRequest& request) {
    FolderFileDialog dialog(owner, request);
    dialog.Move(g_lastPosition);
    // Laid out before it is shown: GTK must never allocate the controls
    // smaller than they can be drawn.
    dialog.SendSizeEvent();
    dialog.ShowModal();
    return dialog.Outcome();
}
