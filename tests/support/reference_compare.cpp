#include "tests/support/reference_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "compare/project_compare.h"
#include "model/tree_place.h"
#include "model/tree_sort.h"

namespace {

// One file or folder of a side, at or below the side's base.
struct SideEntry {
    std::string rel;   // path relative to the base, "" for the base itself
    uint8_t type;      // NODE_DIR or NODE_FILE
    FileStats stats;   // counts and ratio; the path is not used
};

// One side of the comparison: its entries and where to find them.
// Invariant: the keys of `find` refer to the rels of `entries`, which do
// not move while it is filled.
struct Side {
    std::vector<SideEntry> entries;                            // the base first, then every entry below it
    std::unordered_map<std::string_view, uint32_t> find[2];    // per type (NODE_DIR, NODE_FILE): rel -> position
    uint32_t files = 0;                                        // file entries
};

// The position of the entry of `type` at `rel`, or -1.
int64_t Find(const Side& side, uint8_t type, std::string_view rel) {
    auto found = side.find[type & 1].find(rel);
    return found == side.find[type & 1].end() ? -1 : static_cast<int64_t>(found->second);
}

// The relative path of `name` in the folder whose relative path is `folder`.
// Only the first segment of an absolute path is named "/", and its
// children's paths begin with it, without a second slash.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder == "/") return folder + name;
    return folder + "/" + name;
}

// The totals above the first segments, where no node holds them.
FileStats RootTotals(const ProjectTree* tree) {
    FileStats total{0, 0, 0, 0, nullptr, 0.0f};
    for (uint32_t i = 0; i < tree->root.children.count; ++i) {
        const ProjectNode* child = ArrayCells(&tree->root.children)[i];
        if (child == nullptr) continue;
        total.size += child->stats.size;
        total.loc += child->stats.loc;
        total.lloc += child->stats.lloc;
        total.comml += child->stats.comml;
    }
    total.ratio = StatsRatio(total.comml, total.lloc);
    return total;
}

// Every entry at or below `base` (the root for above the first segments),
// with paths relative to it. A tree without files gives no entry at all.
Side CollectSide(const ProjectTree* tree, TreePlace base) {
    Side side;
    if (tree->root.children.count == 0) return side;
    side.entries.push_back(SideEntry{"", NODE_DIR, base.node == &tree->root ? RootTotals(tree) : base.node->stats});
    // Depth first without recursion: a hostile tree may be deep.
    std::vector<std::pair<TreePlace, std::string>> stack{{base, std::string()}};
    while (!stack.empty()) {
        auto [folder, rel] = std::move(stack.back());
        stack.pop_back();
        PlaceForEachChild(folder, [&, rel = rel](TreePlace child) {
            std::string childRel = Join(rel, std::string(PlaceSegment(child)));
            side.entries.push_back(SideEntry{childRel, child.node->type, child.node->stats});
            if (child.node->type == NODE_DIR) {
                stack.emplace_back(child, std::move(childRel));
            } else {
                ++side.files;
            }
        });
    }
    for (uint32_t i = 0; i < side.entries.size(); ++i) {
        side.find[side.entries[i].type & 1].emplace(side.entries[i].rel, i);
    }
    return side;
}

// The relative path, from `levels` folders above `deepest`, of `deepest`
// itself; "" for none.
std::string PathFromAbove(const ProjectTree* tree, TreePlace deepest, int levels) {
    std::vector<std::string> names;
    for (TreePlace n = deepest; n.node != &tree->root && static_cast<int>(names.size()) < levels; n = PlaceParent(n)) {
        names.emplace_back(PlaceSegment(n));
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) path = Join(path, *name);
    return path;
}

// Folders from `deepest` to the root, the root not counted.
int LevelsAbove(const ProjectTree* tree, TreePlace deepest) {
    int levels = 0;
    for (TreePlace n = deepest; n.node != &tree->root; n = PlaceParent(n)) ++levels;
    return levels;
}

