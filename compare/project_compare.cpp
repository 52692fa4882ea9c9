#include "compare/project_compare.h"

#include <algorithm>
#include <set>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "compare/compare_entries.h"
#include "compare/compare_name_order.h"
#include "model/tree_place.h"
#include "model/tree_sort.h"

namespace {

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

FileStats StatsOf(const ProjectTree* tree, TreePlace place) {
    return place.node == &tree->root ? RootTotals(tree) : place.node->stats;
}

bool IsRoot(const ProjectTree* tree, TreePlace place) { return place.node == &tree->root; }

// Folders from `deepest` to the root, the root not counted.
int LevelsAbove(const ProjectTree* tree, TreePlace deepest) {
    int levels = 0;
    for (TreePlace p = deepest; !IsRoot(tree, p); p = PlaceParent(p)) ++levels;
    return levels;
}

TreePlace Ascend(const ProjectTree* tree, TreePlace place, int levels) {
    for (; levels > 0 && !IsRoot(tree, place); --levels) place = PlaceParent(place);
    return place;
}

uint32_t FileCount(TreePlace base) {
    uint32_t files = 0;
    std::vector<TreePlace> stack{base};
    while (!stack.empty()) {
        const TreePlace folder = stack.back();
        stack.pop_back();
        PlaceForEachChild(folder, [&](TreePlace child) {
            if (child.node->type == NODE_DIR) {
                stack.push_back(child);
            } else {
                ++files;
            }
        });
    }
    return files;
}

// Files below `from` (a folder of `fromTree`) that are files at the same
// place below `to` (a folder of `toTree`): both walked side by side, each
// name looked up once.
uint32_t CountMatches(TreePlace from, const ProjectTree* toTree, TreePlace to) {
    uint32_t matched = 0;
    std::vector<std::pair<TreePlace, TreePlace>> stack{{from, to}};
    while (!stack.empty()) {
        const TreePlace f = stack.back().first, t = stack.back().second;
        stack.pop_back();
        PlaceForEachChild(f, [&](TreePlace child) {
            const TreePlace other = PlaceChild(toTree, t, PlaceSegment(child));
            if (other.node == nullptr || other.node->type != child.node->type) return;
            if (child.node->type == NODE_FILE) {
                ++matched;
            } else {
                stack.emplace_back(child, other);
            }
        });
    }
    return matched;
}

// The folder of `toTree` below `toBase` at the place that `deepest` has
// `levels` folders below its ancestor that many levels up; no place when
// there is none.
TreePlace SamePlace(const ProjectTree* fromTree, TreePlace deepest, int levels, const ProjectTree* toTree,
                    TreePlace toBase) {
    std::vector<std::string_view> names;
    for (TreePlace p = deepest; !IsRoot(fromTree, p) && static_cast<int>(names.size()) < levels; p = PlaceParent(p)) {
        names.push_back(PlaceSegment(p));
    }
    TreePlace at = toBase;
    for (auto name = names.rbegin(); name != names.rend() && at.node != nullptr; ++name) {
        at = PlaceChild(toTree, at, *name);
        if (at.node != nullptr && at.node->type != NODE_DIR) at = TreePlace{nullptr, 0};
    }
    return at;
}

bool SameCounts(const FileStats& a, const FileStats& b) {
    return a.size == b.size && a.loc == b.loc && a.lloc == b.lloc && a.comml == b.comml;
}

int64_t Delta(uint64_t now, uint64_t before) { return static_cast<int64_t>(now - before); }

CompareRow MakeRow(uint32_t name, uint8_t type, const FileStats* now, const FileStats* before) {
    static const FileStats kNone{0, 0, 0, 0, nullptr, 0.0f};
    const FileStats& n = now != nullptr ? *now : kNone;
    const FileStats& b = before != nullptr ? *before : kNone;
    uint8_t status = now == nullptr ? COMPARE_REMOVED
                     : before == nullptr ? COMPARE_ADDED
                     : SameCounts(n, b)  ? COMPARE_SAME
                                         : COMPARE_CHANGED;
    return CompareRow{name,
                      0,
                      type,
                      status,
                      1,
                      false,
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

// The base's full path; the root has no name, so "" for above the first
// segments.
std::string BasePath(TreePlace base) {
    std::string scratch;
    const char* path = PlacePath(base, &scratch);
    return path == nullptr ? std::string() : std::string(path);
}

// Makes the rows of two folders at the same place (either may be null: a
// folder on one side alone), with their names, walking both trees side by
// side without recursion. A folder's rows below it are made before anything
// after it, so when it is closed they are the last rows, and with
// `changedOnly` the rows of a folder with nothing changed below it (all the
// same) are dropped there and then: comparing two large projects that
// differ little holds little more than what differs.
class RowMaker {
public:
    RowMaker(const ProjectTree* oldTree, const ProjectTree* newTree, bool changedOnly, Comparison* out)
        : m_old(oldTree), m_new(newTree), m_changedOnly(changedOnly), m_out(out) {}

    void Make(TreePlace oldBase, TreePlace newBase) {
        const bool oldAny = m_old->root.children.count > 0, newAny = m_new->root.children.count > 0;
        if (!oldAny && !newAny) return;
        // Room for the most rows there can be (every entry of both trees
        // and the base), taken at once: vectors grown by doubling would
        // hold up to three times the rows' memory while they move, and the
        // pages of room never used are never touched, so they take no
        // memory.
        const size_t rows = size_t{TreeCount(m_old)} + TreeCount(m_new) + 1;
        m_out->rows.reserve(rows);
        m_out->names.reserve(rows);
        m_parentRow.reserve(rows);
        m_changedBelow.reserve(rows);
        m_out->names.push_back(CompareName{kNoCompareName, 1, "."});
        const FileStats now = newAny ? StatsOf(m_new, newBase) : FileStats{};
        const FileStats before = oldAny ? StatsOf(m_old, oldBase) : FileStats{};
        AddRow(MakeRow(0, NODE_DIR, newAny ? &now : nullptr, oldAny ? &before : nullptr), kNoParentRow);
        m_work.push_back(Task{Pair{oldAny ? oldBase : kNoPlace, newAny ? newBase : kNoPlace, 0, 0, false}, false, 0, 0});
        while (!m_work.empty()) {
            const Task task = m_work.back();
            m_work.pop_back();
            if (task.close) {
                Close(task);
                continue;
            }
            // Closed once everything pushed by its expansion is done.
            m_work.push_back(Task{task.pair, true, RowCount(), static_cast<uint32_t>(m_out->names.size())});
            Expand(task.pair);
        }
        assert(m_out->rows.size() <= rows);
    }

private:
    // Rows are counted in 32 bits, as a tree's entries are.
    static constexpr uint32_t kNoParentRow = UINT32_MAX;

    static constexpr TreePlace kNoPlace{nullptr, 0};

    struct Pair {
        TreePlace oldFolder;  // no place when only the new side has it
        TreePlace newFolder;  // no place when only the old side has it
        uint32_t name;        // their name
        uint32_t row;         // their row
        bool tied;            // they, or a folder above them, have a sibling folder whose name is equal once
                              // folded: the entries below them sort among that sibling's, so no run is made
    };

    // Expanding a pair of folders, or closing it once every row below it
    // is made.
    struct Task {
        Pair pair;           // the folders
        bool close;          // close rather than expand
        uint32_t firstRow;   // to close: the first row below the folders
        uint32_t firstName;  // to close: the first name made below them
    };

    uint32_t AddName(uint32_t parent, std::string_view segment) {
        const CompareName* above = parent == 0 ? nullptr : &m_out->names[parent];
        const uint64_t own = segment.size();
        const uint64_t length = above == nullptr ? own
                                : (above->parent == kNoCompareName && above->segment == "/") ? above->length + own
                                                                                              : above->length + 1 + own;
        m_out->names.push_back(CompareName{parent == 0 ? kNoCompareName : parent, length, std::string(segment)});
        return static_cast<uint32_t>(m_out->names.size() - 1);
    }

    uint32_t RowCount() const { return static_cast<uint32_t>(m_out->rows.size()); }

    void AddRow(CompareRow row, uint32_t parentRow) {
        if (row.status != COMPARE_SAME && parentRow != kNoParentRow) m_changedBelow[parentRow] = 1;
        m_out->rows.push_back(row);
        m_parentRow.push_back(parentRow);
        m_changedBelow.push_back(0);
    }

    void Expand(const Pair& p) {
        if (!p.tied && ExpandRun(p)) return;
        // Names a child of the new side and a child of the old side share,
        // when their types differ (a file become a folder).
        std::map<std::pair<const ProjectNode*, uint32_t>, uint32_t> shared;
        m_below.clear();
        if (p.newFolder.node != nullptr) {
            PlaceForEachChild(p.newFolder, [&](TreePlace child) {
                const std::string_view segment = PlaceSegment(child);
                const TreePlace before = p.oldFolder.node != nullptr ? PlaceChild(m_old, p.oldFolder, segment) : kNoPlace;
                const uint32_t name = AddName(p.name, segment);
                const uint8_t type = child.node->type;
                const bool matched = before.node != nullptr && before.node->type == type;
                if (before.node != nullptr && !matched) shared.emplace(std::make_pair(before.node, before.level), name);
                AddRow(MakeRow(name, type, &child.node->stats, matched ? &before.node->stats : nullptr), p.row);
                if (type == NODE_DIR) {
                    m_below.push_back(Below{Pair{matched ? before : kNoPlace, child, name, RowCount() - 1, p.tied}, segment});
                }
            });
        }
        if (p.oldFolder.node != nullptr) {
            PlaceForEachChild(p.oldFolder, [&](TreePlace child) {
                const std::string_view segment = PlaceSegment(child);
                const TreePlace now = p.newFolder.node != nullptr ? PlaceChild(m_new, p.newFolder, segment) : kNoPlace;
                if (now.node != nullptr && now.node->type == child.node->type) return;  // a row of both sides, made above
                auto found = shared.find(std::make_pair(child.node, child.level));
                const uint32_t name = found != shared.end() ? found->second : AddName(p.name, segment);
                AddRow(MakeRow(name, child.node->type, nullptr, &child.node->stats), p.row);
                if (child.node->type == NODE_DIR) {
                    m_below.push_back(Below{Pair{child, kNoPlace, name, RowCount() - 1, p.tied}, segment});
                }
            });
        }
        if (!p.tied) MarkTies();
        for (const Below& folder : m_below) m_work.push_back(Task{folder.pair, false, 0, 0});
    }

    // A folder in a chain of single folders on each side that has it, the
    // next segments the same on both: its one child, and the folders after
    // it while that holds, are one row (of the same counts and status, as
    // each folder of a chain has its lowest's totals). False when the folder
    // is no such place.
    bool ExpandRun(const Pair& p) {
        TreePlace o = p.oldFolder, n = p.newFolder;
        uint32_t levels = 0;
        for (; levels < UINT16_MAX; ++levels) {
            if ((o.node != nullptr && PlaceIsLowest(o)) || (n.node != nullptr && PlaceIsLowest(n))) break;
            const TreePlace oldNext{o.node, o.level + 1}, newNext{n.node, n.level + 1};
            if (o.node != nullptr && n.node != nullptr && PlaceSegment(oldNext) != PlaceSegment(newNext)) break;
            if (o.node != nullptr) o = oldNext;
            if (n.node != nullptr) n = newNext;
        }
        if (levels == 0) return false;
        const TreePlace lowest = n.node != nullptr ? n : o;
        const std::string_view top = NodeSegment(lowest.node, lowest.level + 1 - levels);
        const std::string_view last = PlaceSegment(lowest);
        const std::string_view run(top.data(), static_cast<size_t>(last.data() + last.size() - top.data()));
        const uint32_t name = AddName(p.name, run);
        CompareRow row = MakeRow(name, NODE_DIR, n.node != nullptr ? &n.node->stats : nullptr,
                                 o.node != nullptr ? &o.node->stats : nullptr);
        row.levels = static_cast<uint16_t>(levels);
        AddRow(row, p.row);
        m_work.push_back(Task{Pair{o, n, name, RowCount() - 1, false}, false, 0, 0});
        return true;
    }

    // Marks the folders just found below one folder whose names are equal
    // once folded: what lies below such folders sorts as one folder's
    // entries, so a run there could be parted by its twin's.
    void MarkTies() {
        if (m_below.size() < 2) return;
        m_tieOrder.resize(m_below.size());
        for (size_t k = 0; k < m_below.size(); ++k) m_tieOrder[k] = static_cast<uint32_t>(k);
        const auto folded = [this](uint32_t a, uint32_t b) {
            return CompareNoCase(m_below[a].segment, m_below[b].segment) < 0;
        };
        std::sort(m_tieOrder.begin(), m_tieOrder.end(), folded);
        for (size_t k = 1; k < m_tieOrder.size(); ++k) {
            Below& a = m_below[m_tieOrder[k - 1]];
            Below& b = m_below[m_tieOrder[k]];
            if (CompareNoCase(a.segment, b.segment) == 0) a.pair.tied = b.pair.tied = true;
        }
    }

    // A folder with anything added, removed or changed below it has
    // changed, whatever its totals say. One with nothing changed below has
    // only rows that are the same below it, the last rows made: dropped
    // with their names when only changes are asked for (the names of a
    // file become a folder are shared by two rows, neither the same).
    void Close(const Task& task) {
        const uint32_t row = task.pair.row;
        if (m_changedBelow[row] != 0) {
            CompareRow& folder = m_out->rows[row];
            if (folder.status == COMPARE_SAME) folder.status = COMPARE_CHANGED;
            if (m_parentRow[row] != kNoParentRow) m_changedBelow[m_parentRow[row]] = 1;
            return;
        }
        if (!m_changedOnly) return;
        m_out->rows.resize(task.firstRow);
        m_parentRow.resize(task.firstRow);
        m_changedBelow.resize(task.firstRow);
        m_out->names.resize(task.firstName);
    }

    // A folder found below the one expanded, to expand in turn.
    struct Below {
        Pair pair;                 // its folders
        std::string_view segment;  // its name's own segment
    };

    const ProjectTree* m_old;
    const ProjectTree* m_new;
    bool m_changedOnly;                    // rows that are the same are not wanted
    Comparison* m_out;
    std::vector<Task> m_work;              // folders to expand, and to close once expanded
    std::vector<uint32_t> m_parentRow;     // per row: its folder's row, kNoParentRow for the base
    std::vector<uint8_t> m_changedBelow;   // per row: 1 once a row below it is not the same
    std::vector<Below> m_below;            // the folders below the folder being expanded
    std::vector<uint32_t> m_tieOrder;      // positions in m_below, ordered by folded name
};

}  // namespace

Comparison CompareProjects(ProjectTree* oldTree, ProjectTree* newTree, bool changedOnly) {
    TreeUpdateTotals(oldTree);
    TreeUpdateTotals(newTree);
    const TreePlace oldDeepest = PlaceOfNode(TreeDeepestFolder(oldTree));
    const TreePlace newDeepest = PlaceOfNode(TreeDeepestFolder(newTree));

    // The bases: one side's deepest folder and, on the other, its deepest
    // folder or one of the folders above it. Raising both sides alike
    // matches no file more than raising neither, so these candidates hold
    // the best pair of all; the first best is the deepest. Raising one
    // side's base by some levels puts the names of those levels before its
    // paths: its files then match below the folder of the other side at
    // that place.
    int oldUp = 0, newUp = 0;
    uint32_t best = 0;
    const bool oldAny = oldTree->root.children.count > 0, newAny = newTree->root.children.count > 0;
    if (oldAny && newAny && FileCount(oldDeepest) > 0 && FileCount(newDeepest) > 0) {
        best = CountMatches(oldDeepest, newTree, newDeepest);
        const int oldLevels = LevelsAbove(oldTree, oldDeepest), newLevels = LevelsAbove(newTree, newDeepest);
        for (int up = 1; up <= std::max(oldLevels, newLevels); ++up) {
            if (up <= oldLevels) {
                const TreePlace at = SamePlace(oldTree, oldDeepest, up, newTree, newDeepest);
                uint32_t n = at.node != nullptr ? CountMatches(oldDeepest, newTree, at) : 0;
                if (n > best) best = n, oldUp = up, newUp = 0;
            }
            if (up <= newLevels) {
                const TreePlace at = SamePlace(newTree, newDeepest, up, oldTree, oldDeepest);
                uint32_t n = at.node != nullptr ? CountMatches(newDeepest, oldTree, at) : 0;
                if (n > best) best = n, oldUp = 0, newUp = up;
            }
        }
    }
    const TreePlace oldBase = Ascend(oldTree, oldDeepest, oldUp);
    const TreePlace newBase = Ascend(newTree, newDeepest, newUp);

    Comparison result{{}, {}, BasePath(oldBase), BasePath(newBase), best};
    RowMaker(oldTree, newTree, changedOnly, &result).Make(oldBase, newBase);
    if (changedOnly) {
        std::vector<CompareRow>& rows = result.rows;
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const CompareRow& r) { return r.status == COMPARE_SAME; }),
                   rows.end());
    }
    const std::vector<uint32_t> places = CompareNamePlaces(result.names);
    for (CompareRow& row : result.rows) row.order = places[row.name];
    std::sort(result.rows.begin(), result.rows.end(), CompareNameLess);
    return result;
}

