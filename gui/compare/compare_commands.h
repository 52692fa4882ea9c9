// The comparisons of the project (the new side) with an old side: a saved
// project, a folder counted now, or its folders at a revision of their git
// repository; each in a window of its own, whose Functions compares the
// two sides' functions.
#ifndef QUORVEL_GUI_COMPARE_COMPARE_COMMANDS_H
#define QUORVEL_GUI_COMPARE_COMPARE_COMMANDS_H

#include <string>
#include <vector>

#include "compare/project_compare.h"
#include "gui/common/command_site.h"
#include "gui/compare/compare_window.h"
#include "gui/compare/function_compare_window.h"
#include "history/history_rows.h"

// Opens the window of `comparison`, titled after `oldName`.
CompareWindow* ShowComparison(const CommandSite& site, const wxString& oldName, Comparison comparison);

// Compares with the project file at `path`; null, after a message, when the
// file could not be read completely.
CompareWindow* CompareWithProjectFile(const CommandSite& site, const wxString& path);

// Compares with the folder at `path`, walked and counted now with the masks
// and rules of the project's last Add; null, after a message, when it was
// stopped or holds no file.
CompareWindow* CompareWithFolder(const CommandSite& site, const wxString& path);

// Compares with `paths` at the revision of `row`; null, after a message,
// when the revision could not be read or the count was stopped.
CompareWindow* CompareWithRevision(const CommandSite& site, const std::vector<std::string>& paths,
                                   const HistoryRow& row);

// The functions of the folder (walked as CompareWithFolder walks it) or of
// `paths` at the revision of `row` against the project's, in a window of
// their own over `owner`; null when stopped or unreadable.
FunctionCompareWindow* CompareFunctionsWithFolder(const CommandSite& site, wxWindow* owner, const std::string& folder,
                                                  const wxString& name);
FunctionCompareWindow* CompareFunctionsWithRevision(const CommandSite& site, wxWindow* owner,
                                                    const std::vector<std::string>& paths, const HistoryRow& row);

#endif
