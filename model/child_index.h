// Finding a folder's child by name without a linear search: an open-address
// hash table of the nodes themselves, keyed by (parent, first segment of
// the name), which the nodes hold. A slot is one pointer, so a million entries take 16 MB at
// most rather than a hash map's node per entry.
#ifndef QUORVEL_MODEL_CHILD_INDEX_H
#define QUORVEL_MODEL_CHILD_INDEX_H

#include <cstddef>
#include <string_view>
#include <vector>

struct ProjectNode;

// Invariants: every node held is in one slot, found from its hash by
// linear probing without passing an empty slot; the table is at most three
// quarters full; its size is 0 or a power of two.
class ChildIndex {
public:
    // The child of `parent` named `name`, or null.
    ProjectNode* Find(const ProjectNode* parent, std::string_view name) const;
    // Adds `node` (its parent and name set), which must not be held yet.
    // False when memory ran out; the index is then unchanged.
    bool Insert(ProjectNode* node);
    // Drops `node`, when held.
    void Erase(const ProjectNode* node);
    void Clear();
    size_t Size() const { return m_count; }

private:
    size_t SlotOf(const ProjectNode* node) const;
    bool Grow();

    std::vector<ProjectNode*> m_slots;  // null for an empty slot
    size_t m_count = 0;                 // nodes held
};

#endif
