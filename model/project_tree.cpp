#include "model/project_tree.h"

#include <vector>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

char* CopyBytes(const char* bytes, size_t length) {
    auto* copy = static_cast<char*>(malloc(length + 1));
    if (copy == nullptr) return nullptr;
    memcpy(copy, bytes, length);
    copy[length] = '\0';
    return copy;
}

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
        s.size += child->stats.size;
        s.loc += child->stats.loc;
        s.lloc += child->stats.lloc;
        s.comml += child->stats.comml;
    }
    s.ratio = StatsRatio(s.comml, s.lloc);
}

void ForgetChild(ProjectTree* tree, const ProjectNode* node) {
    tree->children.Erase(node);
}

// Removes everything below `node`: each child's own descendants first, then
// the child itself from the flat list and from `node`.
void RemoveDescendants(ProjectTree* tree, ProjectNode* node) {
    NodeArray* kids = &node->children;
    for (uint32_t i = 0; i < kids->count; ++i) {
        ProjectNode* child = ArrayCells(kids)[i];
        if (child == nullptr) continue;
        RemoveDescendants(tree, child);
        ArrayClearAt(&tree->nodes, child->index);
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

}  // namespace

ProjectTree::ProjectTree() { TreeInit(this); }

ProjectTree::~ProjectTree() { TreeClear(this); }

void TreeInit(ProjectTree* tree) {
    tree->nodes = NodeArray{0, 0, nullptr};
    tree->root = ProjectNode{};
    tree->work = ProjectNode{};
    tree->children.Clear();
}

int TreeClear(ProjectTree* tree) {
    if (tree == nullptr) return 0;
    for (uint32_t i = 0; i < tree->nodes.count; ++i) ArrayDeleteAt(&tree->nodes, i);
    ArrayCompact(&tree->nodes, true);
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

}  // namespace

// The path is measured on the way up, then written from its end on a
// second way up.
const char* TreeNodePath(const ProjectNode* node, std::string* scratch) {
    if (node == nullptr || node->name == nullptr) return nullptr;
    size_t length = 0;
    for (const ProjectNode* n = node; n != nullptr && n->name != nullptr; n = n->parent) {
        length += strlen(n->name) + (SlashBefore(n) ? 1 : 0);
    }
    scratch->assign(length, '\0');
    size_t end = length;
    for (const ProjectNode* n = node; n != nullptr && n->name != nullptr; n = n->parent) {
        const size_t size = strlen(n->name);
        end -= size;
        memcpy(&(*scratch)[end], n->name, size);
        if (SlashBefore(n)) (*scratch)[--end] = '/';
    }
    return scratch->c_str();
}

const char* TreePathAt(const ProjectTree* tree, uint32_t index, std::string* scratch) {
    if (tree == nullptr || index >= tree->nodes.count) return nullptr;
    return TreeNodePath(tree->nodes.items[index], scratch);
}

// A path is looked up segment by segment until a segment is missing; from
// there on every segment is new. So every refusal (an empty segment, a path
// that runs through a file, a file path that names a folder) is found before
// the first node is created, and a refused path changes nothing.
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
    while (*p != '\0') {
        Segment seg = NextSegment(path, p);
        p = seg.next;
        ProjectNode* found = TreeChild(tree, dir, std::string_view(seg.start, seg.length));
        if (found != nullptr) {
            ProjectNode* node = found;
            // Below a file there is nothing, and a file cannot take a
            // folder's place: either would show a row with wrong counts.
            if ((node->type == NODE_FILE) != seg.last) {
                result = TREE_FAILED;
                break;
            }
            dir = node;
            continue;
        }
        if (seg.last && dir == &tree->root) {
            // A file needs a directory above it; for a bare name nothing is
            // created.
            result = TREE_FAILED;
            break;
        }
        ProjectNode* work = &tree->work;
        *work = ProjectNode{};
        work->parent = dir;
        work->type = NODE_DIR;
        if (seg.last) {
            work->type = NODE_FILE;
            work->stats = *record;
            work->stats.path = nullptr;
            MarkAncestorsDirty(dir);
        }
        ProjectNode* node = ArrayAppendNamed(&dir->children, work, seg.start, seg.length);
        if (node == nullptr) {
            result = TREE_FAILED;
            break;
        }
        if (ArrayPush(&tree->nodes, node) != 0) {
            // Keep the tree's invariant: a node is in the flat list or nowhere.
            ArrayCells(&dir->children)[--dir->children.count] = nullptr;
            NodeFree(node);
            result = TREE_FAILED;
            break;
        }
        if (!IndexNewChild(tree, dir)) {
            // Out of memory: undone as a failed push is.
            tree->nodes.items[--tree->nodes.count] = nullptr;
            ArrayCells(&dir->children)[--dir->children.count] = nullptr;
            NodeFree(node);
            result = TREE_FAILED;
            break;
        }
        dir = node;
    }
    free(path);
    return result;
}

ProjectNode* TreeChild(const ProjectTree* tree, const ProjectNode* folder, std::string_view name) {
    if (folder->indexed == 0) {
        for (uint32_t i = 0; i < folder->children.count; ++i) {
            ProjectNode* child = ArrayCells(&folder->children)[i];
            if (child != nullptr && name == child->name) return child;
        }
        return nullptr;
    }
    return tree->children.Find(folder, name);
}

ProjectNode* TreeFindPath(ProjectTree* tree, const char* path) {
    if (tree == nullptr || path == nullptr || *path == '\0') return nullptr;
    ProjectNode* node = &tree->root;
    for (const char* p = path; *p != '\0';) {
        Segment seg = NextSegment(path, p);
        node = TreeChild(tree, node, std::string_view(seg.start, seg.length));
        if (node == nullptr) return nullptr;
        p = seg.next;
    }
    return node;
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
    for (ProjectNode* parent = node->parent; parent != nullptr;) {
        NodeArray* kids = &parent->children;
        uint32_t before = kids->count;
        for (uint32_t i = kids->count; i-- > 0;) {
            if (ArrayCells(kids)[i] != node) continue;
            ArrayClearAt(&tree->nodes, node->index);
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

int TreeCompact(ProjectTree* tree) {
    if (tree != nullptr) ArrayCompact(&tree->nodes, true);
    return 0;
}
