// Places in the project tree: every entry, file or folder, as its node and
// which of the node's folders it is. A chain of single folders is one node
// (see ProjectNode), so a folder inside a chain has no node of its own;
// readers that walk the tree (the comparison, the map, the name order) walk
// places, and see every folder as the flat list does.
#ifndef QUORVEL_MODEL_TREE_PLACE_H
#define QUORVEL_MODEL_TREE_PLACE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_tree.h"

// Invariants: level < NodeLevels(node); the root is {&tree->root, 0}; a
// null node is no place.
struct TreePlace {
    const ProjectNode* node;  // the node, or null for no place
    uint32_t level;           // which of its folders, 0 the top; a file's 0
};

inline bool operator==(TreePlace a, TreePlace b) { return a.node == b.node && a.level == b.level; }
inline bool operator!=(TreePlace a, TreePlace b) { return !(a == b); }

// The lowest folder of `node` (the node itself, as its children and path
// are that folder's); no place for null.
inline TreePlace PlaceOfNode(const ProjectNode* node) {
    return TreePlace{node, node == nullptr ? 0u : NodeLevels(node) - 1};
}

inline bool PlaceIsLowest(TreePlace place) { return place.level + 1 == NodeLevels(place.node); }

// Its own segment of the path.
inline std::string_view PlaceSegment(TreePlace place) { return NodeSegment(place.node, place.level); }

// Whether anything lies below it.
inline bool PlaceHasChildren(TreePlace place) {
    return place.node->type == NODE_DIR && (!PlaceIsLowest(place) || place.node->children.count > 0);
}

// Calls f(child) for every place right below `folder`, in creation order.
template <typename F>
void PlaceForEachChild(TreePlace folder, F f) {
    if (!PlaceIsLowest(folder)) {
        f(TreePlace{folder.node, folder.level + 1});
        return;
    }
    for (uint32_t i = 0; i < folder.node->children.count; ++i) {
        const ProjectNode* child = ArrayCells(&folder.node->children)[i];
        if (child != nullptr) f(TreePlace{child, 0});
    }
}

// The place right below `folder` named `name`; no place when there is none.
TreePlace PlaceChild(const ProjectTree* tree, TreePlace folder, std::string_view name);

// The folder right above `place`; no place above the root.
TreePlace PlaceParent(TreePlace place);

// Its full path, built into `scratch`; null for the root.
const char* PlacePath(TreePlace place, std::string* scratch);

// Its cell of the flat list.
uint32_t PlaceIndex(const ProjectTree* tree, TreePlace place);

// The place of entry `index`; no place when the index is out of range or
// its cell is empty.
TreePlace TreePlaceAt(const ProjectTree* tree, uint32_t index);

// The place whose full path is `path`; no place when there is none.
TreePlace TreeFindPlace(ProjectTree* tree, const char* path);

// The project's base: the deepest folder that holds every file, which the
// map fills, the filter looks below, the history charts and the report
// page names things from; no place when the first segments themselves
// differ or the tree has no file.
TreePlace TreeBase(const ProjectTree* tree);

// The part every name below the base starts with ("/src/app"): the base's
// full path, or "" when the base is the root folder "/" or there is none
// (every name is then given whole).
std::string TreeBasePath(const ProjectTree* tree);

// Puts the flat list in the order of `order` (every entry once) and
// renumbers.
void TreeSetOrder(ProjectTree* tree, const std::vector<TreePlace>& order);

// The same with every node standing for all its folders, top down (or
// bottom up with `reversed`, for an order read backwards).
void TreeSetOrderOfNodes(ProjectTree* tree, const std::vector<ProjectNode*>& nodes, bool reversed);

#endif
