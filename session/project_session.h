// What the desktop program holds of the project it shows, beyond its rows:
// how the last Add walked (History and the comparisons walk the same way),
// whether the rows changed since the project was saved, the name a
// recovered copy offers Save, History's last answer, and the commands
// running on it; and the rules that read them: the title, the name an
// unsaved copy is kept under, whether History is offered, the folders it
// charts and the files Functions reads for a selection of rows.
#ifndef QUORVEL_SESSION_PROJECT_SESSION_H
#define QUORVEL_SESSION_PROJECT_SESSION_H

#include <cstdint>
#include <string>
#include <vector>

#include "addfiles/default_masks.h"
#include "addfiles/exclude_rules.h"
#include "engine/count_engine.h"
#include "history/history_choice.h"
#include "hotspots/hotspot_choice.h"
#include "model/project_tree.h"

// Invariant: `tree` is set before any command runs and stays the project
// shown; `offeredPath` is empty unless the project was recovered and not
// saved since.
struct ProjectSession {
    ProjectTree* tree = nullptr;             // the rows, the main window's own
    std::string walkMasks = kDefaultMasks;   // the masks of the last Add's walk
    ExcludeRules walkRules;                  // what the last Add's walk left out
    std::string addFolder;                   // where the add chooser stood when it last added, or "" for the
                                             // working folder
    bool changed = false;                    // rows changed since the project was saved, opened or made new
    std::string offeredPath;                 // the path a recovered project was kept from (or its name alone)
    HistoryChoice historyChoice{CHOOSE_LAST_COMMITS, 20, "*", "", Measure::Loc};  // History's last answer
    HotspotChoice hotspotChoice;               // Hotspots' last answer
    FunctionFiles functions;                   // every file's functions, while functionsRead
    bool functionsRead = false;                // `functions` were read since the rows last changed
    std::string historyBase;                 // the folder last looked for in a work tree, or ""
    bool historyBaseOk = false;              // whether it lies in one
    int running = 0;                         // commands that let events run while they work
};

// The project was saved, opened or made new: nothing is unsaved, and a
// recovered copy's name is offered no more.
void SessionSettled(ProjectSession* session);
// A kept copy, kept from `originalPath`, is the project now: changed, and
// Save offers its old folder and name.
void SessionRecovered(ProjectSession* session, const std::string& originalPath);
// Whether the project must be kept before it is discarded: changed rows,
// and at least one.
bool SessionNeedsKeeping(const ProjectSession& session);
// The name an unsaved copy is kept under: the project's path, or for a
// recovered project the one it was kept from.
std::string SessionKeptName(const ProjectSession& session, const std::string& projectPath);

// Whether the project's base lies in a git work tree (History is offered
// then). The answer is kept for the base it was found for, since opening
// the repository on every menu update would cost.
bool SessionInWorkTree(ProjectSession* session);

// The folders History charts for the rows `selected` (entries of the flat
// list): each selected folder, a file standing for the folder that holds
// it, once each in the selection's order; the project's base when nothing
// is selected (none for an empty project).
std::vector<std::string> HistoryFolders(ProjectTree* tree, const std::vector<uint32_t>& selected);

// The files Functions reads for the rows `selected`, in list order: the
// selected files and every file below a selected folder; every file of the
// project when nothing is selected.
std::vector<std::string> FunctionFilePaths(ProjectTree* tree, const std::vector<uint32_t>& selected);

// The files among `failed` (not the folders a walk could not read).
std::vector<std::string> UnreadFilePaths(const std::vector<CountedItem>& failed);

#endif
