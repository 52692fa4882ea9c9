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

#include "model/child_index.h"
#include "model/line_counter.h"
#include "model/node_array.h"

// Node types; the same values stand for "DIR" and "FILE" in project files.
enum : uint8_t { NODE_DIR = 0, NODE_FILE = 1 };

// Results of the tree operations.
enum : int8_t { TREE_OK = 0, TREE_FAILED = -1 };

// One directory or file.
// Invariants: a file has no children; stats.path is null: a node's full
// path (the parent's full path, '/' and the name; just the name for a first
// segment, "/" + name below "/") is built from the names when asked
// (TreeNodePath), as a path kept per node repeats every name above it (for
// deep folders that grows with the square of their depth); a node with
// dirty 0 has valid totals.
struct ProjectNode {
    uint32_t index;        // position in the flat list
    uint8_t type;          // NODE_DIR or NODE_FILE
    uint8_t dirty;         // 1 when the totals must be recomputed before reading
    uint8_t nameInBlock;   // 1 when the name lies in the node's own block, after it
    uint8_t indexed;       // 1 once it has held more than two children: they are in the child index
    char* name;            // own path segment, owned
    NodeArray children;    // child nodes in creation order, not owning
    ProjectNode* parent;   // the node above; the root for a first segment
    FileStats stats;       // file: its counts; directory: totals; path owned
};


// The project in memory.
// Invariants: for every node n of the flat list, cell n.index holds n (a
// removal breaks this until TreeCompact); every node but the root is in
// exactly one children array, its parent's, and in the flat list; in
// creation order a directory comes before the nodes below it; the child
// index holds exactly the children of the folders marked indexed (the
// others, with one or two children, are searched by hand, so the chains of
// single folders a deep project is made of take no room in it).
struct ProjectTree {
    NodeArray nodes;       // the flat list, owning every node but the root
    ProjectNode root;      // unnamed root; its children are the first segments
    ProjectNode work;      // template each new node is filled in before it is copied
    ChildIndex children;   // (parent, name) -> node, for the children of indexed folders; names are
                           // unique among a folder's children, so it finds what FindChild finds

    ProjectTree();
    ~ProjectTree();
    ProjectTree(const ProjectTree&) = delete;
    ProjectTree& operator=(const ProjectTree&) = delete;
};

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

// The child of `folder` named `name`, or null. A folder that never held
// more than two entries (a chain of folders has one each, a folder just
// made none) is searched by hand: its nodes are read to compare the names
// anyway, and it is kept out of the child index.
ProjectNode* TreeChild(const ProjectTree* tree, const ProjectNode* folder, std::string_view name);

// The node whose full path is `path` (a file or a folder), or null.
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

// The same for entry `index`; null when the index is out of range or its
// cell is empty.
const char* TreePathAt(const ProjectTree* tree, uint32_t index, std::string* scratch);

#endif
