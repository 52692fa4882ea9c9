// The comparison of two projects as it was first written, kept as the
// simple form the comparison is held to: every row holds its whole
// relative path, and paths are matched and ordered as strings.
#ifndef QUORVEL_TESTS_REFERENCE_COMPARE_H
#define QUORVEL_TESTS_REFERENCE_COMPARE_H

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_tree.h"

// A row with its whole relative path ("." for the base).
struct ReferenceRow {
    std::string name;
    uint8_t type;
    uint8_t status;
    uint64_t size, loc, lloc, comml;
    int64_t sizeDelta, locDelta, llocDelta, commlDelta;
    float ratio, ratioOld;
};

struct ReferenceComparison {
    std::vector<ReferenceRow> rows;  // in name order
    std::string oldBase, newBase;
    uint32_t matchedFiles;
};

ReferenceComparison ReferenceCompareProjects(ProjectTree* oldTree, ProjectTree* newTree);
bool ReferenceNameLess(const ReferenceRow& a, const ReferenceRow& b);

#endif
