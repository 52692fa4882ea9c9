#include "gui/addfiles/ctr_file_dir.h"

#include <algorithm>

#include <wx/utils.h>

#include "addfiles/add_producer.h"
#include "addfiles/clean_path.h"
#include "addfiles/ctr_dir_traverser_array.h"
#include "addfiles/generated_file.h"
#include "gui/addfiles/file_chooser.h"
#include "addfiles/match_wild.h"
#include "addfiles/name_list.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/progress_window.h"
#include "counting/run_count.h"
#include "engine/drive_engine.h"
#include "gitrev/git_ignore.h"

CtrFileDir::CtrFileDir(wxWindow* parent, const wxString& message, uint8_t style, wxArrayString* results,
                       const wxArrayString* filters, const wxString* defaultDir, const wxString* defaultFile)
    : wxDialog(parent, wxNewId(), message, wxDefaultPosition, wxSize(460, 300),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxS("CtrFileDirAdd")),
      m_results(results), m_callback(nullptr), m_style(style), m_title(message), m_progressCount(0),
      m_progress(nullptr) {
    Centre(wxBOTH);
    if (m_results != nullptr) m_results->Clear();
    MergeWildcards(filters);
    m_defaultDir = defaultDir != nullptr ? *defaultDir : wxGetCwd();
    if (defaultFile != nullptr) m_defaultFile = *defaultFile;
    if (m_style & CTRFD_SAVE) m_style &= static_cast<uint8_t>(~CTRFD_MULTIPLE);
}

CtrFileDir::~CtrFileDir() {
    if (m_progress != nullptr) {
        m_progress->Destroy();
        m_progress = nullptr;
    }
}

void CtrFileDir::SetFileCallback(FileCallback callback) {
    if (callback != nullptr) m_callback = callback;
}

// The caller's (mask, description) pairs become filters; neighbouring pairs
// with the same description become one filter whose masks are joined by ';'.
void CtrFileDir::MergeWildcards(const wxArrayString* list) {
    m_filters.clear();
    if (list == nullptr) return;
    for (size_t i = 0; i + 1 < list->GetCount(); i += 2) {
        std::string mask = TextToPath((*list)[i]);
        std::string description = TextToPath((*list)[i + 1]);
        if (m_filters.empty() || description != m_filters.back().description) {
            m_filters.push_back(FileFilter{description, mask});
        } else {
            m_filters.back().masks += ";" + mask;
        }
    }
}

namespace {

// The extension a save adds to a typed name without one: the first mask of
// the first filter, less its "*.".
std::string DefaultExtension(const std::vector<FileFilter>& filters) {
    if (filters.empty()) return std::string();
    std::vector<std::string> masks = SplitMasks(filters[0].masks);
    if (masks.empty() || masks[0].compare(0, 2, "*.") != 0) return std::string();
    return masks[0].substr(2);
}

}  // namespace

int CtrFileDir::ShowModal() {
    const wxString cwd = wxGetCwd();
    ChooserRequest request;
    request.title = TextToPath(m_title);
    request.style = m_style;
    request.initialDir = NormalizeInitialDir(TextToPath(m_defaultDir));
    request.filters = m_filters;
    request.defaultName = TextToPath(m_defaultFile);
    if (m_style & CTRFD_SAVE) request.defaultExtension = DefaultExtension(m_filters);
    request.confirmLabel = m_confirmLabel;
    ChooserOutcome outcome = RunChooser(GetParent(), request);
    if (outcome.error == 0 && outcome.status != STATUS_NONE) {
        m_chosenFolder = !outcome.folder.empty() ? outcome.folder : outcome.directory;
    }
    if (m_style & CTRFD_RESTORE_CWD) wxSetWorkingDirectory(cwd);

    if (outcome.error == 0 && outcome.status != STATUS_NONE) DeliverOutcome(outcome);
    return outcome.confirmed ? wxID_OK : wxID_CANCEL;
}

