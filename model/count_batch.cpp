/*
 * Counts files in parallel. CountBatch has its threads draw groups of indices from one shared
 * counter, and each result goes into the slot of its path, so the slots need no lock. RecountTree
 * gathers the tree's file nodes, runs CountBatch to its end and only then writes to the nodes, on
 * the calling thread.
 */
#include "model/count_batch.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

void CountOne(const std::string& path, CountOutcome* out) {
    // CountFile only stores the path in the record; it never writes to it.
    int8_t result = CountFile(&out->stats, const_cast<char*>(path.c_str()));
    out->result = result;
    // errno is read at once, before another call on this thread can change it.
    out->error = result == COUNT_OK ? 0 : errno;
    out->stats.path = nullptr;
}

}  // namespace

void CountBatch(const std::vector<std::string>& paths, unsigned threads,
                std::vector<CountOutcome>* outcomes, std::atomic<size_t>* done) {
    // Sized before a thread starts, because the vector must not reallocate while slots are
    // written.
    outcomes->assign(paths.size(), CountOutcome{});
    // Files are handed out a few at a time, so a thread that meets a large
    // file does not hold up the others.
    const size_t kGrain = 8;
    std::atomic<size_t> next{0};
    auto work = [&]() {
        for (;;) {
            size_t first = next.fetch_add(kGrain);
            if (first >= paths.size()) return;
            size_t last = std::min(paths.size(), first + kGrain);
            for (size_t i = first; i < last; ++i) {
                CountOne(paths[i], &(*outcomes)[i]);
                if (done != nullptr) done->fetch_add(1, std::memory_order_relaxed);
            }
        }
    };
    if (threads < 1) threads = 1;
    // At most one thread per full group: 20 paths and 8 threads give 2. Fewer than 8 paths give 0,
    // and the calling thread counts them alone.
    if (threads > paths.size() / kGrain) threads = static_cast<unsigned>(paths.size() / kGrain);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

void RecountTree(ProjectTree* tree, unsigned threads,
                 const std::function<void(const char* path, const CountOutcome& outcome)>& failed) {
    std::vector<ProjectNode*> files;
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        ProjectNode* node = ArrayAt(&tree->nodes, i);
        if (node == nullptr || node->type != NODE_FILE) continue;
        files.push_back(node);
        paths.push_back(node->stats.path == nullptr ? std::string() : std::string(node->stats.path));
    }
    std::vector<CountOutcome> outcomes;
    CountBatch(paths, threads, &outcomes, nullptr);
    for (size_t i = 0; i < files.size(); ++i) {
        ProjectNode* node = files[i];
        // The outcome's path is null, so the node's own pointer is kept across the copy.
        char* path = node->stats.path;
        node->stats = outcomes[i].stats;
        node->stats.path = path;
        MarkAncestorsDirty(node->parent);
        if (outcomes[i].result != COUNT_OK && failed) failed(path, outcomes[i]);
    }
}
