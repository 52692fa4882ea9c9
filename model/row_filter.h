// Which rows of a project a list shows: the rows whose name holds every
// word of a filter, ignoring case, and with "Files only" no folder rows.
#ifndef QUORVEL_MODEL_ROW_FILTER_H
#define QUORVEL_MODEL_ROW_FILTER_H

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_tree.h"

// What a list is narrowed to. An empty filter (no words, not files only)
// shows every row.
struct RowFilter {
    std::vector<std::string> words;  // each must occur in the name; ASCII letters match either case
    bool filesOnly = false;          // folder rows are left out
};

// The filter for what the user typed: words separated by blanks.
RowFilter MakeRowFilter(const std::string& typed, bool filesOnly);

// Whether the filter narrows anything.
bool RowFilterIsEmpty(const RowFilter& filter);

// Whether a row of `type` (NODE_DIR or NODE_FILE) named `name` is shown.
bool RowFilterMatches(const RowFilter& filter, const char* name, int type);

// The positions in the flat list of the rows shown, in list order. The
// words are looked for in the part of each name below the project's base,
// the deepest folder that holds every file ("src/a.c" of
// "/tmp/w/src/a.c" in a project of /tmp/w), so that the folders every name
// shares match no word; the base and the folders above it match no word.
std::vector<uint32_t> FilterRows(ProjectTree* tree, const RowFilter& filter);

// The length of the base's path ("/tmp/w"), 0 when the base is the root
// or "/".
size_t FilterBaseLength(const ProjectTree* tree);

#endif