TreePlace Ascend(const ProjectTree* tree, TreePlace place, int levels) {
    for (; levels > 0 && place.node != &tree->root; --levels) place = PlaceParent(place);
    return place;
}

// Files of `from` that are files of `to` once `prefix` (a folder of `to`
// relative to its base) is put before their paths.
uint32_t CountMatches(const Side& from, const Side& to, const std::string& prefix) {
    if (!prefix.empty() && Find(to, NODE_DIR, prefix) < 0) return 0;
    uint32_t matched = 0;
    for (const SideEntry& e : from.entries) {
        if (e.type == NODE_FILE && Find(to, NODE_FILE, Join(prefix, e.rel)) >= 0) ++matched;
    }
    return matched;
}

bool SameCounts(const FileStats& a, const FileStats& b) {
    return a.size == b.size && a.loc == b.loc && a.lloc == b.lloc && a.comml == b.comml;
}

int64_t Delta(uint64_t now, uint64_t before) { return static_cast<int64_t>(now - before); }

ReferenceRow MakeRow(std::string rel, uint8_t type, const FileStats* now, const FileStats* before) {
    static const FileStats kNone{0, 0, 0, 0, nullptr, 0.0f};
    const FileStats& n = now != nullptr ? *now : kNone;
    const FileStats& b = before != nullptr ? *before : kNone;
    uint8_t status = now == nullptr ? COMPARE_REMOVED
                     : before == nullptr ? COMPARE_ADDED
                     : SameCounts(n, b)  ? COMPARE_SAME
                                         : COMPARE_CHANGED;
    return ReferenceRow{rel.empty() ? std::string(".") : std::move(rel),
                      type,
                      status,
                      n.size,
                      n.loc,
                      n.lloc,
                      n.comml,
                      Delta(n.size, b.size),
                      Delta(n.loc, b.loc),
                      Delta(n.lloc, b.lloc),
                      Delta(n.comml, b.comml),
                      n.ratio,
                      b.ratio};
}

// The folder above a relative path: "" for the base's children, "/" for
// the children of an absolute path's first segment.
std::string_view ParentOf(std::string_view rel) {
    size_t slash = rel.rfind('/');
    if (slash == std::string_view::npos) return std::string_view();
    if (slash == 0) return rel.size() > 1 ? std::string_view("/") : std::string_view();
    return rel.substr(0, slash);
}

// A folder with anything added, removed or changed below it has changed,
// whatever its totals say. The base's row, `baseRow`, is named "." but its
// relative path is "".
void MarkChangedFolders(std::vector<ReferenceRow>* rows, size_t baseRow) {
    auto rel = [&](size_t i) { return i == baseRow ? std::string_view() : std::string_view((*rows)[i].name); };
    std::unordered_map<std::string_view, size_t> folders;
    for (size_t i = 0; i < rows->size(); ++i) {
        if ((*rows)[i].type == NODE_DIR) folders.emplace(rel(i), i);
    }
    std::vector<bool> marked(rows->size(), false);
    for (size_t i = 0; i < rows->size(); ++i) {
        if ((*rows)[i].status == COMPARE_SAME || i == baseRow) continue;
        std::string_view folder = rel(i);
        do {
            folder = ParentOf(folder);
            auto found = folders.find(folder);
            if (found == folders.end() || marked[found->second]) break;
            marked[found->second] = true;
            ReferenceRow& row = (*rows)[found->second];
            if (row.status == COMPARE_SAME) row.status = COMPARE_CHANGED;
        } while (!folder.empty());
    }
}

// The base's full path; the root has no name, so "" for above the first
// segments.
std::string BasePath(TreePlace base) {
    std::string scratch;
    const char* path = PlacePath(base, &scratch);
    return path == nullptr ? std::string() : std::string(path);
}

}  // namespace

