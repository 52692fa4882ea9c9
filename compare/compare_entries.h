// The entries a comparison's rows stand for: a row is one file or folder,
// or a run of folders (CompareRow::levels), and what is shown or printed is
// every folder of a run on a line of its own. Entries are numbered from 0 in
// the rows' order, a run's folders in the order the row lists them.
#ifndef QUORVEL_COMPARE_COMPARE_ENTRIES_H
#define QUORVEL_COMPARE_COMPARE_ENTRIES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compare/project_compare.h"

// One entry: a row and which of its folders.
// Invariant: level < row->levels.
struct CompareEntry {
    const CompareRow* row;  // its row, or null for no entry
    uint32_t level;         // which folder of the row's run: 0 its top, levels - 1 its lowest
};

// The entries of a list of rows, found by number. Rows, and so entries, are
// counted in 32 bits, as a tree's entries are. The rows must outlive it and
// stay as they are (a sort moves them: make it again).
class CompareEntries {
public:
    explicit CompareEntries(const std::vector<CompareRow>& rows);

    size_t Count() const { return m_count; }
    // Entry `number` (< Count()).
    CompareEntry At(size_t number) const;

private:
    const std::vector<CompareRow>& m_rows;  // the rows
    std::vector<uint32_t> m_first;          // per row: the number of its first entry; empty when no row is a run
    size_t m_count;                         // entries in all
};

// The relative path of `entry`, "." for the base: in `scratch`, which the
// result points into.
const char* CompareEntryName(const CompareNames& names, CompareEntry entry, std::string* scratch);

#endif
