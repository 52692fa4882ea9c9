// Project > History: the folders of the project over the revisions of
// their git repository, charted in a window of its own.
#ifndef QUORVEL_GUI_HISTORY_HISTORY_COMMANDS_H
#define QUORVEL_GUI_HISTORY_HISTORY_COMMANDS_H

#include <functional>
#include <string>
#include <vector>

#include "gui/common/command_site.h"
#include "gui/history/history_window.h"
#include "history/history_choice.h"

// What a revision of the chart is compared with the project by.
using RevisionCompare = std::function<void(const std::vector<std::string>& paths, const HistoryRow& row)>;

// Asks which revisions (the History dialog, starting from the session's
// last answer, which it keeps), then charts `paths` at them.
void RunHistory(const CommandSite& site, const std::vector<std::string>& paths, const RevisionCompare& compare);

// Counts `paths` at the revisions `choice` names (a progress window and
// Stop after a moment) and opens the History window, whose Compare runs
// `compare`; null, after a message, when nothing could be charted.
HistoryWindow* ShowHistory(const CommandSite& site, const std::vector<std::string>& paths, const HistoryChoice& choice,
                           const RevisionCompare& compare);

#endif
