// What changed from a revision to the work tree, as git sees it: the files
// renamed since (so that a comparison with the revision can match a file
// with the path it had), and the files whose content did not change (so
// that a comparison that only looks for what got worse need not read them).
#ifndef QUORVEL_GITREV_WORK_TREE_DIFF_H
#define QUORVEL_GITREV_WORK_TREE_DIFF_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gitrev/revision.h"
#include "gitrev/work_tree.h"

// A renamed file's full path in the work tree to its full path at the
// revision (as a count of the revision names it).
using FileRenames = std::unordered_map<std::string, std::string>;

// Files of a work tree, kept as one text of their relative paths (a large
// tree's paths would otherwise be as many allocations).
// Invariant: names are (begin, length) in text, sorted by their bytes, no
// two alike.
struct WorkTreeFiles {
    std::string root;                                  // the work tree's folder, with a trailing '/'
    std::string text;                                  // the relative paths, one after another
    std::vector<std::pair<uint32_t, uint32_t>> names;  // each path's place in text
};

// Whether `files` hold the file whose full path is `path`.
bool WorkTreeFilesHold(const WorkTreeFiles& files, const std::string& path);

// The differences of one work tree from one revision.
// Invariant: no path is both renamed and unchanged.
struct WorkTreeDiff {
    FileRenames renames;      // the renames, found with libgit2's rename detection at its default similarity
    WorkTreeFiles unchanged;  // when asked for: the files whose content on disk is their blob at the revision
    bool read = false;        // the diff was taken
};

// Diffs `revision`'s tree with the work tree (its files as the index and
// the disk have them). With `unchanged`, also lists the files the diff
// proves unchanged: regular files the index holds unconflicted, whose blob
// there is the revision's and whose content on disk is that blob, proved
// by the index's stat data or, where those differ, by hashing the file.
// A link, a file git is told to assume unchanged or to skip, and anything
// the index does not hold is never listed. REV_OK, or REV_DAMAGED with
// `error` when the repository could not be read.
int8_t DiffWorkTree(const WorkTree& work, const Revision& revision, bool unchanged, WorkTreeDiff* diff,
                    RevError* error);

#endif
