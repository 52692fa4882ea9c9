// Comparing two snapshots of a code base: an old and a new project tree,
// matched entry by entry by their paths relative to a base folder on each
// side, giving one row per file and folder with its status and the change
// of every count. No GUI: quorvel-cli prints the rows and the desktop
// program shows them.
#ifndef QUORVEL_COMPARE_PROJECT_COMPARE_H
#define QUORVEL_COMPARE_PROJECT_COMPARE_H

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_tree.h"

// What became of an entry. The values follow the words' alphabetical
// order, so sorting by status sorts by the word shown.
// COMPARE_UNREADABLE: a file one side could not count (an unreadable file,
// a lost object of a repository), shown with the other side's counts and
// no change, never as added or removed.
enum : uint8_t { COMPARE_ADDED = 0, COMPARE_CHANGED = 1, COMPARE_REMOVED = 2, COMPARE_SAME = 3, COMPARE_UNREADABLE = 4 };

// The names of a comparison's rows. Each is a segment below the name of
// its folder, so a name is held once however deep it lies; the relative
// path is built when a row is shown or printed (CompareEntryName). The name
// of a row that stands for a run of folders holds all their segments,
// joined by '/'.
const uint32_t kNoCompareName = UINT32_MAX;
struct CompareName {
    uint32_t parent;      // the name of the folder above; kNoCompareName for the base and its children
    uint64_t length;      // bytes of the whole relative path
    std::string segment;  // its own segment: "." for the base, "/" for the first segment of absolute
                          // paths; a run's segments joined by '/'
};
using CompareNames = std::vector<CompareName>;

// One file or folder at or below either base, or a run of folders that
// each hold only the next: a deep chain of single folders, whose rows would
// all have the same counts and status, is one row that stands for each of
// them (see compare_entries.h), so its names and rows cost no more than a
// shallow folder's.
// Invariants: a removed row has zero counts and deltas that are minus the
// old counts; an added row has deltas equal to its counts; a "same" file
// has equal counts on both sides, a "same" folder also nothing added,
// removed or changed below it. A row of more than one level is a folder;
// its folders come one right after the other in name order (nothing else
// sorts between them), the top first, and its name's segment holds as many
// segments as it has levels.
struct CompareRow {
    uint32_t name;         // its relative path (a run's lowest folder's): a name of the comparison's names, 0 for
                           // the base (".")
    uint32_t order;        // its name's place in name order (see CompareNameLess), the base 0
    uint8_t type;          // NODE_DIR or NODE_FILE
    uint8_t status;        // COMPARE_*
    uint16_t levels;       // the folders it stands for: 1, or the length of a run
    bool lowestFirst;      // its folders are listed from the lowest up (after a descending sort)
    uint64_t size, loc, lloc, comml;                     // the new side's counts; 0 when removed
    int64_t sizeDelta, locDelta, llocDelta, commlDelta;  // new minus old
    float ratio, ratioOld;  // comment ratio of the new and the old side; 0 where the entry is not
};

// The comparison of two projects.
struct Comparison {
    std::vector<CompareRow> rows;  // in name order (see CompareNameLess), a run's folders top first
    CompareNames names;            // every row's name; the base's is 0
    std::string oldBase;           // full path of the old side's base, "" for above the first segments
    std::string newBase;           // the same for the new side
    uint32_t matchedFiles;         // files found on both sides
};

// Matches the entries of the two trees and makes the rows. On each side the
// candidate bases are the deepest folder that holds every file and the
// folders above it; the pair under which most files match (same relative
// path, a file on both sides) is taken, on a tie the deepest pair. Entries
// match only when their type agrees too. A side without files has its
// deepest folder as base, so every entry of the other side is added (or
// removed). Folder totals of both trees are brought up to date. With
// `changedOnly` the rows that are the same are left out (and never all held
// at once).
Comparison CompareProjects(ProjectTree* oldTree, ProjectTree* newTree, bool changedOnly = false);

// The name order of the rows, the order of the project's own rows: the
// base first, then by relative path with A-Z folded (CompareNoCase), then
// by the exact bytes, a folder before a file of the same name. The places
// of the names are found once (CompareRow::order), so it compares numbers.
bool CompareNameLess(const CompareRow& a, const CompareRow& b);

// Marks as COMPARE_UNREADABLE the rows of files that one side lacks only
// because it could not count them: an added file named (by its full path)
// in `oldUnreadable`, a removed one in `newUnreadable`. Such a row keeps
// the side it has: its counts (a removed file's old counts taken as its
// counts) and no change.
void MarkUnreadable(Comparison* comparison, const std::vector<std::string>& oldUnreadable,
                    const std::vector<std::string>& newUnreadable);

// "added", "changed", "removed", "same" or "unreadable".
const char* CompareStatusText(uint8_t status);

#endif
