/*
 * Moves between places of the project tree, where a chain of folders shares one node and the level
 * tells them apart. A step inside a chain changes only the level; a step past its ends goes to a
 * child or the parent node. Cells of the flat list are turned into places here and written back
 * from them.
 */
#include "model/tree_place.h"

#include <cstring>

TreePlace PlaceChild(const ProjectTree* tree, TreePlace folder, std::string_view name) {
    if (!PlaceIsLowest(folder)) {
        const TreePlace next{folder.node, folder.level + 1};
        return PlaceSegment(next) == name ? next : TreePlace{nullptr, 0};
    }
    return TreePlace{TreeChild(tree, folder.node, name), 0};
}

TreePlace PlaceParent(TreePlace place) {
    if (place.node == nullptr) return TreePlace{nullptr, 0};
    if (place.level > 0) return TreePlace{place.node, place.level - 1};
    // The top of a chain hangs below the parent node's lowest folder, not its top one.
    return PlaceOfNode(place.node->parent);
}

const char* PlacePath(TreePlace place, std::string* scratch) {
    return TreeLevelPath(place.node, place.level, scratch);
}

uint32_t PlaceIndex(const ProjectTree* tree, TreePlace place) {
    // The node's own index is its lowest folder's cell; chainCells holds those of the folders
    // above, by level.
    if (PlaceIsLowest(place)) return place.node->index;
    return tree->chainCells.at(place.node)[place.level];
}

TreePlace TreePlaceAt(const ProjectTree* tree, uint32_t index) {
    const ProjectNode* node = ArrayAt(&tree->nodes, index);
    return TreePlace{node, node == nullptr ? 0u : tree->cellLevels[index]};
}

TreePlace TreeFindPlace(ProjectTree* tree, const char* path) {
    uint32_t level = 0;
    const ProjectNode* node = TreeFindLevel(tree, path, &level);
    return TreePlace{node, node == nullptr ? 0u : level};
}

void TreeSetOrder(ProjectTree* tree, const std::vector<TreePlace>& order) {
    for (uint32_t i = 0; i < order.size(); ++i) {
        TreeSetCell(tree, i, const_cast<ProjectNode*>(order[i].node), order[i].level);
    }
}

void TreeSetOrderOfNodes(ProjectTree* tree, const std::vector<ProjectNode*>& nodes, bool reversed) {
    uint32_t cell = 0;
    for (ProjectNode* node : nodes) {
        const uint32_t levels = NodeLevels(node);
        // Three folders take levels 0, 1, 2, or 2, 1, 0 when reversed.
        for (uint32_t k = 0; k < levels; ++k) TreeSetCell(tree, cell++, node, reversed ? levels - 1 - k : k);
    }
}

TreePlace TreeBase(const ProjectTree* tree) {
    const ProjectNode* node = TreeDeepestFolder(tree);
    return node == &tree->root ? TreePlace{nullptr, 0} : PlaceOfNode(node);
}

std::string TreeBasePath(const ProjectTree* tree) {
    std::string scratch;
    const char* path = PlacePath(TreeBase(tree), &scratch);
    // FilterRows expects a '/' right after the base: with "/" it would find the 's' of "/src"
    // there and blank the name.
    return path == nullptr || strcmp(path, "/") == 0 ? std::string() : std::string(path);
}
