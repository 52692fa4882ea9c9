// What git ignores in a work tree (.gitignore files at every level,
// .git/info/exclude, the user's global excludes file), as libgit2 reads its
// rules, for the walks of an Add.
#ifndef QUORVEL_GITREV_GIT_IGNORE_H
#define QUORVEL_GITREV_GIT_IGNORE_H

#include "addfiles/exclude_rules.h"

// The ignore check of an Add's walks: whether git ignores a path met by a
// walk of a folder, in the work tree that holds the folder. A walk of a
// folder in no work tree leaves out nothing. The check opens each work tree
// once and keeps it; it is used by one thread at a time (the walk's).
IgnoredByGit GitIgnoreRules();

#endif
