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

#include "compare/compare_entries.h"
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

std::string TextOf(const Comparison& comparison, CompareEntry e) {
    std::string scratch;
    const CompareRow& m = *e.row;
    return RowText(CompareEntryName(comparison.names, e, &scratch), m.type, m.status, m.size, m.sizeDelta, m.loc,
                   m.locDelta, m.ratio, m.ratioOld);
}

// Every entry of `rows`, as TextOf shows it.
std::vector<std::string> TextsOf(const Comparison& comparison, const std::vector<CompareRow>& rows) {
    std::vector<std::string> texts;
    const CompareEntries entries(rows);
    for (size_t i = 0; i < entries.Count(); ++i) texts.push_back(TextOf(comparison, entries.At(i)));
    return texts;
}

// Asking for the changed rows alone gives the rows of the whole comparison
// that are not the same, in the same order.
void ExpectChangedOnlyRows(const Comparison& whole, ProjectTree* oldTree, ProjectTree* newTree, int round) {
    const Comparison changed = CompareProjects(oldTree, newTree, true);
    std::vector<std::string> expected;
    const CompareEntries entries(whole.rows);
    for (size_t i = 0; i < entries.Count(); ++i) {
        if (entries.At(i).row->status != COMPARE_SAME) expected.push_back(TextOf(whole, entries.At(i)));
    }
    ASSERT_EQ(TextsOf(changed, changed.rows), expected) << round;
    EXPECT_EQ(changed.oldBase, whole.oldBase) << round;
    EXPECT_EQ(changed.newBase, whole.newBase) << round;
}

// Sorting rows that stand for runs of folders puts their entries where
// sorting one row per entry would: the same sorts, one after another, on
// the rows and on a row per entry (each numbered by its entry, so that its
// name is known after the sort) give the same names in the same order.
void ExpectSortsOfEntries(const Comparison& made, int round) {
    std::vector<CompareRow> rows = made.rows, plain;
    std::vector<std::string> names;
    std::string scratch;
    const CompareEntries entries(rows);
    for (size_t i = 0; i < entries.Count(); ++i) {
        CompareRow row = *entries.At(i).row;
        row.levels = 1;
        row.name = static_cast<uint32_t>(i);
        row.order = static_cast<uint32_t>(i);  // in name order, so its place in it
        plain.push_back(row);
        names.push_back(CompareEntryName(made.names, entries.At(i), &scratch));
    }
    const struct {
        uint8_t key, order;
    } sorts[] = {{KEY_NAME, ORDER_DESCENDING}, {KEY_LOC, ORDER_ASCENDING},   {KEY_STATUS, ORDER_DESCENDING},
                 {KEY_TYPE, ORDER_DESCENDING}, {KEY_SIZE_DELTA, ORDER_ASCENDING}, {KEY_RATIO, ORDER_DESCENDING},
                 {KEY_NAME, ORDER_ASCENDING},  {KEY_STATUS, ORDER_ASCENDING}, {KEY_LOC_DELTA, ORDER_DESCENDING}};
    for (const auto& sort : sorts) {
        SortCompareRows(&rows, sort.order, sort.key);
        SortCompareRows(&plain, sort.order, sort.key);
        std::vector<std::string> sorted, expected;
        const CompareEntries after(rows);
        for (size_t i = 0; i < after.Count(); ++i) sorted.push_back(CompareEntryName(made.names, after.At(i), &scratch));
        for (const CompareRow& row : plain) expected.push_back(names[row.name]);
        ASSERT_EQ(sorted, expected) << round << " key " << int(sort.key) << " order " << int(sort.order);
    }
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
        std::vector<std::string> expected;
        for (const ReferenceRow& s : simple.rows) {
            expected.push_back(
                RowText(s.name, s.type, s.status, s.size, s.sizeDelta, s.loc, s.locDelta, s.ratio, s.ratioOld));
        }
        ASSERT_EQ(TextsOf(made, made.rows), expected) << round;
        ExpectChangedOnlyRows(made, &oldTree, &newTree, round);
        ExpectSortsOfEntries(made, round);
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
