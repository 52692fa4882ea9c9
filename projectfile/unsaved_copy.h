// Keeping a project whose changes were never saved: when the desktop
// program discards such a project (New, Open, Quit, a logout), it writes it
// first as a project file of its own into the user's state folder, from
// where File > Recover unsaved project opens it again.
#ifndef QUORVEL_PROJECTFILE_UNSAVED_COPY_H
#define QUORVEL_PROJECTFILE_UNSAVED_COPY_H

#include <ctime>
#include <string>
#include <vector>

#include "model/project_tree.h"

// The folder of kept projects: $XDG_STATE_HOME/quorvel/, or, where that is
// unset or not absolute, $HOME/.local/state/quorvel/. "" when neither gives
// an absolute path.
std::string UnsavedFolder();

// The name of a copy kept at `when` (local time) of the project saved at
// `projectPath` (empty for one never saved): "2026-12-17T09-30-00 kernel.qvp",
// or "... unsaved.qvp". The time leads, so names sort by age.
std::string UnsavedCopyName(std::time_t when, const std::string& projectPath);

// Writes `tree` into the folder, made with mode 0700 where missing, under
// the name above (a number follows the time when that name is taken), with
// the safe write of every project. An absolute `projectPath` is noted
// beside the copy (OriginalPathOf). Then the copies of the same project
// name beyond the newest kUnsavedCopiesKept are removed, except those
// younger than kUnsavedCopyDays days. 0, `*written` the file's path; else
// the errno value (ENOENT when there is no folder to keep it in).
int KeepUnsavedProject(ProjectTree* tree, const std::string& projectPath, std::time_t when, std::string* written);

// How many copies of one project name outlive the week.
constexpr size_t kUnsavedCopiesKept = 10;
// The age in days below which no copy is removed.
constexpr int kUnsavedCopyDays = 7;

// The paths of the newest `most` kept copies, newest first.
std::vector<std::string> ListUnsavedCopies(size_t most);

// The project file name a copy was kept from ("kernel.qvp"), "" for a
// project that had none.
std::string OriginalNameOf(const std::string& copyPath);

// The path of the project file a copy was kept from
// ("/home/ann/kernel.qvp"): as noted beside the copy, else its name alone
// (OriginalNameOf), "" for a project that had none.
std::string OriginalPathOf(const std::string& copyPath);

#endif