ReferenceComparison ReferenceCompareProjects(ProjectTree* oldTree, ProjectTree* newTree) {
    TreeUpdateTotals(oldTree);
    TreeUpdateTotals(newTree);
    const TreePlace oldDeepest = PlaceOfNode(TreeDeepestFolder(oldTree));
    const TreePlace newDeepest = PlaceOfNode(TreeDeepestFolder(newTree));
    Side oldSide = CollectSide(oldTree, oldDeepest);
    Side newSide = CollectSide(newTree, newDeepest);

    // The bases: one side's deepest folder and, on the other, its deepest
    // folder or one of the folders above it. Raising both sides alike
    // matches no file more than raising neither, so these candidates hold
    // the best pair of all; the first best is the deepest.
    int oldUp = 0, newUp = 0;
    uint32_t best = 0;
    if (oldSide.files > 0 && newSide.files > 0) {
        best = CountMatches(oldSide, newSide, std::string());
        const int oldLevels = LevelsAbove(oldTree, oldDeepest), newLevels = LevelsAbove(newTree, newDeepest);
        for (int up = 1; up <= std::max(oldLevels, newLevels); ++up) {
            if (up <= oldLevels) {
                uint32_t n = CountMatches(oldSide, newSide, PathFromAbove(oldTree, oldDeepest, up));
                if (n > best) best = n, oldUp = up, newUp = 0;
            }
            if (up <= newLevels) {
                uint32_t n = CountMatches(newSide, oldSide, PathFromAbove(newTree, newDeepest, up));
                if (n > best) best = n, oldUp = 0, newUp = up;
            }
        }
    }
    const TreePlace oldBase = Ascend(oldTree, oldDeepest, oldUp);
    const TreePlace newBase = Ascend(newTree, newDeepest, newUp);
    if (oldUp > 0) oldSide = CollectSide(oldTree, oldBase);
    if (newUp > 0) newSide = CollectSide(newTree, newBase);

    ReferenceComparison result{{}, BasePath(oldBase), BasePath(newBase), best};
    // The rows take the sides' names as they are made, and the sides go
    // before the rows are marked and sorted: a large comparison holds each
    // name once.
    result.rows.reserve(newSide.entries.size() + oldSide.entries.size());
    size_t baseRow = SIZE_MAX;
    std::vector<bool> oldTaken(oldSide.entries.size(), false);
    newSide.find[0].clear();
    newSide.find[1].clear();
    for (SideEntry& n : newSide.entries) {
        const int64_t found = Find(oldSide, n.type, n.rel);
        const FileStats* before = nullptr;
        if (found >= 0) {
            oldTaken[static_cast<size_t>(found)] = true;
            before = &oldSide.entries[static_cast<size_t>(found)].stats;
        }
        if (n.rel.empty()) baseRow = result.rows.size();
        result.rows.push_back(MakeRow(std::move(n.rel), n.type, &n.stats, before));
    }
    newSide = Side();
    oldSide.find[0].clear();
    oldSide.find[1].clear();
    for (size_t i = 0; i < oldSide.entries.size(); ++i) {
        if (oldTaken[i]) continue;
        SideEntry& o = oldSide.entries[i];
        if (o.rel.empty()) baseRow = result.rows.size();
        result.rows.push_back(MakeRow(std::move(o.rel), o.type, nullptr, &o.stats));
    }
    oldSide = Side();
    MarkChangedFolders(&result.rows, baseRow);
    std::sort(result.rows.begin(), result.rows.end(), ReferenceNameLess);
    return result;
}

bool ReferenceNameLess(const ReferenceRow& a, const ReferenceRow& b) {
    bool aBase = a.type == NODE_DIR && a.name == ".", bBase = b.type == NODE_DIR && b.name == ".";
    if (aBase != bBase) return aBase;
    int folded = CompareNoCase(a.name.c_str(), b.name.c_str());
    if (folded != 0) return folded < 0;
    int exact = strcmp(a.name.c_str(), b.name.c_str());
    if (exact != 0) return exact < 0;
    return a.type < b.type;
}
