#include "model/name_order.h"

#include <algorithm>
#include <string>

#include "model/tree_sort.h"

// Why the segments decide: every entry below a folder F has the path
// P(F) + "/" + rest, where rest is a child's name c, or c + "/" + more.
// Two children c and d of the same folder, with names that differ once
// folded, are told apart within c + "/" and d + "/": a name holds no '/',
// so the first difference is inside the shorter name, or is the '/' (or the
// end) after it against a letter of the longer. So among the entries below
// F, a child c itself sorts by the key "c", and everything below it by the
// key "c/", whatever follows. Children whose names are equal once folded
// ("Src", "src") share their keys: their items are ties, and what is below
// them is ordered as one folder. The first segment "/" of absolute paths
// has no '/' after it: its children take the keys "/c" and "/c/" beside
// the other first segments.

namespace {

// One key of a group: a child itself, or everything below it.
struct GroupKey {
    std::string text;   // the key: the name (after "/" for a child of "/"), then "/" for what is below it
    ProjectNode* node;  // the child
    bool below;         // the key of what is below the child
};

// Ties among items go by their present position, ascending.
bool KeyBefore(const GroupKey& a, const GroupKey& b) {
    int order = CompareNoCase(a.text.c_str(), b.text.c_str());
    if (order != 0) return order < 0;
    if (a.below != b.below) return !a.below;
    return a.node->index < b.node->index;
}

// A piece of work: put one node in the order, or order what is below a
// group of folders whose paths are equal once folded.
struct Task {
    ProjectNode* item;                 // the node to put, or null for a group
    std::vector<ProjectNode*> folders; // the group
};

void AddKeys(ProjectNode* child, const std::string& before, std::vector<GroupKey>* keys) {
    std::string text = before + child->name;
    if (child->type == NODE_DIR && child->children.count > 0) keys->push_back(GroupKey{text + "/", child, true});
    keys->push_back(GroupKey{std::move(text), child, false});
}

}  // namespace

bool NameOrder(const ProjectTree* tree, std::vector<ProjectNode*>* order) {
    order->clear();
    const uint32_t count = TreeCount(tree);
    order->reserve(count);
    // Work is taken from the back, so a group's pieces are pushed last
    // first; no recursion, as a project may be thousands of folders deep.
    std::vector<Task> work;
    work.push_back(Task{nullptr, {const_cast<ProjectNode*>(&tree->root)}});
    std::vector<GroupKey> keys;
    while (!work.empty()) {
        Task task = std::move(work.back());
        work.pop_back();
        if (task.item != nullptr) {
            order->push_back(task.item);
            continue;
        }
        keys.clear();
        for (ProjectNode* folder : task.folders) {
            for (uint32_t i = 0; i < folder->children.count; ++i) {
                ProjectNode* child = folder->children.items[i];
                if (child == nullptr) continue;
                if (folder == &tree->root && std::string(child->name) == "/") {
                    // "/" itself, and its children beside the first segments.
                    keys.push_back(GroupKey{"/", child, false});
                    for (uint32_t k = 0; k < child->children.count; ++k) {
                        if (child->children.items[k] != nullptr) AddKeys(child->children.items[k], "/", &keys);
                    }
                } else {
                    AddKeys(child, std::string(), &keys);
                }
            }
        }
        std::sort(keys.begin(), keys.end(), KeyBefore);
        // Pushed from the last key back; the keys of what is below
        // children folded equal are one group.
        for (size_t end = keys.size(); end > 0;) {
            const GroupKey& last = keys[end - 1];
            if (!last.below) {
                work.push_back(Task{last.node, {}});
                --end;
                continue;
            }
            size_t begin = end - 1;
            while (begin > 0 && keys[begin - 1].below && CompareNoCase(keys[begin - 1].text.c_str(), last.text.c_str()) == 0) {
                --begin;
            }
            Task group{nullptr, {}};
            for (size_t k = begin; k < end; ++k) group.folders.push_back(keys[k].node);
            work.push_back(std::move(group));
            end = begin;
        }
    }
    if (order->size() != count) {
        order->clear();
        return false;
    }
    return true;
}
