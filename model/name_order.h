// The order of a project's entries by name (their full paths, ASCII
// letters folded, as CompareNoCase orders them), found from the tree's
// segments rather than by comparing full paths. Comparing full paths costs
// their common prefix at every comparison, which for a project of deep
// folders is most of each path; here each segment is compared only with
// its siblings'.
#ifndef QUORVEL_MODEL_NAME_ORDER_H
#define QUORVEL_MODEL_NAME_ORDER_H

#include <vector>

#include "model/project_tree.h"
#include "model/tree_place.h"

// Every entry below the root, by full path ascending; entries whose paths
// are equal once folded ("/A/x", "/a/x") in their present order in the flat
// list. False, with `order` empty, when the tree is not whole (a removal in
// progress).
bool NameOrder(const ProjectTree* tree, std::vector<TreePlace>* order);

// The same order a node at a time, where it allows that: the folders of a
// node (a run of folders, each holding only the next) follow each other
// top down in name order, except where folders equal once folded mingle
// what is below them. True with `nodes` in the order of their top folders
// when every node's folders follow each other so; false, with `nodes`
// empty, otherwise (NameOrder then gives the order) or when the tree is
// not whole. A node takes 8 bytes here against 16 a folder in NameOrder,
// which for deep chains of folders is most of a sort's memory.
bool NameOrderOfNodes(const ProjectTree* tree, std::vector<ProjectNode*>* nodes);

#endif
