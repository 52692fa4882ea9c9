#include "compare/compare_name_order.h"

#include <cstring>

#include "model/segment_order.h"

namespace {

// A comparison's names as OrderBySegments reads them, the base as the top.
// Names folded equal are ordered byte for byte: their paths have the same
// length and their slashes in the same places, so the first byte that
// differs lies in the folders above them (already placed, so their places
// decide) or in their own segments.
class CompareNameTree {
public:
    CompareNameTree(const CompareNames& names, const std::vector<uint32_t>& places)
        : m_names(names), m_places(places), m_first(names.size() + 1, 0), m_below(names.size() - 1) {
        const uint32_t count = static_cast<uint32_t>(names.size());
        for (uint32_t id = 1; id < count; ++id) ++m_first[ParentOf(id) + 1];
        for (uint32_t id = 0; id < count; ++id) m_first[id + 1] += m_first[id];
        std::vector<uint32_t> fill(m_first.begin(), m_first.end() - 1);
        for (uint32_t id = 1; id < count; ++id) m_below[fill[ParentOf(id)]++] = id;
    }

    template <typename F>
    void ForEachChild(uint32_t id, F f) const {
        for (uint32_t k = m_first[id]; k < m_first[id + 1]; ++k) f(m_below[k]);
    }
    bool HasChildren(uint32_t id) const { return m_first[id] != m_first[id + 1]; }
    const char* Segment(uint32_t id) const { return m_names[id].segment.c_str(); }
    bool TieBefore(uint32_t a, uint32_t b) const {
        const uint32_t pa = ParentOf(a), pb = ParentOf(b);
        if (pa != pb) return m_places[pa] < m_places[pb];
        return strcmp(Segment(a), Segment(b)) < 0;
    }

private:
    // The base (0) holds its children, whose parent is kNoCompareName.
    uint32_t ParentOf(uint32_t id) const { return m_names[id].parent == kNoCompareName ? 0u : m_names[id].parent; }

    const CompareNames& m_names;           // the names
    const std::vector<uint32_t>& m_places; // the places given so far
    std::vector<uint32_t> m_first;         // per name: where its children begin in m_below, and end at the next
    std::vector<uint32_t> m_below;         // every name but the base, grouped by parent
};

}  // namespace

std::vector<uint32_t> CompareNamePlaces(const CompareNames& names) {
    std::vector<uint32_t> places(names.size(), 0);
    if (names.empty()) return places;
    uint32_t next = 1;  // the base is first
    OrderBySegments(0u, CompareNameTree(names, places), [&](uint32_t id) { places[id] = next++; });
    return places;
}
