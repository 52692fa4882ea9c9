#include "model/project_tree.h"

#include <vector>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace {

char* CopyBytes(const char* bytes, size_t length) {
    auto* copy = static_cast<char*>(malloc(length + 1));
    if (copy == nullptr) return nullptr;
    memcpy(copy, bytes, length);
    copy[length] = '\0';
    return copy;
}

// Adds `more` to `*sum`, stopping at 2^64-1: a total that wrapped would
// show a large folder as a small one.
void AddSaturating(uint64_t* sum, uint64_t more) { *sum = more > UINT64_MAX - *sum ? UINT64_MAX : *sum + more; }

// Recomputes a dirty directory's totals from its children, bringing dirty
// subdirectories up to date first.
void UpdateTotals(ProjectNode* node) {
    if (node->dirty != 1) return;
    node->dirty = 0;
    FileStats& s = node->stats;
    s.size = s.loc = s.lloc = s.comml = 0;
    s.ratio = 0.0f;
    for (uint32_t i = 0; i < node->children.count; ++i) {
        ProjectNode* child = ArrayCells(&node->children)[i];
        if (child == nullptr) continue;
        UpdateTotals(child);
        AddSaturating(&s.size, child->stats.size);
        AddSaturating(&s.loc, child->stats.loc);
        AddSaturating(&s.lloc, child->stats.lloc);
        AddSaturating(&s.comml, child->stats.comml);
    }
    s.ratio = StatsRatio(s.comml, s.lloc);
}

void ForgetChild(ProjectTree* tree, const ProjectNode* node) {
    tree->children.Erase(node);
}

// Empties the cells of every level of `node`, which is about to go.
void ClearCells(ProjectTree* tree, const ProjectNode* node) {
    ArrayClearAt(&tree->nodes, node->index);
    auto upper = tree->chainCells.find(node);
    if (upper == tree->chainCells.end()) return;
    for (uint32_t cell : upper->second) ArrayClearAt(&tree->nodes, cell);
    tree->chainCells.erase(upper);
}

// Removes everything below `node`: each child's own descendants first, then
// the child itself from the flat list and from `node`.
void RemoveDescendants(ProjectTree* tree, ProjectNode* node) {
    NodeArray* kids = &node->children;
    for (uint32_t i = 0; i < kids->count; ++i) {
        ProjectNode* child = ArrayCells(kids)[i];
        if (child == nullptr) continue;
        RemoveDescendants(tree, child);
        ClearCells(tree, child);
        ForgetChild(tree, child);
        ArrayDeleteAt(kids, i);
    }
    ArrayCompact(kids, false);
}

// A segment of a path: `length` bytes from `start`.
struct Segment {
    const char* start;
    size_t length;
    bool last;         // nothing follows, so the segment names the file
    const char* next;  // where the following segment begins
};

// The segment that begins at `p`. The leading '/' of an absolute path is a
// segment of its own; elsewhere a segment runs to the next '/' or the end.
// An empty segment (two '/' in a row, or a '/' at the end) has length 0.
Segment NextSegment(const char* path, const char* p) {
    if (p == path && *p == '/') return Segment{p, 1, p[1] == '\0', p + 1};
    const char* q = p;
    while (*q != '\0' && *q != '/') ++q;
    return Segment{p, static_cast<size_t>(q - p), *q == '\0', *q == '/' ? q + 1 : q};
}

// Whether every segment of `path` holds at least one byte: no "//" and no
// '/' at the end (the leading '/' of an absolute path is a segment itself).
bool HasOnlyFullSegments(const char* path) {
    const char* p = path;
    while (*p != '\0') {
        Segment seg = NextSegment(path, p);
        if (seg.length == 0 || (!seg.last && *seg.next == '\0')) return false;
        p = seg.next;
    }
    return true;
}

