// Counting many files at once on several threads, with the same outcome as
// counting them one after another.
#ifndef QUORVEL_MODEL_COUNT_BATCH_H
#define QUORVEL_MODEL_COUNT_BATCH_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/line_counter.h"
#include "model/project_tree.h"

// The outcome of counting one file. `stats.path` is not set.
struct CountOutcome {
    FileStats stats;  // the counts, zero unless result is COUNT_OK
    int8_t result;    // CountFile's result
    int error;        // errno after a failure (see CountFile), else 0
};

// Counts every path into `outcomes` (same positions) on up to `threads`
// threads. `done`, when given, is raised once per file counted so another
// thread can show progress.
void CountBatch(const std::vector<std::string>& paths, unsigned threads,
                std::vector<CountOutcome>* outcomes, std::atomic<size_t>* done);

// Counts every file of `tree` again on up to `threads` threads, leaving the
// tree as TreeRecountAll does. `failed`, when given, hears of each file that
// could not be read now, in list order; its counts are zero.
void RecountTree(ProjectTree* tree, unsigned threads,
                 const std::function<void(const char* path, const CountOutcome& outcome)>& failed);

#endif
