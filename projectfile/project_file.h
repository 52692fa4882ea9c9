// Saving a project to a .qvp file and loading one, shared by the GUI's
// commands and quorvel-cli.
#ifndef QUORVEL_PROJECTFILE_PROJECT_FILE_H
#define QUORVEL_PROJECTFILE_PROJECT_FILE_H

#include <cstdint>
#include <cstdio>

#include "model/project_tree.h"

// Writes every entry of `tree`, in its flat list's order. The text goes to
// a temporary file in the same folder, which replaces `path` only when every
// byte was written and flushed; on failure `path` is untouched and the
// result is errno's reason. 0 on success.
int WriteProjectFile(ProjectTree* tree, const char* path);

// What a load ended in.
enum LoadStatus {
    LOAD_COMPLETE,     // the whole file was read and its outermost value closed
    LOAD_REJECTED,     // a byte was rejected at `offset`; the rest was not read
    LOAD_INCOMPLETE,   // the file ended before its outermost value closed
    LOAD_OPEN_FAILED,  // the file could not be opened; the tree is untouched
    LOAD_READ_FAILED,  // reading failed part way
};

struct LoadOutcome {
    LoadStatus status;  // see above
    uint64_t offset;    // LOAD_REJECTED: offset of the rejected byte from 0
    uint32_t files;     // file entries in the project afterwards
    int error;          // errno for LOAD_OPEN_FAILED and LOAD_READ_FAILED
};

// Empties `tree` and loads the project file at `path` into it, 128 bytes at
// a time, stopping at the first rejected byte. The entries read before a
// failure stay. A file of 0 bytes is an empty project.
LoadOutcome LoadProjectFile(ProjectTree* tree, const char* path);

// The same from an open stream, which the caller closes.
LoadOutcome LoadProjectStream(ProjectTree* tree, FILE* in);

#endif
