// What git ignores in a work tree (.gitignore files at every level,
// .git/info/exclude, the user's global excludes file), as libgit2 reads its
// rules, for the walks of an Add.
#ifndef QUORVEL_GITREV_GIT_IGNORE_H
#define QUORVEL_GITREV_GIT_IGNORE_H

#include <string>
#include <vector>

#include "addfiles/exclude_rules.h"
#include "gitrev/work_tree.h"

// Whether git's ignore rules can be used for the walks of `folder` (an
// absolute path): REV_OK when they can, or when the folder lies in no work
// tree (such a walk leaves nothing out); otherwise why not, in `error`:
// another user's work tree that git's safe.directory does not allow, a
// repository libgit2 cannot read. A walk must not go on without rules the
// user asked for.
int8_t CheckGitIgnoreRules(const std::string& folder, RevError* error);

// The ignore check of an Add's walks: whether git ignores a path met by a
// walk of a folder, in the work tree that holds the folder. A walk of a
// folder in no work tree leaves out nothing. The check opens each work tree
// once and keeps it; it is used by one thread at a time (the walk's).
// A .gitignore that is there but cannot be read (a link to itself, no
// permission) gives no rules, as in git, and is named once in
// `unreadable` (when given) as git names it: "b/.gitignore: Too many
// levels of symbolic links"; the list is read once the walks are done.
IgnoredByGit GitIgnoreRules(std::vector<std::string>* unreadable = nullptr);

#endif
