#include "model/name_order.h"

#include "model/segment_order.h"

namespace {

// The project's places as OrderBySegments reads them. Entries whose paths
// are equal once folded keep their present order.
struct PlaceNames {
    const ProjectTree* tree;
    template <typename F>
    void ForEachChild(TreePlace folder, F f) const {
        PlaceForEachChild(folder, f);
    }
    bool HasChildren(TreePlace place) const { return PlaceHasChildren(place); }
    std::string_view Segment(TreePlace place) const { return PlaceSegment(place); }
    bool TieBefore(TreePlace a, TreePlace b) const { return PlaceIndex(tree, a) < PlaceIndex(tree, b); }
};

}  // namespace

bool NameOrder(const ProjectTree* tree, std::vector<TreePlace>* order) {
    order->clear();
    const uint32_t count = TreeCount(tree);
    order->reserve(count);
    OrderBySegments(TreePlace{&tree->root, 0}, PlaceNames{tree}, [order](TreePlace place) { order->push_back(place); });
    if (order->size() != count) {
        order->clear();
        return false;
    }
    return true;
}

bool NameOrderOfNodes(const ProjectTree* tree, std::vector<ProjectNode*>* nodes) {
    nodes->clear();
    uint64_t places = 0;
    uint32_t next = 0;  // the level the last node's next folder must have; its levels when done
    bool apart = false;
    OrderBySegments(TreePlace{&tree->root, 0}, PlaceNames{tree}, [&](TreePlace place) {
        ++places;
        if (apart) return;
        if (place.level == 0) {
            // A node starts only once the one before it is whole.
            if (!nodes->empty() && next != NodeLevels(nodes->back())) apart = true;
            nodes->push_back(const_cast<ProjectNode*>(place.node));
            next = 1;
        } else if (nodes->empty() || nodes->back() != place.node || place.level != next) {
            apart = true;
        } else {
            ++next;
        }
    });
    if (!nodes->empty() && next != NodeLevels(nodes->back())) apart = true;
    if (apart || places != TreeCount(tree)) {
        nodes->clear();
        return false;
    }
    return true;
}
