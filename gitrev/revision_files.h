// The files of a revision, as a checkout of it would show them to an Add:
// the chosen PATHs walked in the revision's tree with the walk's own rules
// (masks, names that begin with '.' skipped, a folder's subfolders before
// its files below the top), each file named as it would be on disk and
// given the blob that holds its content. Nothing is checked out.
#ifndef QUORVEL_GITREV_REVISION_FILES_H
#define QUORVEL_GITREV_REVISION_FILES_H

#include <cstdint>
#include <git2/oid.h>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "addfiles/exclude_rules.h"
#include "functions/function_totals.h"
#include "gitrev/revision.h"
#include "gitrev/work_tree.h"

// What an entry of the list is.
enum : uint8_t {
    REVFILE_BLOB = 0,        // a file: count its blob
    REVFILE_UNREADABLE = 1,  // a link a checkout could not count through (to nothing, in a loop)
    REVFILE_NO_PATH = 2,     // a chosen PATH the revision does not hold
    REVFILE_LINK_OUT = 3,    // a link whose target lies outside the revision's tree
};

// One entry, in walk order.
// Invariant: blob is set only for REVFILE_BLOB; error only for
// REVFILE_UNREADABLE and REVFILE_NO_PATH.
struct RevisionFile {
    std::string path;  // absolute, under the chosen PATH as given
    git_oid blob;      // the content
    uint8_t kind;      // REVFILE_*
    int error;         // the errno a checkout would give (ENOENT, ELOOP, ENOTDIR)
    uint32_t root;     // which chosen PATH it was found under
    bool named = false;  // the chosen PATH itself, not a file a walk met
};

// The totals of one folder of a revision.
struct FolderTotals {
    uint64_t files;                   // files counted below it
    uint64_t size, loc, lloc, comml;  // their totals
    FunctionTotals functions = {};    // their functions' totals, when they were found
};

// A folder walked in a listing: its files (and those below it) are one run
// of the list, and the totals reused below it one run of `reused`.
struct WalkedFolder {
    std::string path;     // as its files are named
    git_oid tree;         // its tree
    size_t fileBegin, fileEnd;      // its files in the list
    size_t reusedBegin, reusedEnd;  // the totals reused below it
    bool linkFree;        // no link below it: its totals depend on its tree alone
};

// Folder totals kept from one revision's listing to the next in a run: a
// folder at the same place with the same tree and no link below it holds
// the same files, so it is not walked again and its totals are reused.
struct WalkMemo {
    std::unordered_map<std::string, std::pair<git_oid, FolderTotals>> known;  // by folder path
    std::vector<WalkedFolder> walked;                         // this listing's walked folders
    std::vector<std::pair<uint32_t, FolderTotals>> reused;    // this listing's reused totals, with their PATH
};

// How a revision's PATHs are walked, and what the walk tells besides the
// files.
struct RevisionWalk {
    std::string masks;                               // the masks folders are walked with
    const ExcludeRules* rules = nullptr;             // what walks leave out besides the masks, or nothing
    WalkMemo* memo = nullptr;                        // folders known from the revision before, or none
    std::vector<std::string>* submodules = nullptr;  // where the submodules met are named, or null
};

// Lists the files of `paths` (absolute and clean, inside the work tree) at
// `revision`, with the walk's masks for walked folders; a PATH that is a
// file is listed as it is. A link is followed as a checkout would follow it when
// its target lies in the revision's tree: to a file, it is that file's
// content; to a folder, it is passed over (a walk never follows one). A
// submodule is an empty folder.
// With `memo`, a folder it knows (same place, same tree) is not walked:
// its totals go to memo->reused instead, and every folder walked is told
// in memo->walked (both emptied first). With `submodules`, the path of
// every submodule met is appended to it. With `rules`, walks leave out
// what they exclude, as a walk of a checkout would (git's own rules are
// not asked: a revision holds tracked files only).
int8_t ListRevisionFiles(const WorkTree& work, const Revision& revision, const std::vector<std::string>& paths,
                         const RevisionWalk& walk, std::vector<RevisionFile>* files, RevError* error);

#endif
