#include "model/name_order.h"

#include "model/segment_order.h"

namespace {

// The project's nodes as OrderBySegments reads them. Entries whose paths
// are equal once folded keep their present order.
struct NodeNames {
    template <typename F>
    void ForEachChild(ProjectNode* folder, F f) const {
        for (uint32_t i = 0; i < folder->children.count; ++i) {
            ProjectNode* child = ArrayCells(&folder->children)[i];
            if (child != nullptr) f(child);
        }
    }
    bool HasChildren(const ProjectNode* node) const { return node->type == NODE_DIR && node->children.count > 0; }
    const char* Segment(const ProjectNode* node) const { return node->name; }
    bool TieBefore(const ProjectNode* a, const ProjectNode* b) const { return a->index < b->index; }
};

}  // namespace

bool NameOrder(const ProjectTree* tree, std::vector<ProjectNode*>* order) {
    order->clear();
    const uint32_t count = TreeCount(tree);
    order->reserve(count);
    OrderBySegments(const_cast<ProjectNode*>(&tree->root), NodeNames{},
                    [order](ProjectNode* node) { order->push_back(node); });
    if (order->size() != count) {
        order->clear();
        return false;
    }
    return true;
}
