// Files git sees as renamed between a revision and the work tree, so that a
// comparison with the revision can match a file with the path it had.
#ifndef QUORVEL_GITREV_RENAMES_H
#define QUORVEL_GITREV_RENAMES_H

#include <string>
#include <unordered_map>

#include "gitrev/revision.h"
#include "gitrev/work_tree.h"

// A renamed file's full path in the work tree to its full path at the
// revision (as a count of the revision names it).
using FileRenames = std::unordered_map<std::string, std::string>;

// The renames from `revision`'s tree to the work tree (its files as the
// index and the disk have them), found as git finds them: libgit2's rename
// detection at its default similarity. REV_OK, or REV_DAMAGED with `error`
// when the repository could not be read.
int8_t ListRenames(const WorkTree& work, const Revision& revision, FileRenames* renames, RevError* error);

#endif
