// A revision of a repository: a commit, found by any name git accepts (a
// tag, a branch, HEAD~10, an id), and how people see it.
#ifndef QUORVEL_GITREV_REVISION_H
#define QUORVEL_GITREV_REVISION_H

#include <cstdint>
#include <git2/oid.h>
#include <map>
#include <string>
#include <vector>

#include "gitrev/work_tree.h"

// One commit.
struct Revision {
    git_oid commit;  // the commit's id
    git_oid tree;    // its tree: the files as a checkout of it has them
    int64_t time;    // its committer date, seconds since 1970 UTC
};

// Finds the commit `text` names (a tag, a branch, HEAD~10, an id: anything
// git accepts; tags and other objects are peeled to the commit).
int8_t ResolveRevision(const WorkTree& work, const std::string& text, Revision* revision, RevError* error);

// The first-parent commits of `to` that `from` does not reach, oldest
// first, after `from` itself: the points of a range from..to.
int8_t ListRangeRevisions(const WorkTree& work, const std::string& from, const std::string& to,
                          std::vector<Revision>* revisions, RevError* error);

// The last `count` first-parent commits of HEAD, oldest first.
int8_t ListLastCommits(const WorkTree& work, size_t count, std::vector<Revision>* revisions, RevError* error);

// The commits of the tags whose names match `pattern` ('*' and '?' as in
// masks), in the order of their committer dates (ties by tag name), each
// commit once.
int8_t ListTagRevisions(const WorkTree& work, const std::string& pattern, std::vector<Revision>* revisions,
                        RevError* error);

// Puts `revisions` in ancestry order: a commit before every commit that
// descends from it; commits on separate lines of history by their
// committer dates (newer later), the order walking the history gives.
int8_t SortByAncestry(const WorkTree& work, std::vector<Revision>* revisions, RevError* error);

// The commit id in full hex (40 digits).
std::string CommitHex(const git_oid& id);

// The committer date as "2022-12-11T22:15:18Z".
std::string RevisionDate(int64_t time);

// For each commit a tag points at, the first such tag in name order (its
// name without "refs/tags/").
using TagNames = std::map<std::string, std::string>;  // commit hex -> tag name
TagNames ListTagNames(const WorkTree& work);

// How a revision is labelled: its tag, else the first 12 hex digits of its
// id.
std::string RevisionLabel(const TagNames& tags, const Revision& revision);

#endif
