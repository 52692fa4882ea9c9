// What the desktop program's History command asks for: which revisions,
// and the measure to draw.
#ifndef QUORVEL_HISTORY_HISTORY_CHOICE_H
#define QUORVEL_HISTORY_HISTORY_CHOICE_H

#include <cstdint>
#include <string>
#include <vector>

#include "gitrev/revision.h"
#include "model/measure.h"

// Ways of naming the revisions.
enum : uint8_t {
    CHOOSE_LAST_COMMITS = 0,  // the last `count` commits of the current branch
    CHOOSE_TAGS = 1,          // the tags that match `pattern`
    CHOOSE_RANGE = 2,         // a range or list as --history takes it
};

// One answer of the History dialog.
struct HistoryChoice {
    uint8_t way;          // CHOOSE_*
    size_t count;         // CHOOSE_LAST_COMMITS: how many, at least 1
    std::string pattern;  // CHOOSE_TAGS: a mask such as "v6.*"
    std::string range;    // CHOOSE_RANGE: "A..B", "A.." or "R1,R2"
    Measure measure;      // what the chart shows
};

// The revisions `choice` names, oldest first: a range and the last commits
// as they follow each other, tags and lists in ancestry order (a commit
// before its descendants).
int8_t ListChosenRevisions(const WorkTree& work, const HistoryChoice& choice, std::vector<Revision>* revisions,
                           RevError* error);

#endif
