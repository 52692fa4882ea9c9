// NodeArray: a growable array of ProjectNode pointers, the building block
// of the project tree's flat list and of every directory's children.
#ifndef QUORVEL_MODEL_NODE_ARRAY_H
#define QUORVEL_MODEL_NODE_ARRAY_H

#include <cstddef>
#include <cstdint>

struct ProjectNode;

// Invariants: with capacity 0 no cells are allocated, and count is 0, or
// 1 with that cell held in `one` (a folder's only child: a chain of folders
// has one each, and a block of its own would cost 32 bytes a folder);
// otherwise count <= capacity and the cells are `items`. Read the cells
// through ArrayCells, which knows both. Cells at or past count are unused; a
// cell below count may be empty (null) while a removal is in progress,
// until the next ArrayCompact.
struct NodeArray {
    uint32_t capacity;  // allocated cells
    uint32_t count;     // cells in use, from the start
    union {
        ProjectNode** items;  // the cells while capacity is not 0
        ProjectNode* one;     // the only cell while capacity is 0 and count is 1
    };
};

// The array's cells, wherever they are held; null when it has none.
ProjectNode** ArrayCells(NodeArray* array);
ProjectNode* const* ArrayCells(const NodeArray* array);

// count, or 0 for a missing array.
uint32_t ArrayCount(const NodeArray* array);

// The node in cell i, or null when i is not below count.
ProjectNode* ArrayAt(const NodeArray* array, uint32_t i);

// Puts `node` into cell i and sets its index to i; nothing when i is not
// below count or the node is missing.
void ArraySetAt(NodeArray* array, uint32_t i, ProjectNode* node);

// Empties cell i without freeing its node. TREE_FAILED when i is out of range.
int8_t ArrayClearAt(NodeArray* array, uint32_t i);

// Empties cell i and frees its node with its name, its children's cell
// array and its path. TREE_FAILED when i is out of range.
int8_t ArrayDeleteAt(NodeArray* array, uint32_t i);

// Squeezes out empty cells keeping the order. With `renumber`, each moved
// node's index drops by the number of empty cells before it. Releases the
// cells when none is left. TREE_FAILED when there are no cells.
int8_t ArrayCompact(NodeArray* array, bool renumber);

// Appends `node`, growing when full by 5 cells or half the cells it has,
// whichever is more (3 at first), and sets its index.
// -1 when the array or node is missing or the cells cannot grow.
int ArrayPush(NodeArray* array, ProjectNode* node);

// Allocates a copy of `model`, appends it (growing as ArrayPush does) and returns
// it; null when memory runs out. The index of the copy is not set.
ProjectNode* ArrayAppendCopy(NodeArray* array, const ProjectNode* model);

// The same, with the copy named by the `length` bytes at `name`: the name
// is kept in the node's own block, which saves an allocation of its own; a
// first node is held in the array itself, and a second brings 3 cells, the
// smallest block malloc hands out. The model's name is not used. A model of
// several levels (a chain of folders, its name their segments joined by
// '/') gets a table of where each segment starts in the block too.
ProjectNode* ArrayAppendNamed(NodeArray* array, const ProjectNode* model, const char* name, size_t length);

// The table of a chain's segment starts (offsets from its name, the first
// 0); null for a node of one level.
uint32_t* NodeSegmentStarts(ProjectNode* node);
const uint32_t* NodeSegmentStarts(const ProjectNode* node);

// Frees a node that is in no array any more: its name, its children's cells
// (not the children) and the node itself, however its name was given.
void NodeFree(ProjectNode* node);

// The first node whose whole name equals the `length` bytes at `segment`;
// null when there is none, or the array, its cells or the segment are
// missing, or length is 0. A linear search, kept as the plain form of the
// tree's child lookup.
ProjectNode* FindChild(const NodeArray* array, const char* segment, size_t length);

#endif
