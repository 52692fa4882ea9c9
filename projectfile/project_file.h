// Saving a project to a .qvp file and loading one, shared by the GUI's
// commands and quorvel-cli.
#ifndef QUORVEL_PROJECTFILE_PROJECT_FILE_H
#define QUORVEL_PROJECTFILE_PROJECT_FILE_H

#include <cstdint>
#include <functional>
#include <cstdio>
#include <string>

#include "model/project_tree.h"

// Writes every entry of `tree`, in its flat list's order, with the safe
// write of model/write_file.h: a temporary file replaces the file only when
// every byte was written; on failure nothing is changed; links are written
// through; what is not a regular file, or a file the process may not write,
// is refused. 0 on success, else the reason as an errno value or
// ERROR_NOT_REGULAR.
int WriteProjectFile(ProjectTree* tree, const char* path);

// The text WriteProjectFile writes, to an open stream, flushed. 0, or the
// errno value of a failed write.
int WriteProjectStream(ProjectTree* tree, FILE* out);

// Whether `path` names a project file: it ends in ".qvp", after something.
bool IsProjectFileName(const std::string& path);

// What a load ended in.
enum LoadStatus {
    LOAD_COMPLETE,     // the whole file was read and its outermost value closed
    LOAD_REJECTED,     // a byte was rejected at `offset`; the rest was not read
    LOAD_INCOMPLETE,   // the file ended before its outermost value closed
    LOAD_OPEN_FAILED,  // the file could not be opened, or is not a regular file on a
                       // real file system; the tree is untouched
    LOAD_READ_FAILED,  // reading failed part way
    LOAD_NOT_PROJECT,  // no entry before the end or the first rejected byte, and the file is
                       // neither blank nor `{}`: some other file, not a damaged project
};

struct LoadOutcome {
    LoadStatus status;      // see above
    uint64_t offset;        // LOAD_REJECTED: offset of the rejected byte (a refused value's
                            // first byte) from 0
    uint32_t files;         // file entries in the project afterwards
    int error;              // LOAD_OPEN_FAILED, LOAD_READ_FAILED: an errno value, or for a file
                            // that is not read ERROR_NOT_REGULAR or ERROR_PSEUDO_FILE
    uint32_t skipped;       // entries read whole that could not be used (no name or type, a
                            // type the format lacks, a name that makes no file, no object)
    uint64_t firstSkipped;  // offset of the first of them, when skipped > 0
};

// Whether the load took the whole file: every byte read, every entry used.
// Only then may the file be replaced by what was loaded.
bool LoadedWhole(const LoadOutcome& outcome);

// "N entries could not be used (the first at byte B)", or "" when none was
// skipped.
std::string SkippedText(const LoadOutcome& outcome);

// What a load that did not take the whole file says, in one sentence for
// both programs: "project 'P' is damaged at byte 53; 1 file loaded",
// "'P' is not a Quorvel project", "cannot open project 'P': No such file or
// directory". `shown` is the path as the program shows it. Empty for a
// load that took the whole file.
std::string LoadOutcomeText(const std::string& shown, const LoadOutcome& outcome);

// Empties `tree` and loads the project file at `path` into it, 128 bytes at
// a time, stopping at the first rejected byte. The entries read before a
// failure stay; an entry that cannot be used is skipped and counted, and the
// load goes on. A file of 0 bytes, of white space and comments, or `{}` is
// an empty project. `progress`, when given, is told after every block the
// bytes read so far and the file's size.
using LoadProgress = std::function<void(uint64_t done, uint64_t total)>;
LoadOutcome LoadProjectFile(ProjectTree* tree, const char* path, const LoadProgress& progress = nullptr);

// The same from an open stream, which the caller closes; `size` is what
// `progress` is told as the total (0 when not known).
LoadOutcome LoadProjectStream(ProjectTree* tree, FILE* in, const LoadProgress& progress = nullptr,
                              uint64_t size = 0);

#endif