// Git's ignore rules, when asked for, must be usable for each folder to be
// walked: a walk without them would add what the user meant to leave out.
// False, after saying why, when they are not.
bool CtrFileDir::IgnoreRulesUsable(const ChooserOutcome& outcome) {
    for (const std::string& name : outcome.names) {
        RevError error;
        if (CheckGitIgnoreRules(JoinPath(outcome.folder, name), &error) != REV_OK) {
            ShowProblem(GetParent(), m_title,
                        wxS("Cannot use git's ignore rules: ") + PathToDisplay(RevErrorText(error).c_str()) +
                            wxS(".\nNothing was added."));
            return false;
        }
    }
    return true;
}

void CtrFileDir::DeliverOutcome(const ChooserOutcome& outcome) {
    const bool walks = (m_style & CTRFD_EXPAND_FOLDERS) && !outcome.folder.empty() && !outcome.names.empty();
    if (walks && outcome.gitignore && !IgnoreRulesUsable(outcome)) {
        m_walkedMasks.clear();
        return;
    }
    m_walkedMasks = walks ? FilterMasks(outcome) : std::string();
    // The dialog checked the patterns before it closed.
    m_walkedRules = ExcludeRules();
    std::string bad;
    if (walks && ParseExcludes({outcome.exclude}, &m_walkedRules.patterns, &bad) && outcome.gitignore) {
        m_walkedRules.ignored = GitIgnoreRules();
    }
    m_walkedRules.generated = walks && outcome.skipGenerated;
    StartProgress();
    if (m_results != nullptr) m_results->Clear();
    if (m_countInto != nullptr) {
        DeliverCounted(outcome);
    } else {
        wxWindowDisabler disabler(m_progress);
        ProducePaths(outcome, [this](const std::string& path) {
            UpdateProgress(path);
            Deliver(path);
            return true;
        });
    }
}

// The masks of the filter chosen in `outcome`, or "" when none is.
std::string CtrFileDir::FilterMasks(const ChooserOutcome& outcome) const {
    if (!outcome.customMasks.empty()) return outcome.customMasks;
    const bool filtered = outcome.filterIndex > 0 && static_cast<size_t>(outcome.filterIndex) <= m_filters.size();
    return filtered ? m_filters[outcome.filterIndex - 1].masks : std::string();
}

// The delivery order: the collected names (each folder walked completely
// with the chosen filter's masks, or the name itself without
// CTRFD_EXPAND_FOLDERS), then the dialog's own files. Stops when `take`
// answers false.
void CtrFileDir::ProducePaths(const ChooserOutcome& outcome,
                              const std::function<bool(const std::string&)>& take) const {
    bool going = true;
    if (!outcome.names.empty() && !outcome.folder.empty()) {
        const bool expand = (m_style & CTRFD_EXPAND_FOLDERS) != 0;
        const std::string masks = FilterMasks(outcome);
        for (const std::string& name : outcome.names) {
            std::string path = JoinPath(outcome.folder, name);
            if (!expand) {
                going = take(path);
            } else if (!masks.empty()) {
                ::TraverseDirectory(
                    path, masks,
                    [&](const std::string& file) {
                        if (!m_walkedRules.generated || !FileIsGenerated(file)) going = going && take(file);
                    },
                    nullptr, [&]() { return !going; }, &m_walkedRules);
            }
            if (!going) return;
        }
    }
    if (!outcome.directory.empty()) {
        for (const std::string& name : outcome.files) {
            if (!take(JoinPath(outcome.directory, name))) return;
        }
    }
}

// The walk runs on the engine's producer thread (it touches no window),
// the files are counted on every core, and the batches come back here in
// walk order.
void CtrFileDir::DeliverCounted(const ChooserOutcome& outcome) {
    const std::string masks = FilterMasks(outcome);
    const bool expand = (m_style & CTRFD_EXPAND_FOLDERS) != 0;
    std::vector<AddEntry> entries;
    for (const std::string& name : outcome.folder.empty() ? std::vector<std::string>() : outcome.names) {
        if (expand && masks.empty()) continue;  // no filter: nothing to walk for
        entries.push_back(AddEntry{JoinPath(outcome.folder, name), expand ? ADD_WALK : ADD_FILE, 0, 0});
    }
    for (const std::string& name : outcome.directory.empty() ? std::vector<std::string>() : outcome.files) {
        entries.push_back(AddEntry{JoinPath(outcome.directory, name), ADD_FILE, 0, 0});
    }
    CountEntries(entries, masks);
}

