// The Add, Delete and Update commands and the status line.
#include <algorithm>
#include <vector>


#include "addfiles/add_producer.h"
#include "addfiles/clean_path.h"
#include "gui/addfiles/ctr_file_dir.h"
#include "addfiles/name_list.h"
#include "addfiles/path_entries.h"
#include "gui/app/quorvel_frame.h"
#include "gui/common/running_command.h"
#include "gui/common/delayed_progress.h"
#include "gui/common/message_box.h"
#include "gui/common/unread_files.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "engine/count_engine.h"
#include "engine/drive_engine.h"
#include "model/readable_file.h"
#include "projectfile/project_file.h"
#include "counting/run_count.h"
#include "gui/common/window_count_listener.h"

// The files are walked and counted beside the window and inserted here, in
// walk order, as they come. With `given` the add chooser is not shown: its
// entries are delivered with the chooser's progress window.
void QuorvelFrame::RunAdd(const std::vector<AddEntry>* given) {
    RunningCommand running(&m_session.running);
    wxArrayString picked;
    // It opens where the last Add walked, not where a save or export moved
    // the working folder.
    const wxString start = PathToText(m_session.addFolder.c_str());
    CtrFileDir chooser(this, wxS("Add files or directory"),
                       CTRFD_FOLDERS | CTRFD_MULTIPLE | CTRFD_EXPAND_FOLDERS | CTRFD_PROGRESS, &picked,
                       &m_sourceTypes, m_session.addFolder.empty() ? nullptr : &start, nullptr);
    std::vector<CountedItem> failed;
    chooser.CountInto(m_project, [&failed](const CountedItem& item) { failed.push_back(item); });
    if (given != nullptr) {
        chooser.DeliverEntries(*given);
    } else {
        chooser.ShowModal();
    }
    if (chooser.CountedChanges() > 0) SetChanged(true);
    if (!chooser.ChosenFolder().empty()) m_session.addFolder = chooser.ChosenFolder();
    if (!chooser.WalkedMasks().empty()) {
        m_session.walkMasks = chooser.WalkedMasks();
        m_session.walkRules = chooser.WalkedRules();
    }
    RowsChanged();
    ReportUnreadFiles(this, wxS("Add files or directory"), failed);
}

void QuorvelFrame::AddFiles() { RunAdd(nullptr); }

// Folders are walked with the add chooser's first filter, before the files,
// as the chooser delivers them; a path that names nothing is named in the
// message afterwards.
void QuorvelFrame::AddPaths(const std::vector<std::string>& paths) {
    std::vector<AddEntry> entries = PathEntries(paths);
    std::stable_partition(entries.begin(), entries.end(), [](const AddEntry& e) { return e.what == ADD_WALK; });
    RunAdd(&entries);
}

void QuorvelFrame::OpenOrAddPaths(const std::vector<std::string>& paths) {
    if (paths.size() == 1 && IsProjectFileName(paths[0])) {
        OpenProjectFile(PathToText(CleanPath(paths[0], WorkingDirectory()).c_str()));
    } else if (!paths.empty()) {
        AddPaths(paths);
    }
}

void QuorvelFrame::OnAddFiles(wxCommandEvent&) { AddFiles(); }

void QuorvelFrame::OnDeleteFiles(wxCommandEvent&) {
    if (m_list != nullptr) m_list->DeleteSelected();
}

// Every file is counted again on every core; a file that cannot be read now
// shows zero counts. When it takes longer than a moment a progress window
// shows how far it is, and Stop keeps the new counts of the files done and
// the old counts of the rest.
void QuorvelFrame::OnUpdateStatistics(wxCommandEvent&) {
    if (m_list == nullptr) return;
    RunningCommand running(&m_session.running);
    std::vector<CountedItem> failed;
    CountRequest request;
    request.reads = READ_PROJECT;
    request.keeps = KEEP_NEW_COUNTS;
    CountOutcome outcome;
    {
        WindowCountListener progress(
            this, wxS("Update Progress"), m_updateProgressDelayMs,
            [](size_t taken, size_t total) { return wxString::Format(wxS("%zu of %zu files counted"), taken, total); },
            true, [&failed](const CountedItem& item) { failed.push_back(item); });
        RunCount(request, m_project, nullptr, &progress, &outcome);
    }
    if (outcome.changed > 0) SetChanged(true);
    RowsChanged();
    ReportUnreadFiles(this, wxS("Update statistics"), failed);
}

// The first field counts every row of the project, whatever the list
// shows; the second tells files from folders; the third is there while a
// filter or Files only narrows the list.
void QuorvelFrame::OnStatusBarUpdateUI(wxUpdateUIEvent&) {
    if (m_statusBar == nullptr) return;
    const uint32_t rows = m_list == nullptr ? 0 : TreeCount(m_project);
    uint32_t files = 0;
    for (uint32_t i = 0; i < rows; ++i) files += TreeTypeAt(m_project, i) == NODE_FILE;
    SetStatusText(wxString::Format(wxS(" Files in project:%lu"), static_cast<unsigned long>(rows)), 0);
    SetStatusText(wxString::Format(wxS("%lu %s in %lu %s"), static_cast<unsigned long>(files),
                                   files == 1 ? L"file" : L"files", static_cast<unsigned long>(rows - files),
                                   rows - files == 1 ? L"folder" : L"folders"),
                  1);
    const bool narrowed = m_list != nullptr && !RowFilterIsEmpty(m_list->Filter());
    SetStatusText(narrowed ? wxString::Format(wxS("%ld of %lu rows shown"), static_cast<long>(m_list->GetItemCount()),
                                              static_cast<unsigned long>(rows))
                           : wxString(),
                  2);
}
