// The folder-and-file dialog of an Add: the user picks files and folders
// together in one list and confirms with "Add".
#ifndef QUORVEL_GUI_ADDFILES_FOLDER_FILE_DIALOG_H
#define QUORVEL_GUI_ADDFILES_FOLDER_FILE_DIALOG_H

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "addfiles/chooser_outcome.h"

class FolderFileDialog : public wxDialog {
public:
    FolderFileDialog(wxWindow* owner, const ChooserRequest& request);

    // Shows the folder's visible folders (first) and the files that match
    // the chosen filter. False when the folder cannot be read.
    bool ShowFolder(const std::string& folder);

    // The outcome, valid after ShowModal.
    const ChooserOutcome& Outcome() const { return m_outcome; }
    const std::string& Folder() const { return m_folder; }
    wxListBox* List() const { return m_list; }
    wxButton* AddButton() const { return m_add; }
    wxTextCtrl* FolderField() const { return m_folderText; }
    wxChoice* Filters() const { return m_filters; }
    wxTextCtrl* ExcludeField() const { return m_exclude; }
    wxCheckBox* GitIgnoreBox() const { return m_gitignore; }
    wxCheckBox* GeneratedBox() const { return m_generated; }
    // What the line under the folder says: why a folder typed could not be
    // shown, or nothing.
    wxString Note() const;
    // Whether the message line is shown (it takes no room while empty).
    bool NoteShown() const;

private:
    // Shows `text` in the message line, or hides the line for "".
    void SetNote(const wxString& text);

    // One row of the list.
    struct Entry {
        std::string name;  // the name as the system gave it
        bool folder;       // whether it is a folder
    };

    void OnAdd(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnFolderEnter(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnActivate(wxCommandEvent& event);
    // Typing a name jumps to the first row that starts with what was typed
    // (letters typed within a second of each other make one word).
    void OnListChar(wxKeyEvent& event);
    void Finish(int code);
    // The filter choice: the request's filters, the custom one once typed,
    // and "Custom...".
    void FillFilters(int selection);
    // The masks of the filter chosen.
    std::vector<std::string> ChosenMasks() const;

    ChooserRequest m_request;     // what was asked
    ChooserOutcome m_outcome;     // what the user chose
    std::string m_folder;         // the folder shown
    std::vector<Entry> m_entries; // the rows of the list
    wxTextCtrl* m_folderText;     // the folder field
    wxChoice* m_filters;          // the filter descriptions
    wxListBox* m_list;            // folders and files
    wxButton* m_add;              // "Add"
    wxStaticText* m_note;         // why a typed folder is not shown, or empty
    wxTextCtrl* m_exclude;        // "Exclude:" patterns
    wxCheckBox* m_gitignore;      // "Skip what git ignores"
    wxCheckBox* m_generated;      // "Skip generated files"
    int m_lastFilter = 0;         // the filter chosen before "Custom..." was picked
    std::string m_typed;          // what was typed in the list so far
    long long m_typedAt = 0;      // when it was last typed into, in milliseconds
};

// Forgets what the dialogs of this run remembered for the next one (custom
// masks, exclusions, the two boxes), as at the program's start.
void ForgetChooserChoices();

// Shows the dialog modally and returns its outcome. The dialog opens where
// the previous one was when it closed.
ChooserOutcome RunFolderFileDialog(wxWindow* owner, const ChooserRequest& request);

#endif
