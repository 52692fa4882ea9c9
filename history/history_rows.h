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

// Counts `paths` at every revision, in order, and appends their rows
// (revision by revision, PATHs in their order). A blob is counted once in
// the whole run. `show` is asked as the counting goes on, with the
// revision's position; false stops (REV_STOPPED, the rows of the revisions
// done kept). Files that cannot be counted go to `failed`; a PATH missing
// at a revision is no failure, it gives zeros. With `rules`, walks leave
// out what the user's patterns exclude. With counts->functions, the rows
// hold the function totals too ("over": above `ccnLimit`).
using HistoryShow = std::function<bool(size_t revision, size_t taken, const CountedItem* last)>;
int8_t CountHistory(const WorkTree& work, const std::vector<Revision>& revisions,
                    const std::vector<std::string>& paths, const std::string& masks, BlobCounts* counts,
                    const HistoryShow& show, const ItemFailed& failed, std::vector<HistoryRow>* rows, RevError* error,
                    const ExcludeRules* rules = nullptr, uint32_t ccnLimit = 15);

// The value of a row by `measure` (a chart of a measure of functions needs
// the functions found).
double HistoryValue(const HistoryRow& row, Measure measure);

#endif
