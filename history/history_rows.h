// A folder's history: the totals of chosen PATHs at a series of revisions
// of their repository, one row per revision and PATH.
#ifndef QUORVEL_HISTORY_HISTORY_ROWS_H
#define QUORVEL_HISTORY_HISTORY_ROWS_H

#include <cstdint>
#include <string>
#include <vector>

#include "gitrev/revision.h"
#include "gitrev/revision_counter.h"
#include "model/measure.h"

// The totals of one PATH at one revision.
// Invariant: ratio == StatsRatio(comml, lloc); all zero where the revision
// does not hold the PATH.
struct HistoryRow {
    std::string rev;     // the revision's label: a tag pointing at it, else 12 hex digits
    std::string commit;  // the commit id in full
    std::string date;    // the committer date, "2022-12-11T22:15:18Z"
    int64_t time;        // the same in seconds since 1970
    std::string path;    // the PATH, absolute and clean
    uint64_t files;      // files counted under it
    uint64_t size, loc, lloc, comml;  // their totals
    float ratio;         // comml / lloc
    FunctionTotals functions = {};  // their functions' totals, when the run found functions
};

// The revisions `text` names: a range "A..B" or "A.." (A..HEAD), the
// first-parent commits of B that A does not reach, oldest first, after A
// itself; or revisions separated by ',', in the order given.
int8_t ListHistoryRevisions(const WorkTree& work, const std::string& text, std::vector<Revision>* revisions,
                            RevError* error);

// Keeps the revisions at positions 0, step, 2 step, ... and the last.
void KeepEveryStep(std::vector<Revision>* revisions, size_t step);

// A history to count: the PATHs at every revision, in order.
// Invariant: work and blobs outlive the count.
struct HistoryRequest {
    const WorkTree* work = nullptr;        // the repository
    std::vector<Revision> revisions;       // in the order their rows come
    std::vector<std::string> paths;        // absolute and clean, inside the work tree
    std::string masks;                     // the masks folders are walked with
    const ExcludeRules* rules = nullptr;   // what walks leave out besides the masks, or nothing
    BlobCounts* blobs = nullptr;           // each blob is counted once in the whole run; with
                                           // blobs->functions the rows hold the function totals too
    uint32_t ccnLimit = 15;                // above it a function is "over"
};

// What a history count tells the one who asked for it.
class HistoryListener {
public:
    virtual ~HistoryListener() = default;
    // As the counting goes on: the revision's position, the results taken
    // of it and the last one. False stops.
    virtual bool Show(size_t revision, size_t taken, const CountedItem* last) = 0;
    // A file that could not be counted (a PATH a revision lacks is none:
    // it gives zeros).
    virtual void Failed(const CountedItem& item) = 0;
};

// Counts the request's PATHs at every revision, in order, and appends their
// rows (revision by revision, PATHs in their order). REV_STOPPED when the
// listener stopped it, the rows of the revisions done kept; a revision that
// cannot be read gives its error in `error`.
int8_t CountHistory(const HistoryRequest& request, HistoryListener* listener, std::vector<HistoryRow>* rows,
                    RevError* error);

// The value of a row by `measure` (a chart of a measure of functions needs
// the functions found).
double HistoryValue(const HistoryRow& row, Measure measure);

#endif
