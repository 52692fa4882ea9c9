// The project tree: every file of the project with the directories that
// lead to it, kept both as a tree of path segments and as one flat list of
// entries (directories and files) addressed by position.
//
// Paths are split at '/'. An absolute path's leading '/' is a segment of its
// own named "/", so /home/u/a.c makes the directories "/", "/home" and
// "/home/u" above the file. Directory totals are computed lazily: a change
// below a directory marks it dirty, and TreeStatsAt recomputes it.
#ifndef QUORVEL_MODEL_PROJECT_TREE_H
#define QUORVEL_MODEL_PROJECT_TREE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/child_index.h"
#include "model/line_counter.h"
#include "model/node_array.h"

// Node types; the same values stand for "DIR" and "FILE" in project files.
enum : uint8_t { NODE_DIR = 0, NODE_FILE = 1 };

// Results of the tree operations.
enum : int8_t { TREE_OK = 0, TREE_FAILED = -1 };

// One directory or file, or a run of folders each of which holds only the
// next: such a chain is one node named by all its segments ("a/b/c", one
// folder per segment, 3 levels), as a deep project of single folders would
// otherwise cost a whole node for every two bytes of a path. The node
// stands for its lowest folder (its children are that folder's, its path
// that folder's path); the folders above it within the node are entries of
// the flat list too, reached as places (model/tree_place.h).
// Invariants: a file has no children and one level; each folder of a
// chain but the lowest holds only the next; the first segment "/" of
// absolute paths is never part of a chain; stats.path is null: a node's
// full path (the parent's full path, '/' and the name; just the name for a
// first segment, "/" + name below "/") is built from the names when asked
// (TreeNodePath), as a path kept per node repeats every name above it (for
// deep folders that grows with the square of their depth); a node with
// dirty 0 has valid totals, which are the totals of each of its folders.
struct ProjectNode {
    uint32_t index;           // position in the flat list of its lowest folder
    uint16_t levels;          // folders it stands for: the segments of its name (0 for the root)
    uint8_t type;             // NODE_DIR or NODE_FILE
    uint8_t dirty : 1;        // 1 when the totals must be recomputed before reading
    uint8_t nameInBlock : 1;  // 1 when the name lies in the node's own block
    uint8_t indexed : 1;      // 1 once it has held more than two children: they are in the child index
    char* name;               // own path segments, owned
    NodeArray children;       // child nodes in creation order, not owning
    ProjectNode* parent;      // the node above; the root for a first segment
    FileStats stats;          // file: its counts; directory: totals; path owned
};

// The most folders one node stands for; a longer run is several nodes.
const uint32_t kMostLevels = UINT16_MAX;

// The project in memory.
// Invariants: every entry (every file and every folder, each folder of a
// chain included) has one cell of the flat list, which holds its node, and
// cellLevels says which of the node's folders it is; cell n.index holds the
// lowest folder of node n and chainCells[n] the cells of the others (a
// removal breaks this until TreeCompact); every node but the root is in
// exactly one children array, its parent's; in creation order a directory
// comes before the entries below it; the child index holds exactly the
// children of the folders marked indexed (the others, with one or two
// children, are searched by hand, so a deep project's folders take no room
// in it), by their first segment.
struct ProjectTree {
    NodeArray nodes;                   // the flat list, owning every node but the root (at its lowest cell)
    std::vector<uint32_t> cellLevels;  // per cell: the level of its node it is, 0 the top folder
    std::unordered_map<const ProjectNode*, std::vector<uint32_t>> chainCells;  // per node of more than one
                                       // level: the cells of its levels but the lowest, top first
    ProjectNode root;                  // unnamed root; its children are the first segments
    ProjectNode work;                  // template each new node is filled in before it is copied
    ChildIndex children;               // (parent, first segment) -> node, for the children of indexed
                                       // folders; names are unique among a folder's children

    ProjectTree();
    ~ProjectTree();
    ProjectTree(const ProjectTree&) = delete;
    ProjectTree& operator=(const ProjectTree&) = delete;
};

