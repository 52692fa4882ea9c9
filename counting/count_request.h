// What a count reads and what it keeps: the one description every Add,
// Update, comparison, revision and reading of functions gives the counting
// engine (RunCount), in place of a producer and a consumer of its own.
#ifndef QUORVEL_COUNTING_COUNT_REQUEST_H
#define QUORVEL_COUNTING_COUNT_REQUEST_H

#include <cstdint>
#include <string>
#include <vector>

#include "addfiles/add_producer.h"
#include "addfiles/exclude_rules.h"
#include "gitrev/revision.h"
#include "gitrev/revision_counter.h"
#include "gitrev/work_tree.h"

// Where the files come from.
enum : uint8_t {
    READ_ENTRIES,   // `entries`: folders walked with `masks` and `rules`, files as they are, notes
    READ_FILES,     // `files`, as they are
    READ_PROJECT,   // the files of the project tree given to RunCount, in list order
    READ_REVISION,  // `paths` as they are in `revision` of `work`, walked with `masks` and `rules`
};

// What the results become.
enum : uint8_t {
    KEEP_NEW_ROWS,        // rows inserted into the tree, as an Add inserts them
    KEEP_NEW_COUNTS,      // new counts of the tree's files, as an Update gives them (READ_PROJECT only)
    KEEP_FUNCTIONS_ONLY,  // the files' functions alone; the tree stays as it is
    KEEP_ITEMS,           // nothing: each result goes to the listener's Counted, failures too
};

// A count to run. Fields a source does not use are left as they are made.
// Invariant: KEEP_NEW_COUNTS goes with READ_PROJECT; READ_REVISION names
// work, revision and blobs, which outlive the run.
struct CountRequest {
    uint8_t reads = READ_ENTRIES;           // READ_*
    uint8_t keeps = KEEP_NEW_ROWS;          // KEEP_*
    std::vector<AddEntry> entries;          // READ_ENTRIES: what to walk and count, in order
    std::vector<std::string> files;         // READ_FILES: the files, in order
    std::string masks;                      // the masks folders are walked with
    const ExcludeRules* rules = nullptr;    // what walks leave out besides the masks, or nothing
    const WorkTree* work = nullptr;         // READ_REVISION: the repository
    const Revision* revision = nullptr;     // READ_REVISION: the revision
    std::vector<std::string> paths;         // READ_REVISION: absolute and clean, inside the work tree
    BlobCounts* blobs = nullptr;            // READ_REVISION: the blobs counted in this run so far
    WalkMemo* memo = nullptr;               // READ_REVISION: folders known from the revision before, or none
    bool functions = false;                 // keep each file's functions too (a revision's blobs are read
                                            // for theirs when blobs->functions says so)
};

// A request to count `paths` as they are in `revision` of `work`, walked
// with `masks` and `rules`, each blob counted once with `blobs`; it keeps
// new rows, and the files' functions when blobs->functions asks for them.
CountRequest RevisionRequest(const WorkTree* work, const Revision* revision, const std::vector<std::string>& paths,
                             const std::string& masks, const ExcludeRules* rules, BlobCounts* blobs);

// What a run did besides its results.
struct CountOutcome {
    size_t changed = 0;                   // rows added or given other counts, or files given other counts
    size_t generated = 0;                 // files walks left out as generated
    std::vector<std::string> submodules;  // READ_REVISION: folders of submodules among the paths
    std::vector<RevisionFile> files;      // READ_REVISION: the files listed, in the order counted
    RevError error = {REV_OK, "", ""};    // READ_REVISION: why the revision could not be read
};

#endif