// Puts the child just appended to `folder` into the child index, or, when
// it is the folder's third, all three: from then on the folder is looked
// up there. False, with the index as it was, when memory runs out.
bool IndexNewChild(ProjectTree* tree, ProjectNode* folder) {
    ProjectNode** cells = ArrayCells(&folder->children);
    const uint32_t count = folder->children.count;
    if (folder->indexed != 0) return tree->children.Insert(cells[count - 1]);
    if (count <= 2) return true;
    for (uint32_t i = 0; i < count; ++i) {
        if (cells[i] == nullptr || tree->children.Insert(cells[i])) continue;
        for (uint32_t j = 0; j < i; ++j) {
            if (cells[j] != nullptr) tree->children.Erase(cells[j]);
        }
        return false;
    }
    folder->indexed = 1;
    return true;
}

// A node not in any array yet, a copy of `model` named by the `length`
// bytes at `name` (kept in its own block); null when memory runs out.
ProjectNode* NewNamedNode(const ProjectNode* model, const char* name, size_t length) {
    NodeArray holder{0, 0, {nullptr}};
    return ArrayAppendNamed(&holder, model, name, length);
}

// Drops the cells from `first` on, the last pushed.
void DropCellsFrom(ProjectTree* tree, uint32_t first) {
    while (tree->nodes.count > first) tree->nodes.items[--tree->nodes.count] = nullptr;
    tree->cellLevels.resize(first);
}

// Appends the cells of every level of the new node `node`, top first.
// False, with the flat list as it was, when memory runs out.
bool PushCells(ProjectTree* tree, ProjectNode* node) {
    const uint32_t levels = NodeLevels(node), first = tree->nodes.count;
    try {
        std::vector<uint32_t> upper;
        upper.reserve(levels - 1);
        for (uint32_t level = 0; level < levels; ++level) {
            if (ArrayPush(&tree->nodes, node) != 0) throw std::bad_alloc();
            tree->cellLevels.push_back(level);
            if (level + 1 < levels) upper.push_back(node->index);
        }
        if (levels > 1) tree->chainCells.emplace(node, std::move(upper));
    } catch (const std::bad_alloc&) {
        DropCellsFrom(tree, first);
        return false;
    }
    return true;
}

// Gives the first `upper` levels of `chain` (0 < upper < its levels) to a
// new node in its place, the chain keeping the rest below it: the entries,
// their cells and their order are unchanged. Returns the new node, or null
// when memory runs out (nothing changed).
ProjectNode* SplitChain(ProjectTree* tree, ProjectNode* chain, uint32_t upper) {
    const uint32_t levels = NodeLevels(chain);
    const std::string_view last = NodeSegment(chain, upper - 1);
    const size_t upperLength = static_cast<size_t>(last.data() + last.size() - chain->name);
    ProjectNode model{};
    model.type = NODE_DIR;
    model.dirty = 1;
    model.parent = chain->parent;
    model.levels = static_cast<uint16_t>(upper);
    ProjectNode* top = NewNamedNode(&model, chain->name, upperLength);
    if (top == nullptr) return nullptr;
    std::vector<uint32_t>& cells = tree->chainCells[chain];
    std::vector<uint32_t> topCells, rest;
    try {
        topCells.assign(cells.begin(), cells.begin() + (upper - 1));
        rest.assign(cells.begin() + upper, cells.end());
        if (upper > 1) tree->chainCells.emplace(top, std::move(topCells));
    } catch (const std::bad_alloc&) {
        NodeFree(top);
        return nullptr;
    }
    top->index = cells[upper - 1];
    ProjectNode* parent = chain->parent;
    const bool wasIndexed = parent->indexed != 0;
    if (wasIndexed) tree->children.Erase(chain);
    ProjectNode** siblings = ArrayCells(&parent->children);
    for (uint32_t i = parent->children.count; i-- > 0;) {
        if (siblings[i] == chain) {
            siblings[i] = top;
            break;
        }
    }
    for (uint32_t i = 0; i < upper; ++i) tree->nodes.items[cells[i]] = top;
    for (uint32_t cell : rest) tree->cellLevels[cell] -= upper;
    tree->cellLevels[chain->index] -= upper;
    if (rest.empty()) {
        tree->chainCells.erase(chain);
    } else {
        cells = std::move(rest);
    }
    // The chain's name and its table of segment starts now begin at its
    // first segment left.
    uint32_t* starts = NodeSegmentStarts(chain);
    const uint32_t cut = starts[upper];
    for (uint32_t j = 0; j + upper < levels; ++j) starts[j] = starts[j + upper] - cut;
    chain->name += cut;
    chain->levels = static_cast<uint16_t>(levels - upper);
    chain->parent = top;
    top->children.one = chain;
    top->children.count = 1;
    // The index was made for the parent; Insert cannot fail for a node that
    // takes a slot just freed.
    if (wasIndexed) tree->children.Insert(top);
    return top;
}

}  // namespace