bool CompareNameLess(const CompareRow& a, const CompareRow& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.type < b.type;
}

const char* CompareStatusText(uint8_t status) {
    switch (status) {
    case COMPARE_ADDED: return "added";
    case COMPARE_CHANGED: return "changed";
    case COMPARE_REMOVED: return "removed";
    case COMPARE_UNREADABLE: return "unreadable";
    default: return "same";
    }
}

namespace {

// The names of `paths` below `base`, as the rows name them.
std::set<std::string> NamesBelow(const std::vector<std::string>& paths, const std::string& base) {
    std::set<std::string> names;
    const std::string prefix = base.empty() ? std::string() : base == "/" ? base : base + "/";
    for (const std::string& path : paths) {
        if (path.compare(0, prefix.size(), prefix) == 0 && path.size() > prefix.size()) {
            names.insert(path.substr(prefix.size()));
        }
    }
    return names;
}

}  // namespace

void MarkUnreadable(Comparison* comparison, const std::vector<std::string>& oldUnreadable,
                    const std::vector<std::string>& newUnreadable) {
    if (oldUnreadable.empty() && newUnreadable.empty()) return;
    const std::set<std::string> oldNames = NamesBelow(oldUnreadable, comparison->oldBase);
    const std::set<std::string> newNames = NamesBelow(newUnreadable, comparison->newBase);
    std::string scratch;
    for (CompareRow& row : comparison->rows) {
        if (row.type != NODE_FILE || (row.status != COMPARE_ADDED && row.status != COMPARE_REMOVED)) continue;
        const std::string name = CompareEntryName(comparison->names, CompareEntry{&row, 0}, &scratch);
        const bool added = row.status == COMPARE_ADDED;
        if ((added ? oldNames : newNames).count(name) == 0) continue;
        row.status = COMPARE_UNREADABLE;
        if (!added) {
            // The old side is the one that has it: its counts, as they were.
            row.size = static_cast<uint64_t>(-row.sizeDelta);
            row.loc = static_cast<uint64_t>(-row.locDelta);
            row.lloc = static_cast<uint64_t>(-row.llocDelta);
            row.comml = static_cast<uint64_t>(-row.commlDelta);
            row.ratio = row.ratioOld;
        } else {
            row.ratioOld = row.ratio;
        }
        row.sizeDelta = row.locDelta = row.llocDelta = row.commlDelta = 0;
    }
}
