// PATHs as a user names them on a command line, made Add entries: the one
// way both programs turn names into what an Add walks and counts.
#ifndef QUORVEL_ADDFILES_PATH_ENTRIES_H
#define QUORVEL_ADDFILES_PATH_ENTRIES_H

#include <string>
#include <vector>

#include "addfiles/add_producer.h"

// Each path made absolute (against the working directory, asked for only
// when a path is relative) and clean, symbolic links left as they are: a
// folder to walk, any other path a file to count; a path that names
// nothing (an empty one too) or cannot be resolved, a note in its place
// (NOTE_CANNOT_READ or NOTE_CANNOT_RESOLVE with its errno). In the order
// given.
std::vector<AddEntry> PathEntries(const std::vector<std::string>& paths);

#endif