std::string_view NodeSegment(const ProjectNode* node, uint32_t level) {
    // A node of one level is named by its segment, which may be "/".
    if (NodeLevels(node) == 1) return std::string_view(node->name);
    const uint32_t* starts = NodeSegmentStarts(node);
    const char* start = node->name + starts[level];
    if (level + 1 == NodeLevels(node)) return std::string_view(start);
    return std::string_view(start, node->name + starts[level + 1] - 1 - start);
}

ProjectTree::ProjectTree() { TreeInit(this); }

ProjectTree::~ProjectTree() { TreeClear(this); }

void TreeInit(ProjectTree* tree) {
    tree->nodes = NodeArray{0, 0, {nullptr}};
    tree->cellLevels.clear();
    tree->chainCells.clear();
    tree->root = ProjectNode{};
    tree->work = ProjectNode{};
    tree->children.Clear();
}

int TreeClear(ProjectTree* tree) {
    if (tree == nullptr) return 0;
    // A node is freed at the cell of its lowest level, its other cells
    // (which a sort may have put after it) emptied first.
    for (uint32_t i = 0; i < tree->nodes.count; ++i) {
        const ProjectNode* node = tree->nodes.items[i];
        if (node != nullptr && node->index != i) ArrayClearAt(&tree->nodes, i);
    }
    for (uint32_t i = 0; i < tree->nodes.count; ++i) ArrayDeleteAt(&tree->nodes, i);
    ArrayCompact(&tree->nodes, false);
    tree->cellLevels.clear();
    tree->cellLevels.shrink_to_fit();
    tree->chainCells.clear();
    // The first segments were freed with the flat list.
    for (uint32_t i = 0; i < tree->root.children.count; ++i) ArrayClearAt(&tree->root.children, i);
    ArrayCompact(&tree->root.children, false);
    tree->root.indexed = 0;
    tree->children.Clear();
    return 0;
}

uint32_t TreeCount(const ProjectTree* tree) { return tree == nullptr ? 0 : tree->nodes.count; }

int TreeTypeAt(const ProjectTree* tree, uint32_t index) {
    if (tree == nullptr) return TREE_FAILED;
    const ProjectNode* node = ArrayAt(&tree->nodes, index);
    if (node == nullptr) return TREE_FAILED;
    return node->type;
}

FileStats* TreeStatsAt(ProjectTree* tree, uint32_t index) {
    if (tree == nullptr) return nullptr;
    ProjectNode* node = ArrayAt(&tree->nodes, index);
    if (node == nullptr) return nullptr;
    UpdateTotals(node);
    return &node->stats;
}

void TreeUpdateTotals(ProjectTree* tree) {
    for (uint32_t i = 0; i < TreeCount(tree); ++i) TreeStatsAt(tree, i);
}

