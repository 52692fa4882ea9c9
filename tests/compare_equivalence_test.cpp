// The comparison against its simple form (tests/support/reference_compare):
// the same rows, names, statuses, counts, bases and order, on random pairs
// of trees made to hurt: names equal once folded, names that are prefixes
// of others and sort around '/', a file on one side where the other has a
// folder, absolute and relative paths, and sides whose bases lie at
// different depths.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "compare/compare_sort.h"
#include "compare/project_compare.h"
#include "model/tree_sort.h"
#include "tests/support/reference_compare.h"

namespace {

const char* const kSegments[] = {"a", "A", "b", "ab", "a-b", "a.b", "a_b", "B", "src", "Src", "\xc3\xa9", "z"};

std::string RandomPath(std::mt19937* random, const std::string& prefix) {
    std::uniform_int_distribution<int> depth(1, 4), segment(0, sizeof kSegments / sizeof kSegments[0] - 1);
    std::string path = prefix;
    const int levels = depth(*random);
    for (int i = 0; i < levels; ++i) {
        if (!path.empty() && path.back() != '/') path += "/";
        path += kSegments[segment(*random)];
    }
    return path + ".c";
}

void FillRandom(ProjectTree* tree, std::mt19937* random, const std::string& prefix, int files) {
    std::uniform_int_distribution<int> loc(0, 3), folderInstead(0, 9), elsewhere(0, 19);
    for (int i = 0; i < files; ++i) {
        // Mostly below the side's own prefix; now and then at the top of
        // absolute paths or among relative ones, so that the base may be
        // above the first segments.
        const int where = elsewhere(*random);
        std::string path = RandomPath(random, where == 0 ? "/" : where == 1 ? "Rel/" : prefix);
        // Now and then a file where the other side may have a folder.
        if (folderInstead(*random) == 0) path.erase(path.size() - 2);
        const uint64_t lines = static_cast<uint64_t>(loc(*random));
        FileStats record{lines * 7, lines, lines, lines / 2, strdup(path.c_str()), StatsRatio(lines / 2, lines)};
        TreeInsert(tree, &record);  // a path through a file is refused, as a load would
    }
}

std::string RowText(const std::string& name, uint8_t type, uint8_t status, uint64_t size, int64_t sizeDelta,
                    uint64_t loc, int64_t locDelta, float ratio, float ratioOld) {
    return name + " " + std::to_string(type) + " " + std::to_string(status) + " " + std::to_string(size) + " " +
           std::to_string(sizeDelta) + " " + std::to_string(loc) + " " + std::to_string(locDelta) + " " +
           std::to_string(ratio) + " " + std::to_string(ratioOld);
}

std::string TextOf(const Comparison& comparison, const CompareRow& m) {
    std::string scratch;
    return RowText(CompareRowName(comparison.names, m, &scratch), m.type, m.status, m.size, m.sizeDelta, m.loc,
                   m.locDelta, m.ratio, m.ratioOld);
}

// Asking for the changed rows alone gives the rows of the whole comparison
// that are not the same, in the same order.
void ExpectChangedOnlyRows(const Comparison& whole, ProjectTree* oldTree, ProjectTree* newTree, int round) {
    const Comparison changed = CompareProjects(oldTree, newTree, true);
    std::vector<std::string> expected, made;
    for (const CompareRow& row : whole.rows) {
        if (row.status != COMPARE_SAME) expected.push_back(TextOf(whole, row));
    }
    for (const CompareRow& row : changed.rows) made.push_back(TextOf(changed, row));
    ASSERT_EQ(made, expected) << round;
    EXPECT_EQ(changed.oldBase, whole.oldBase) << round;
    EXPECT_EQ(changed.newBase, whole.newBase) << round;
}

TEST(CompareEquivalence, RandomPairsGiveTheSimpleFormsRows) {
    std::mt19937 random(20261217);
    const char* const prefixes[] = {"/p/", "/p/q/", "/", "/P/", "rel/", "/p/src/"};
    std::uniform_int_distribution<int> pick(0, 5), files(0, 40);
    for (int round = 0; round < 400; ++round) {
        ProjectTree oldTree, newTree, oldAgain, newAgain;
        const std::string oldPrefix = prefixes[pick(random)], newPrefix = prefixes[pick(random)];
        const int oldFiles = files(random), newFiles = files(random);
        std::mt19937 oldRandom(random()), newRandom(random());
        std::mt19937 oldCopy = oldRandom, newCopy = newRandom;
        FillRandom(&oldTree, &oldRandom, oldPrefix, oldFiles);
        FillRandom(&newTree, &newRandom, newPrefix, newFiles);
        FillRandom(&oldAgain, &oldCopy, oldPrefix, oldFiles);
        FillRandom(&newAgain, &newCopy, newPrefix, newFiles);
        const Comparison made = CompareProjects(&oldTree, &newTree);
        const ReferenceComparison simple = ReferenceCompareProjects(&oldAgain, &newAgain);
        ASSERT_EQ(made.oldBase, simple.oldBase) << round;
        ASSERT_EQ(made.newBase, simple.newBase) << round;
        ASSERT_EQ(made.matchedFiles, simple.matchedFiles) << round;
        ASSERT_EQ(made.rows.size(), simple.rows.size()) << round;
        std::string scratch;
        for (size_t i = 0; i < made.rows.size(); ++i) {
            const CompareRow& m = made.rows[i];
            const ReferenceRow& s = simple.rows[i];
            ASSERT_EQ(RowText(CompareRowName(made.names, m, &scratch), m.type, m.status, m.size, m.sizeDelta, m.loc,
                              m.locDelta, m.ratio, m.ratioOld),
                      RowText(s.name, s.type, s.status, s.size, s.sizeDelta, s.loc, s.locDelta, s.ratio, s.ratioOld))
                << round << " row " << i;
        }
        ExpectChangedOnlyRows(made, &oldTree, &newTree, round);
        // Descending by name is the reverse, and a count's ties keep it.
        std::vector<CompareRow> sorted = made.rows;
        SortCompareRows(&sorted, ORDER_DESCENDING, KEY_NAME);
        for (size_t i = 0; i < sorted.size(); ++i) {
            ASSERT_EQ(CompareRowName(made.names, sorted[i], &scratch), simple.rows[simple.rows.size() - 1 - i].name);
        }
    }
}

// Two sides that differ in a few places, as two versions of a project
// mostly do: the changed rows alone are the whole comparison's changed rows,
// while the folders where nothing changed are dropped as they are closed.
TEST(CompareEquivalence, ChangedRowsOfNearlyEqualSides) {
    std::mt19937 random(17122026);
    std::uniform_int_distribution<int> files(0, 60), change(0, 5), pick(0, 5);
    const char* const prefixes[] = {"/p/", "/p/q/", "/", "rel/", "/p/src/", "/P/"};
    for (int round = 0; round < 200; ++round) {
        ProjectTree oldTree, newTree;
        const std::string prefix = prefixes[pick(random)];
        const int count = files(random);
        std::mt19937 oldRandom(random());
        std::mt19937 newRandom = oldRandom;
        FillRandom(&oldTree, &oldRandom, prefix, count);
        FillRandom(&newTree, &newRandom, prefix, count);
        // A few files more on the new side, a few counts changed, one
        // entry gone.
        std::mt19937 extra(random());
        FillRandom(&newTree, &extra, prefix, change(random));
        for (int i = change(random); i > 0 && TreeCount(&newTree) > 0; --i) {
            const uint32_t at = static_cast<uint32_t>(random() % TreeCount(&newTree));
            if (TreeTypeAt(&newTree, at) == NODE_FILE) {
                TreeStatsAt(&newTree, at)->loc += 1;
                MarkAncestorsDirty(ArrayAt(&newTree.nodes, at)->parent);
            }
        }
        if (change(random) == 0 && TreeCount(&newTree) > 0) {
            TreeRemoveAt(&newTree, static_cast<uint32_t>(random() % TreeCount(&newTree)));
            TreeCompact(&newTree);
        }
        const Comparison whole = CompareProjects(&oldTree, &newTree);
        ExpectChangedOnlyRows(whole, &oldTree, &newTree, round);
    }
}

}  // namespace
