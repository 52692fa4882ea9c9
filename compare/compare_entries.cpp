#include "compare/compare_entries.h"

#include <algorithm>
#include <cstring>

CompareEntries::CompareEntries(const std::vector<CompareRow>& rows) : m_rows(rows), m_count(rows.size()) {
    const bool runs = std::any_of(rows.begin(), rows.end(), [](const CompareRow& r) { return r.levels > 1; });
    if (!runs) return;
    m_first.reserve(rows.size());
    uint32_t next = 0;
    for (const CompareRow& r : rows) {
        m_first.push_back(next);
        next += r.levels;
    }
    m_count = next;
}

CompareEntry CompareEntries::At(size_t number) const {
    if (m_first.empty()) return CompareEntry{&m_rows[number], 0};
    const size_t row = static_cast<size_t>(std::upper_bound(m_first.begin(), m_first.end(), number) - m_first.begin()) - 1;
    const CompareRow& r = m_rows[row];
    const uint32_t offset = static_cast<uint32_t>(number - m_first[row]);
    return CompareEntry{&r, r.lowestFirst ? r.levels - 1u - offset : offset};
}

const char* CompareEntryName(const CompareNames& names, CompareEntry entry, std::string* scratch) {
    // Written from its end, the length known.
    const CompareName* name = &names[entry.row->name];
    scratch->assign(name->length, '\0');
    size_t end = name->length;
    for (;;) {
        end -= name->segment.size();
        scratch->replace(end, name->segment.size(), name->segment);
        if (name->parent == kNoCompareName) break;
        const CompareName* above = &names[name->parent];
        // The children of "/" follow it with no second '/'.
        if (!(above->parent == kNoCompareName && above->segment == "/")) (*scratch)[--end] = '/';
        name = above;
    }
    // A folder above a run's lowest is the path up to the end of its own
    // segment: what follows it in the run's name is cut off.
    const uint32_t lowest = entry.row->levels - 1u;
    if (entry.level < lowest) {
        // Counted byte by byte: a run's segments are mostly short, and a
        // search per segment would cost a call each.
        const std::string& run = names[entry.row->name].segment;
        size_t end = 0;
        for (uint32_t slashes = 0;; ++end) {
            if (run[end] == '/' && slashes++ == entry.level) break;
        }
        scratch->resize(scratch->size() - (run.size() - end));
    }
    return scratch->c_str();
}