const ProjectNode* TreeDeepestFolder(const ProjectTree* tree) {
    const ProjectNode* node = &tree->root;
    for (;;) {
        const ProjectNode* only = nullptr;
        uint32_t live = 0;
        for (uint32_t i = 0; i < node->children.count; ++i) {
            ProjectNode* child = ArrayCells(&node->children)[i];
            if (child == nullptr) continue;
            only = child;
            ++live;
        }
        // One child that is a folder holds every file below this one.
        if (live != 1 || only->type != NODE_DIR) return node;
        node = only;
    }
}

void MarkAncestorsDirty(ProjectNode* node) {
    for (; node != nullptr; node = node->parent) node->dirty = 1;
}

char* BuildFullPath(ProjectNode* node) {
    std::string scratch;
    const char* path = TreeNodePath(node, &scratch);
    return path == nullptr ? nullptr : CopyBytes(path, strlen(path));
}

namespace {

// Whether a '/' stands before the node's name in its path: not for a first
// segment, nor for the children of the first segment "/", whose name is
// their slash.
bool SlashBefore(const ProjectNode* n) {
    const ProjectNode* parent = n->parent;
    if (parent == nullptr || parent->name == nullptr) return false;
    const bool parentFirst = parent->parent == nullptr || parent->parent->name == nullptr;
    return !(parentFirst && parent->name[0] == '/' && parent->name[1] == '\0');
}

// The path of `node` with the first `own` bytes of its name: measured on
// the way up, then written from its end on a second way up.
const char* NodePathPrefix(const ProjectNode* node, size_t own, std::string* scratch) {
    size_t length = own + (SlashBefore(node) ? 1 : 0);
    for (const ProjectNode* n = node->parent; n != nullptr && n->name != nullptr; n = n->parent) {
        length += strlen(n->name) + (SlashBefore(n) ? 1 : 0);
    }
    scratch->assign(length, '\0');
    size_t end = length;
    for (const ProjectNode* n = node; n != nullptr && n->name != nullptr; n = n->parent) {
        const size_t size = n == node ? own : strlen(n->name);
        end -= size;
        memcpy(&(*scratch)[end], n->name, size);
        if (SlashBefore(n)) (*scratch)[--end] = '/';
    }
    return scratch->c_str();
}

}  // namespace

const char* TreeNodePath(const ProjectNode* node, std::string* scratch) {
    if (node == nullptr || node->name == nullptr) return nullptr;
    return NodePathPrefix(node, strlen(node->name), scratch);
}

const char* TreeLevelPath(const ProjectNode* node, uint32_t level, std::string* scratch) {
    if (node == nullptr || node->name == nullptr) return nullptr;
    const std::string_view segment = NodeSegment(node, level);
    return NodePathPrefix(node, static_cast<size_t>(segment.data() + segment.size() - node->name), scratch);
}

const char* TreePathAt(const ProjectTree* tree, uint32_t index, std::string* scratch) {
    if (tree == nullptr || index >= tree->nodes.count) return nullptr;
    return TreeLevelPath(tree->nodes.items[index], tree->cellLevels[index], scratch);
}

