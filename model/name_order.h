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

#endif
