#include "model/child_index.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>

#include "model/project_tree.h"

namespace {

// A pointer's std::hash is the pointer itself, and nodes lie at multiples
// of their block size: without the final mix a folder's children with one
// name (a chain of folders named alike, every folder's "Makefile") fill one
// slot in sixteen and the probes run long. The mix is MurmurHash3's
// finalizer, which spreads every bit into the low ones the mask keeps.
size_t KeyHash(const ProjectNode* parent, std::string_view name) {
    uint64_t h = std::hash<std::string_view>()(name);
    h ^= reinterpret_cast<uintptr_t>(parent) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}

// A node is found by its first segment: a chain of folders is one node.
size_t NodeHash(const ProjectNode* node) { return KeyHash(node->parent, NodeSegment(node, 0)); }

}  // namespace

ProjectNode* ChildIndex::Find(const ProjectNode* parent, std::string_view name) const {
    if (m_slots.empty()) return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = KeyHash(parent, name) & mask;; i = (i + 1) & mask) {
        ProjectNode* node = m_slots[i];
        if (node == nullptr) return nullptr;
        if (node->parent == parent && name == NodeSegment(node, 0)) return node;
    }
}

bool ChildIndex::Grow() {
    const size_t size = m_slots.empty() ? 16 : m_slots.size() * 2;
    std::vector<ProjectNode*> old;
    try {
        old.assign(size, nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (ProjectNode* node : old) {
        if (node == nullptr) continue;
        size_t i = NodeHash(node) & mask;
        while (m_slots[i] != nullptr) i = (i + 1) & mask;
        m_slots[i] = node;
    }
    return true;
}

bool ChildIndex::Insert(ProjectNode* node) {
    if ((m_count + 1) * 4 > m_slots.size() * 3 && !Grow()) return false;
    const size_t mask = m_slots.size() - 1;
    size_t i = NodeHash(node) & mask;
    while (m_slots[i] != nullptr) i = (i + 1) & mask;
    m_slots[i] = node;
    ++m_count;
    return true;
}

size_t ChildIndex::SlotOf(const ProjectNode* node) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = NodeHash(node) & mask;; i = (i + 1) & mask) {
        if (m_slots[i] == node || m_slots[i] == nullptr) return i;
    }
}

// The slots after the freed one move back where their probe allows, so no
// later node is cut off from its hash by an empty slot.
void ChildIndex::Erase(const ProjectNode* node) {
    if (m_slots.empty()) return;
    const size_t mask = m_slots.size() - 1;
    size_t hole = SlotOf(node);
    if (m_slots[hole] != node) return;
    for (size_t j = (hole + 1) & mask; m_slots[j] != nullptr; j = (j + 1) & mask) {
        const size_t home = NodeHash(m_slots[j]) & mask;
        // The node at j may fill the hole unless its home lies cyclically
        // in (hole, j].
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        m_slots[hole] = m_slots[j];
        hole = j;
    }
    m_slots[hole] = nullptr;
    --m_count;
}

void ChildIndex::Clear() {
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_count = 0;
}