namespace {

// An Add's count in the chooser's progress window: the last file's path,
// the files added so far and the generated files left out.
class ChooserCountListener : public CountListener {
public:
    ChooserCountListener(wxProgressDialog* progress, const ItemFailed& failed, const size_t* generated)
        : m_progress(progress), m_failed(failed), m_generated(generated) {}

    bool Show(size_t taken, size_t, const CountedItem* last) override {
        if (m_progress == nullptr) return true;
        wxString path = last == nullptr ? wxString() : PathToDisplay(last->path.c_str());
        wxString line = wxString::Format(wxS("\n%zu files added"), taken - std::min(taken, *m_generated));
        if (*m_generated > 0) line += wxString::Format(wxS(", %zu generated files left out"), *m_generated);
        return ShowProgress(m_progress, ProgressMessage(path) + line);
    }
    void Failed(const CountedItem& item) override {
        if (m_failed) m_failed(item);
    }

private:
    wxProgressDialog* m_progress;  // the chooser's progress window, or null
    const ItemFailed& m_failed;    // receives what was not added
    const size_t* m_generated;     // generated files left out so far (the count's outcome)
};

}  // namespace

void CtrFileDir::CountEntries(const std::vector<AddEntry>& entries, const std::string& masks) {
    CountRequest request;
    request.entries = entries;
    request.masks = masks;
    request.rules = &m_walkedRules;
    CountOutcome outcome;
    ChooserCountListener listener(m_progress, m_countFailed, &outcome.generated);
    RunCount(request, m_countInto, nullptr, &listener, &outcome);
    m_countedChanges = outcome.changed;
}

void CtrFileDir::DeliverEntries(const std::vector<AddEntry>& entries) {
    const ChooserOutcome first{false, 0, STATUS_OK, {}, {}, {}, {}, 1, {}};
    const std::string masks = FilterMasks(first);
    const bool walks = std::any_of(entries.begin(), entries.end(), [](const AddEntry& e) { return e.what == ADD_WALK; });
    m_walkedMasks = walks ? masks : std::string();
    m_walkedRules = ExcludeRules();
    StartProgress();
    if (m_results != nullptr) m_results->Clear();
    CountEntries(entries, masks);
}

void CtrFileDir::StartProgress() {
    if (!(m_style & CTRFD_PROGRESS)) return;
    m_progress = MakeProgressWindow(wxS("Files Add Progress"), wxS("Add File:\n0 files added"), this);
    m_progressCount = 0;
}

wxString ProgressMessage(const wxString& path) {
    return path.length() <= 40 ? wxS("Add File: ") + path : wxS("Add File: ...") + path.Right(37);
}

// By time, not by count: the first path, then at most every 100 ms.
void CtrFileDir::UpdateProgress(const std::string& path) {
    if (!(m_style & CTRFD_PROGRESS) || m_progress == nullptr) return;
    ++m_progressCount;
    auto now = std::chrono::steady_clock::now();
    if (m_progressCount > 1 && now - m_lastProgress < std::chrono::milliseconds(kProgressIntervalMs)) return;
    m_lastProgress = now;
    ShowProgress(m_progress, ProgressMessage(PathToDisplay(path.c_str())) +
                                 wxString::Format(wxS("\n%ld files added"), static_cast<long>(m_progressCount)));
}

void CtrFileDir::Deliver(const std::string& path) {
    if (m_callback != nullptr) {
        m_callback(path.c_str());
    } else if (m_results != nullptr) {
        m_results->Add(PathToText(path.c_str()));
    }
}
