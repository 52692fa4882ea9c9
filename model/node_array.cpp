#include "model/node_array.h"

#include <cstdlib>
#include <cstring>

#include "model/project_tree.h"

namespace {

// The least an array grows by; a large one grows by half its cells, so that
// filling a folder of many entries copies its cells a logarithmic number of
// times, not once every five entries (a copying allocator, such as the
// sanitizers', made that quadratic).
const uint32_t kGrowth = 5;
// The first block of a folder's children, made when a second child comes:
// three pointers fill the smallest block malloc hands out, and most folders
// hold few entries, so starting at five would waste 16 bytes a folder.
const uint32_t kFirstChildCells = 3;

// Makes room for one more cell, `first` cells in an empty array; false when
// memory runs out. A cell held in the array itself moves to the new block.
bool ArrayReserveOne(NodeArray* array, uint32_t first = kGrowth) {
    if (array->count < array->capacity) return true;
    if (array->capacity == 0 && array->count == 1) {
        auto* cells = static_cast<ProjectNode**>(malloc(kFirstChildCells * sizeof(ProjectNode*)));
        if (cells == nullptr) return false;
        cells[0] = array->one;
        array->items = cells;
        array->capacity = kFirstChildCells;
        return true;
    }
    const uint64_t grown = array->capacity == 0
                               ? first
                               : uint64_t{array->capacity} + (array->capacity / 2 > kGrowth ? array->capacity / 2 : kGrowth);
    if (grown > UINT32_MAX) return false;
    const uint32_t capacity = static_cast<uint32_t>(grown);
    void* cells = realloc(array->capacity == 0 ? nullptr : array->items, capacity * sizeof(ProjectNode*));
    if (cells == nullptr) return false;
    array->items = static_cast<ProjectNode**>(cells);
    array->capacity = capacity;
    return true;
}

}  // namespace

ProjectNode** ArrayCells(NodeArray* array) {
    if (array == nullptr) return nullptr;
    if (array->capacity == 0) return array->count == 0 ? nullptr : &array->one;
    return array->items;
}

ProjectNode* const* ArrayCells(const NodeArray* array) { return ArrayCells(const_cast<NodeArray*>(array)); }

uint32_t ArrayCount(const NodeArray* array) { return array == nullptr ? 0 : array->count; }

ProjectNode* ArrayAt(const NodeArray* array, uint32_t i) {
    if (array == nullptr || i >= array->count) return nullptr;
    return ArrayCells(array)[i];
}

void ArraySetAt(NodeArray* array, uint32_t i, ProjectNode* node) {
    if (array == nullptr || node == nullptr || i >= array->count) return;
    ArrayCells(array)[i] = node;
    node->index = i;
}

int8_t ArrayClearAt(NodeArray* array, uint32_t i) {
    if (array == nullptr || i >= array->count) return TREE_FAILED;
    ArrayCells(array)[i] = nullptr;
    return TREE_OK;
}

int8_t ArrayDeleteAt(NodeArray* array, uint32_t i) {
    if (array == nullptr || i >= array->count) return TREE_FAILED;
    ProjectNode** cells = ArrayCells(array);
    ProjectNode* node = cells[i];
    cells[i] = nullptr;
    NodeFree(node);
    return TREE_OK;
}

int8_t ArrayCompact(NodeArray* array, bool renumber) {
    ProjectNode** cells = ArrayCells(array);
    if (cells == nullptr) return TREE_FAILED;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < array->count; ++i) {
        ProjectNode* node = cells[i];
        if (node == nullptr) continue;
        if (renumber) node->index -= i - kept;
        cells[kept++] = node;
    }
    array->count = kept;
    if (kept == 0) {
        if (array->capacity != 0) free(array->items);
        array->items = nullptr;
        array->capacity = 0;
    }
    return TREE_OK;
}

int ArrayPush(NodeArray* array, ProjectNode* node) {
    if (array == nullptr || node == nullptr || !ArrayReserveOne(array)) return -1;
    node->index = array->count;
    array->items[array->count++] = node;
    return 0;
}

namespace {

// Appends a copy of `model` in a block with `extra` bytes after the node,
// the array starting at `first` cells, or with `inlineFirst` held in the
// array itself.
ProjectNode* AppendCopy(NodeArray* array, const ProjectNode* model, size_t extra, uint32_t first,
                        bool inlineFirst) {
    const bool held = inlineFirst && array->capacity == 0 && array->count == 0;
    if (!held && !ArrayReserveOne(array, first)) return nullptr;
    auto* node = static_cast<ProjectNode*>(malloc(sizeof(ProjectNode) + extra));
    if (node == nullptr) return nullptr;
    *node = *model;
    if (held) {
        array->one = node;
        array->count = 1;
    } else {
        array->items[array->count++] = node;
    }
    return node;
}

}  // namespace

ProjectNode* ArrayAppendCopy(NodeArray* array, const ProjectNode* model) {
    if (array == nullptr || model == nullptr) return nullptr;
    return AppendCopy(array, model, 0, kGrowth, false);
}

ProjectNode* ArrayAppendNamed(NodeArray* array, const ProjectNode* model, const char* name, size_t length) {
    if (array == nullptr || model == nullptr || name == nullptr) return nullptr;
    // A chain's segments start where its table says, right after the node.
    const uint32_t levels = NodeLevels(model);
    const size_t table = levels > 1 ? levels * sizeof(uint32_t) : 0;
    ProjectNode* node = AppendCopy(array, model, table + length + 1, kFirstChildCells, true);
    if (node == nullptr) return nullptr;
    char* own = reinterpret_cast<char*>(node + 1) + table;
    memcpy(own, name, length);
    own[length] = '\0';
    node->name = own;
    node->nameInBlock = 1;
    if (levels > 1) {
        auto* starts = reinterpret_cast<uint32_t*>(node + 1);
        uint32_t level = 0;
        starts[level++] = 0;
        for (size_t i = 0; i < length && level < levels; ++i) {
            if (own[i] == '/') starts[level++] = static_cast<uint32_t>(i + 1);
        }
    }
    return node;
}

uint32_t* NodeSegmentStarts(ProjectNode* node) {
    return NodeLevels(node) > 1 ? reinterpret_cast<uint32_t*>(node + 1) : nullptr;
}

const uint32_t* NodeSegmentStarts(const ProjectNode* node) {
    return NodeSegmentStarts(const_cast<ProjectNode*>(node));
}

void NodeFree(ProjectNode* node) {
    if (node == nullptr) return;
    if (node->nameInBlock == 0) free(node->name);
    if (node->children.capacity != 0) free(node->children.items);
    free(node->stats.path);
    free(node);
}

ProjectNode* FindChild(const NodeArray* array, const char* segment, size_t length) {
    ProjectNode* const* cells = ArrayCells(array);
    if (cells == nullptr || segment == nullptr || length == 0) return nullptr;
    for (uint32_t i = 0; i < array->count; ++i) {
        ProjectNode* node = cells[i];
        if (node == nullptr || node->name == nullptr) continue;
        if (strncmp(node->name, segment, length) == 0 && node->name[length] == '\0') return node;
    }
    return nullptr;
}