namespace {

// The node a path goes on from below `found`, the existing child that
// segment `seg` named: down the chain's folders as far as the path follows
// them (`*p` moves past them), the chain split where the path leaves it.
// Null when the path cannot go on: below a file there is nothing, a file
// cannot take a folder's place (either would show a row with wrong
// counts), and a path that ends on a folder of the chain names no file.
ProjectNode* FollowExisting(ProjectTree* tree, ProjectNode* found, const Segment& seg, const char* path,
                            const char** p) {
    if ((found->type == NODE_FILE) != seg.last) return nullptr;
    const uint32_t levels = NodeLevels(found);
    uint32_t level = 0;
    while (level + 1 < levels && **p != '\0') {
        Segment next = NextSegment(path, *p);
        if (std::string_view(next.start, next.length) != NodeSegment(found, level + 1)) break;
        if (next.last) return nullptr;
        ++level;
        *p = next.next;
    }
    // A path that leaves the chain below `level` makes that folder the
    // lowest of a node of its own.
    return level + 1 < levels ? SplitChain(tree, found, level + 1) : found;
}

// Adds below `dir` the node that segment `seg` starts: the file of
// `record`, or the new folders down to it as one node, each but the last
// holding only the next ("/" stays a node of its own); `*p` moves past the
// folders it takes. Null when memory ran out, the tree as it was but for
// the dirty marks.
ProjectNode* AppendNew(ProjectTree* tree, ProjectNode* dir, const FileStats& record, const Segment& seg,
                       const char* path, const char** p) {
    ProjectNode* work = &tree->work;
    *work = ProjectNode{};
    work->parent = dir;
    work->type = NODE_DIR;
    work->levels = 1;
    size_t length = seg.length;
    if (seg.last) {
        work->type = NODE_FILE;
        work->stats = record;
        work->stats.path = nullptr;
        MarkAncestorsDirty(dir);
    } else if (!(seg.start == path && *seg.start == '/')) {
        while (work->levels < kMostLevels) {
            Segment next = NextSegment(path, *p);
            if (next.last) break;
            length = static_cast<size_t>(next.start + next.length - seg.start);
            *p = next.next;
            ++work->levels;
        }
    }
    ProjectNode* node = ArrayAppendNamed(&dir->children, work, seg.start, length);
    if (node == nullptr) return nullptr;
    if (!PushCells(tree, node)) {
        // Keep the tree's invariant: a node is in the flat list or nowhere.
        ArrayCells(&dir->children)[--dir->children.count] = nullptr;
        NodeFree(node);
        return nullptr;
    }
    if (!IndexNewChild(tree, dir)) {
        // Out of memory: undone as a failed push is.
        DropCellsFrom(tree, tree->nodes.count - NodeLevels(node));
        tree->chainCells.erase(node);
        ArrayCells(&dir->children)[--dir->children.count] = nullptr;
        NodeFree(node);
        return nullptr;
    }
    return node;
}

}  // namespace

// A path is looked up segment by segment until a segment is missing; from
// there on every segment is new. So every refusal (an empty segment, a path
// that runs through a file, a file path that names a folder) is found before
// the first node is created, and a refused path changes nothing (a chain
// split where the path leaves it is no change to any entry).
int8_t TreeInsert(ProjectTree* tree, FileStats* record) {
    if (tree == nullptr || record == nullptr) return TREE_FAILED;
    char* path = record->path;
    if (path == nullptr) return TREE_FAILED;
    // An empty path names no file: it fails as a path of empty segments does.
    if (*path == '\0' || !HasOnlyFullSegments(path)) {
        free(path);
        return TREE_FAILED;
    }
    int8_t result = TREE_OK;
    ProjectNode* dir = &tree->root;
    const char* p = path;
    while (*p != '\0' && result == TREE_OK) {
        Segment seg = NextSegment(path, p);
        p = seg.next;
        ProjectNode* found = TreeChild(tree, dir, std::string_view(seg.start, seg.length));
        if (found != nullptr) {
            dir = FollowExisting(tree, found, seg, path, &p);
        } else if (seg.last && dir == &tree->root) {
            // A file needs a directory above it; for a bare name nothing is
            // created.
            dir = nullptr;
        } else {
            dir = AppendNew(tree, dir, *record, seg, path, &p);
        }
        if (dir == nullptr) result = TREE_FAILED;
    }
    free(path);
    return result;
}

ProjectNode* TreeChild(const ProjectTree* tree, const ProjectNode* folder, std::string_view name) {
    if (folder->indexed == 0) {
        for (uint32_t i = 0; i < folder->children.count; ++i) {
            ProjectNode* child = ArrayCells(&folder->children)[i];
            if (child != nullptr && NodeSegment(child, 0) == name) return child;
        }
        return nullptr;
    }
    return tree->children.Find(folder, name);
}