// The folders a node stands for: 1 for a file, a plain folder or the root.
inline uint32_t NodeLevels(const ProjectNode* node) { return node->levels == 0 ? 1u : node->levels; }

// Segment `level` of the node's name (0 the first); the whole name of a
// node of one level.
std::string_view NodeSegment(const ProjectNode* node, uint32_t level);

// Sets every field to zero or null.
void TreeInit(ProjectTree* tree);

// Frees every entry; the tree is empty and ready for inserts. Returns 0.
int TreeClear(ProjectTree* tree);

// Entries in the flat list, emptied cells included; 0 for a missing tree.
uint32_t TreeCount(const ProjectTree* tree);

// NODE_DIR or NODE_FILE; TREE_FAILED when the index is out of range or its
// cell is empty.
int TreeTypeAt(const ProjectTree* tree, uint32_t index);

// The entry's stats, directory totals brought up to date; null when the
// index is out of range or the cell is empty. Valid until the entry goes.
FileStats* TreeStatsAt(ProjectTree* tree, uint32_t index);

// Brings every directory's totals up to date, for readers of the nodes
// themselves (the map, the comparison) rather than of TreeStatsAt.
void TreeUpdateTotals(ProjectTree* tree);

// Inserts the file `record->path` with the record's counts, creating the
// missing directories. The tree always takes the path string and frees it
// (the nodes keep their names only), so it must come from malloc.
int8_t TreeInsert(ProjectTree* tree, FileStats* record);

// The child of (the lowest folder of) `folder` whose first segment is
// `name`, or null. A folder that never held more than two entries (a chain
// ends in one with two or a file, a folder just made has none) is searched
// by hand: its nodes are read to compare the names anyway, and it is kept
// out of the child index.
ProjectNode* TreeChild(const ProjectTree* tree, const ProjectNode* folder, std::string_view name);

// The node that holds the folder or file whose full path is `path`, with
// in `level` which of its folders that is; null when there is none.
ProjectNode* TreeFindLevel(ProjectTree* tree, const char* path, uint32_t* level);

// The node whose full path is `path` (a file or a folder that is the
// lowest of its node), or null; model/tree_place.h finds any folder.
ProjectNode* TreeFindPath(ProjectTree* tree, const char* path);

// Counts the file at `path` and inserts it; TREE_FAILED, with nothing
// inserted, when it cannot be counted.
int8_t TreeAddFile(ProjectTree* tree, const char* path);

// Counts every file again; a file that cannot be read now shows zero
// counts. Returns 0.
int TreeRecountAll(ProjectTree* tree);

// Removes entry `index` with everything below it, and every directory left
// empty above it. Other entries keep their positions (cells are emptied);
// TreeCompact closes the gaps.
int8_t TreeRemoveAt(ProjectTree* tree, uint32_t index);

// Puts folder `level` of `node` in cell `index` of the flat list and notes
// the cell where the node keeps its cells (its index for its lowest folder,
// chainCells for the others).
void TreeSetCell(ProjectTree* tree, uint32_t index, ProjectNode* node, uint32_t level);

// Closes the gaps left by TreeRemoveAt and renumbers. Returns 0.
int TreeCompact(ProjectTree* tree);

// The deepest folder that holds every file of the tree: the root when the
// first segments differ or there is no file.
const ProjectNode* TreeDeepestFolder(const ProjectTree* tree);

// Marks `node` and every node above it dirty.
void MarkAncestorsDirty(ProjectNode* node);

// A new string with the node's full path (see ProjectNode), or null.
char* BuildFullPath(ProjectNode* node);

// The node's full path (see ProjectNode), built into `scratch` and valid
// until it changes. Null for the root or a null node.
const char* TreeNodePath(const ProjectNode* node, std::string* scratch);

// The path of folder `level` of `node` (0 its top; its lowest is the
// node's own path), built the same way.
const char* TreeLevelPath(const ProjectNode* node, uint32_t level, std::string* scratch);

// The path of entry `index`; null when the index is out of range or its
// cell is empty.
const char* TreePathAt(const ProjectTree* tree, uint32_t index, std::string* scratch);

#endif
