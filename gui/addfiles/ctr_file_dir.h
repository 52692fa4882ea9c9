// CtrFileDir: the one dialog through which files and folders are chosen,
// for Add (files and whole folders, walked with the chosen filter's masks,
// with a progress window) and for opening and saving projects. A one-shot
// object: construct, optionally set a callback, ShowModal, destroy. The
// dialog window itself is never shown; it is the progress window's parent.
#ifndef QUORVEL_GUI_ADDFILES_CTR_FILE_DIR_H
#define QUORVEL_GUI_ADDFILES_CTR_FILE_DIR_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/progdlg.h>

#include "addfiles/add_producer.h"
#include "addfiles/chooser_outcome.h"
#include "addfiles/exclude_rules.h"
#include "engine/count_engine.h"

// Receives each delivered path (a full path of bytes).
using FileCallback = void (*)(const char* path);

class CtrFileDir : public wxDialog {
public:
    // `filters` holds (mask, description) pairs; in save mode at least one.
    // `results` receives the delivered paths when no callback is set; it is
    // emptied here.
    CtrFileDir(wxWindow* parent, const wxString& message, uint8_t style, wxArrayString* results,
               const wxArrayString* filters, const wxString* defaultDir, const wxString* defaultFile);
    ~CtrFileDir() override;

    // What the folder-and-file dialog's confirming button says ("Add" at first).
    void SetConfirmLabel(const std::string& label) { m_confirmLabel = label; }
    // The folder the user confirmed in (where an Add walked), or "".
    const std::string& ChosenFolder() const { return m_chosenFolder; }

    // Sets the per-file callback; a null one leaves the current one.
    void SetFileCallback(FileCallback callback);
    // Counts the delivered files into `tree`, as an Add inserts them, in
    // place of the per-file callback: the walk runs beside the window, the
    // files are counted on every core, and Stop in the progress window ends
    // both, keeping what was counted. What does not become part of the
    // tree goes to `failed` (may be empty).
    void CountInto(ProjectTree* tree, ItemFailed failed) {
        m_countInto = tree;
        m_countFailed = std::move(failed);
    }
    // The rows the last delivery added to that tree or gave other counts.
    size_t CountedChanges() const { return m_countedChanges; }

    // Runs the chooser and delivers what it chose: collected folders walked
    // with the chosen filter's masks (or the names as they are without
    // CTRFD_EXPAND_FOLDERS), then the dialog's own files, unfiltered.
    // wxID_OK when the chooser's last attempt was confirmed, else wxID_CANCEL.
    int ShowModal() override;
    // Delivers what the chooser chose, with the walk, the progress window
    // and the callbacks.
    void DeliverOutcome(const ChooserOutcome& outcome);
    // Delivers Add entries made without a chooser (the paths of the command
    // line, what is dropped on the window): folders walked with the first
    // filter's masks, files counted, notes passed on, with the same progress
    // window. Needs a tree to count into.
    void DeliverEntries(const std::vector<AddEntry>& entries);

    // The masks the last delivery walked its folders with: the chosen
    // filter's, or "" when it walked none.
    const std::string& WalkedMasks() const { return m_walkedMasks; }
    // What the last delivery's walks left out besides the masks: the
    // patterns, and what git ignores when asked (nothing when it walked
    // none); rules for later walks of the same folders.
    const ExcludeRules& WalkedRules() const { return m_walkedRules; }

    uint8_t Style() const { return m_style; }
    const std::vector<FileFilter>& Filters() const { return m_filters; }
    wxProgressDialog* ProgressWindow() const { return m_progress; }

private:
    void MergeWildcards(const wxArrayString* list);
    void ProducePaths(const ChooserOutcome& outcome, const std::function<bool(const std::string&)>& take) const;
    void DeliverCounted(const ChooserOutcome& outcome);
    std::string FilterMasks(const ChooserOutcome& outcome) const;
    bool IgnoreRulesUsable(const ChooserOutcome& outcome);
    // Walks and counts `entries` on the engine, folders with `masks`, and
    // hands the batches to the counted callback in walk order.
    void CountEntries(const std::vector<AddEntry>& entries, const std::string& masks);
    void StartProgress();
    void UpdateProgress(const std::string& path);
    void Deliver(const std::string& path);

    wxArrayString* m_results;     // the caller's array; not owned
    FileCallback m_callback;      // receives each path, or null
    ProjectTree* m_countInto = nullptr;  // where delivered files are counted, or null to hand paths on
    ItemFailed m_countFailed;     // receives what did not become part of that tree, or empty
    size_t m_countedChanges = 0;  // see CountedChanges
    uint8_t m_style;              // CTRFD_* bits
    wxString m_title;             // the chooser's title
    wxString m_defaultDir;        // the given folder, or the working directory
    std::string m_confirmLabel = "Add";  // what the folder-and-file dialog's confirming button says
    std::string m_chosenFolder;   // the folder the user confirmed in, or ""
    std::vector<FileFilter> m_filters;  // from the caller's pairs, merged
    wxString m_defaultFile;       // the given file name, or empty
    int32_t m_progressCount;      // accepted files since the progress window opened
    std::chrono::steady_clock::time_point m_lastProgress;  // when the window was last updated
    wxProgressDialog* m_progress; // owned; from StartProgress to the destructor
    std::string m_walkedMasks;    // see WalkedMasks
    ExcludeRules m_walkedRules;   // see WalkedRules: the rules the delivery walks with
};

// The progress text for a path: "Add File: " and the path when it has at
// most 40 characters, else "Add File: ..." and its last 37.
wxString ProgressMessage(const wxString& path);

#endif