ProjectNode* TreeFindLevel(ProjectTree* tree, const char* path, uint32_t* level) {
    *level = 0;
    if (tree == nullptr || path == nullptr || *path == '\0') return nullptr;
    ProjectNode* node = &tree->root;
    for (const char* p = path; *p != '\0';) {
        Segment seg = NextSegment(path, p);
        p = seg.next;
        const std::string_view name(seg.start, seg.length);
        // Inside a chain the next segment can only be its next folder.
        if (*level + 1 < NodeLevels(node)) {
            if (name != NodeSegment(node, *level + 1)) return nullptr;
            ++*level;
            continue;
        }
        node = TreeChild(tree, node, name);
        if (node == nullptr) return nullptr;
        *level = 0;
    }
    return node;
}

ProjectNode* TreeFindPath(ProjectTree* tree, const char* path) {
    uint32_t level = 0;
    ProjectNode* node = TreeFindLevel(tree, path, &level);
    return node != nullptr && level + 1 == NodeLevels(node) ? node : nullptr;
}

int8_t TreeAddFile(ProjectTree* tree, const char* path) {
    if (tree == nullptr || path == nullptr) return TREE_FAILED;
    char* copy = CopyBytes(path, strlen(path));
    if (copy == nullptr) return TREE_FAILED;
    FileStats record;
    if (CountFile(&record, copy) != COUNT_OK) {
        free(copy);
        return TREE_FAILED;
    }
    return TreeInsert(tree, &record);
}

int TreeRecountAll(ProjectTree* tree) {
    if (tree == nullptr) return 0;
    for (uint32_t i = 0; i < tree->nodes.count; ++i) {
        ProjectNode* node = tree->nodes.items[i];
        if (node == nullptr || node->type != NODE_FILE) continue;
        std::string path;
        TreeNodePath(node, &path);
        CountFile(&node->stats, &path[0]);
        node->stats.path = nullptr;
        MarkAncestorsDirty(node->parent);
    }
    return 0;
}

int8_t TreeRemoveAt(ProjectTree* tree, uint32_t index) {
    if (tree == nullptr || index >= tree->nodes.count) return TREE_FAILED;
    ProjectNode* node = tree->nodes.items[index];
    if (node == nullptr) return TREE_OK;
    MarkAncestorsDirty(node->parent);
    RemoveDescendants(tree, node);
    // Climb while each directory is left empty; the root always stays.
    // Any folder of a chain goes with the whole node: those above it are
    // left empty.
    for (ProjectNode* parent = node->parent; parent != nullptr;) {
        NodeArray* kids = &parent->children;
        uint32_t before = kids->count;
        for (uint32_t i = kids->count; i-- > 0;) {
            if (ArrayCells(kids)[i] != node) continue;
            ClearCells(tree, node);
            ForgetChild(tree, node);
            ArrayDeleteAt(kids, i);
            ArrayCompact(kids, false);
            break;
        }
        if (before != 1) break;
        node = parent;
        parent = node->parent;
    }
    return TREE_OK;
}

void TreeSetCell(ProjectTree* tree, uint32_t index, ProjectNode* node, uint32_t level) {
    tree->nodes.items[index] = node;
    tree->cellLevels[index] = level;
    if (level + 1 == NodeLevels(node)) {
        node->index = index;
    } else {
        tree->chainCells[node][level] = index;
    }
}

int TreeCompact(ProjectTree* tree) {
    if (tree == nullptr || tree->nodes.count == 0) return 0;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < tree->nodes.count; ++i) {
        ProjectNode* node = tree->nodes.items[i];
        if (node == nullptr) continue;
        TreeSetCell(tree, kept++, node, tree->cellLevels[i]);
    }
    for (uint32_t i = kept; i < tree->nodes.count; ++i) tree->nodes.items[i] = nullptr;
    tree->nodes.count = kept;
    tree->cellLevels.resize(kept);
    ArrayCompact(&tree->nodes, false);
    return 0;
}
