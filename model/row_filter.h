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

// The positions in the flat list of the rows shown, in list order.
std::vector<uint32_t> FilterRows(ProjectTree* tree, const RowFilter& filter);

#endif
