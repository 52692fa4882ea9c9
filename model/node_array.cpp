#include "model/node_array.h"

#include <cstdlib>
#include <cstring>

#include "model/project_tree.h"

namespace {

const uint32_t kGrowth = 5;
// The first cells of a folder's children: three pointers fill the
// smallest block malloc hands out, and most folders hold one or two entries
// (a deep chain of folders one each), so starting at five would waste 16
// bytes a folder.
const uint32_t kFirstChildCells = 3;

// Makes room for one more cell, `first` cells in an empty array; false when
// memory runs out.
bool ArrayReserveOne(NodeArray* array, uint32_t first = kGrowth) {
    if (array->count < array->capacity) return true;
    uint32_t capacity = array->capacity == 0 ? first : array->capacity + kGrowth;
    void* cells = realloc(array->items, capacity * sizeof(ProjectNode*));
    if (cells == nullptr) return false;
    array->items = static_cast<ProjectNode**>(cells);
    array->capacity = capacity;
    return true;
}

}  // namespace

uint32_t ArrayCount(const NodeArray* array) { return array == nullptr ? 0 : array->count; }

ProjectNode* ArrayAt(const NodeArray* array, uint32_t i) {
    if (array == nullptr || i >= array->count) return nullptr;
    return array->items[i];
}

void ArraySetAt(NodeArray* array, uint32_t i, ProjectNode* node) {
    if (array == nullptr || node == nullptr || i >= array->count) return;
    array->items[i] = node;
    node->index = i;
}

int8_t ArrayClearAt(NodeArray* array, uint32_t i) {
    if (array == nullptr || i >= array->count) return TREE_FAILED;
    array->items[i] = nullptr;
    return TREE_OK;
}

int8_t ArrayDeleteAt(NodeArray* array, uint32_t i) {
    if (array == nullptr || i >= array->count) return TREE_FAILED;
    ProjectNode* node = array->items[i];
    array->items[i] = nullptr;
    NodeFree(node);
    return TREE_OK;
}

int8_t ArrayCompact(NodeArray* array, bool renumber) {
    if (array == nullptr || array->items == nullptr) return TREE_FAILED;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < array->count; ++i) {
        ProjectNode* node = array->items[i];
        if (node == nullptr) continue;
        if (renumber) node->index -= i - kept;
        array->items[kept++] = node;
    }
    array->count = kept;
    if (kept == 0) {
        free(array->items);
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
// the array starting at `first` cells.
ProjectNode* AppendCopy(NodeArray* array, const ProjectNode* model, size_t extra, uint32_t first) {
    if (!ArrayReserveOne(array, first)) return nullptr;
    auto* node = static_cast<ProjectNode*>(malloc(sizeof(ProjectNode) + extra));
    if (node == nullptr) return nullptr;
    *node = *model;
    array->items[array->count++] = node;
    return node;
}

}  // namespace

ProjectNode* ArrayAppendCopy(NodeArray* array, const ProjectNode* model) {
    if (array == nullptr || model == nullptr) return nullptr;
    return AppendCopy(array, model, 0, kGrowth);
}

ProjectNode* ArrayAppendNamed(NodeArray* array, const ProjectNode* model, const char* name, size_t length) {
    if (array == nullptr || model == nullptr || name == nullptr) return nullptr;
    ProjectNode* node = AppendCopy(array, model, length + 1, kFirstChildCells);
    if (node == nullptr) return nullptr;
    char* own = reinterpret_cast<char*>(node + 1);
    memcpy(own, name, length);
    own[length] = '\0';
    node->name = own;
    node->nameInBlock = 1;
    return node;
}

void NodeFree(ProjectNode* node) {
    if (node == nullptr) return;
    if (node->nameInBlock == 0) free(node->name);
    free(node->children.items);
    free(node->stats.path);
    free(node);
}

ProjectNode* FindChild(const NodeArray* array, const char* segment, size_t length) {
    if (array == nullptr || array->items == nullptr || segment == nullptr || length == 0) {
        return nullptr;
    }
    for (uint32_t i = 0; i < array->count; ++i) {
        ProjectNode* node = array->items[i];
        if (node == nullptr || node->name == nullptr) continue;
        if (strncmp(node->name, segment, length) == 0 && node->name[length] == '\0') return node;
    }
    return nullptr;
}
