#include "compare/compare_name_order.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/tree_sort.h"

// Why the segments decide (as for a project's names): every name below a
// folder F has the path P(F) + "/" + rest, rest a child's segment c or
// c + "/" + more. Among the names below F, a child c sorts by the key "c"
// and everything below it by the key "c/", whatever follows; children
// folded equal ("Src", "src") share their keys below, so what is below
// them is ordered as one folder. The base's child "/" (the first segment
// of absolute paths) has no '/' after it: its children take the keys "/c"
// and "/c/" beside the base's other children. Names folded equal are then
// ordered byte for byte: their paths have the same length and their
// slashes in the same places, so the first byte that differs lies in the
// folders above them (already placed, so their places decide) or in their
// own segments.

namespace {

struct NameKey {
    std::string text;  // the key: the segment (after "/" for a child of "/"), then "/" for what is below it
    uint32_t id;       // the name
    bool below;        // the key of what is below the name
};

// A piece of work: place one name, or order what is below a group of
// folders whose names are equal once folded.
struct Task {
    uint32_t item;                 // the name to place, or kNoCompareName for a group
    std::vector<uint32_t> folders; // the group
};

}  // namespace

std::vector<uint32_t> CompareNamePlaces(const CompareNames& names) {
    const uint32_t count = static_cast<uint32_t>(names.size());
    std::vector<uint32_t> places(count, 0);
    if (count == 0) return places;
    // Children of each name, the base's children under the base (0).
    std::vector<uint32_t> first(count + 1, 0), below(count > 0 ? count - 1 : 0);
    auto parentOf = [&names](uint32_t id) { return names[id].parent == kNoCompareName ? 0u : names[id].parent; };
    for (uint32_t id = 1; id < count; ++id) ++first[parentOf(id) + 1];
    for (uint32_t id = 0; id < count; ++id) first[id + 1] += first[id];
    std::vector<uint32_t> fill(first.begin(), first.end() - 1);
    for (uint32_t id = 1; id < count; ++id) below[fill[parentOf(id)]++] = id;
    auto children = [&](uint32_t id) { return std::make_pair(below.begin() + first[id], below.begin() + first[id + 1]); };

    uint32_t next = 0;
    places[0] = next++;
    const auto keyBefore = [&](const NameKey& a, const NameKey& b) {
        int folded = CompareNoCase(a.text.c_str(), b.text.c_str());
        if (folded != 0) return folded < 0;
        if (a.below != b.below) return !a.below;
        const uint32_t pa = names[a.id].parent, pb = names[b.id].parent;
        if (pa != pb) return places[pa == kNoCompareName ? 0 : pa] < places[pb == kNoCompareName ? 0 : pb];
        return strcmp(names[a.id].segment.c_str(), names[b.id].segment.c_str()) < 0;
    };
    auto addKeys = [&](uint32_t id, const std::string& before, std::vector<NameKey>* keys) {
        std::string text = before + names[id].segment;
        const auto kids = children(id);
        if (kids.first != kids.second) keys->push_back(NameKey{text + "/", id, true});
        keys->push_back(NameKey{std::move(text), id, false});
    };

    // Work is taken from the back, so a group's pieces are pushed last
    // first; no recursion, as names may lie thousands of folders deep.
    std::vector<Task> work;
    work.push_back(Task{kNoCompareName, {0}});
    std::vector<NameKey> keys;
    while (!work.empty()) {
        Task task = std::move(work.back());
        work.pop_back();
        if (task.item != kNoCompareName) {
            places[task.item] = next++;
            continue;
        }
        keys.clear();
        for (uint32_t folder : task.folders) {
            const auto kids = children(folder);
            for (auto k = kids.first; k != kids.second; ++k) {
                if (folder == 0 && names[*k].segment == "/") {
                    keys.push_back(NameKey{"/", *k, false});
                    const auto grandchildren = children(*k);
                    for (auto g = grandchildren.first; g != grandchildren.second; ++g) addKeys(*g, "/", &keys);
                } else {
                    addKeys(*k, std::string(), &keys);
                }
            }
        }
        std::sort(keys.begin(), keys.end(), keyBefore);
        for (size_t end = keys.size(); end > 0;) {
            const NameKey& last = keys[end - 1];
            if (!last.below) {
                work.push_back(Task{last.id, {}});
                --end;
                continue;
            }
            size_t begin = end - 1;
            while (begin > 0 && keys[begin - 1].below &&
                   CompareNoCase(keys[begin - 1].text.c_str(), last.text.c_str()) == 0) {
                --begin;
            }
            Task group{kNoCompareName, {}};
            for (size_t k = begin; k < end; ++k) group.folders.push_back(keys[k].id);
            work.push_back(std::move(group));
            end = begin;
        }
    }
    return places;
}
