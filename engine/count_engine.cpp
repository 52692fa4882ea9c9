#include "engine/count_engine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "functions/function_count.h"
#include "model/readable_file.h"

namespace {

// Only absolute names are counted: every path the program adds is one, and
// a relative name (which a crafted project may hold) would count whatever
// file it reaches from the current folder.
bool RefuseRelative(CountedItem* item) {
    if (!item->path.empty() && item->path[0] == '/') return false;
    item->result = COUNT_OPEN_FAILED;
    item->error = ERROR_NOT_ABSOLUTE;
    return true;
}

}  // namespace

void CountItem(CountedItem* item) {
    if (RefuseRelative(item)) return;
    // CountFile only stores the path in the record; it never writes to it.
    item->result = CountFile(&item->stats, const_cast<char*>(item->path.c_str()));
    item->error = item->result == COUNT_OK ? 0 : errno;
    item->stats.path = nullptr;
}

void CountItemFunctions(CountedItem* item) {
    if (RefuseRelative(item)) return;
    // Files without functions (most headers) share one empty record.
    static const std::shared_ptr<const FileFunctions> kNone = std::make_shared<const FileFunctions>();
    auto functions = std::make_shared<FileFunctions>();
    item->result = CountFileFunctions(&item->stats, const_cast<char*>(item->path.c_str()), functions.get());
    item->error = item->result == COUNT_OK ? 0 : errno;
    item->stats.path = nullptr;
    if (item->result != COUNT_OK) return;
    if (functions->functions.empty()) {
        item->functions = kNone;
    } else {
        item->functions = std::move(functions);
    }
}

CountEngine::CountEngine(unsigned threads, std::function<void(CountEngine*)> produce, ItemCounter counter)
    : m_counter(counter ? std::move(counter) : ItemCounter(CountItem)) {
    if (threads < 1) threads = 1;
    for (unsigned t = 0; t < threads; ++t) m_workers.emplace_back(&CountEngine::Work, this);
    if (produce) {
        m_producer = std::thread([this, produce]() {
            produce(this);
            Close();
        });
    }
}

CountEngine::~CountEngine() {
    Stop();
    if (m_producer.joinable()) m_producer.join();
    for (std::thread& t : m_workers) t.join();
}

// A walk is much faster than the counting, so without a bound every path of
// a large tree would wait in memory at once: the producer waits for room.
bool CountEngine::PushItem(CountedItem item) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_room.wait(lock, [this]() { return m_stopped || m_slots.size() < kMaxWaiting; });
    if (m_stopped || m_closed) return false;
    bool counted = item.kind == ITEM_FILE;
    m_slots.push_back(Slot{std::move(item), counted ? SLOT_WAITING : SLOT_READY});
    if (counted) m_workReady.notify_one();
    return true;
}

bool CountEngine::Push(const std::string& path, size_t source) {
    return PushItem(CountedItem{path, ITEM_FILE, COUNT_OK, 0, FileStats{0, 0, 0, 0, nullptr, 0.0f}, source});
}

bool CountEngine::PushNote(const std::string& path, int8_t tag, int error) {
    return PushItem(CountedItem{path, ITEM_NOTE, tag, error, FileStats{0, 0, 0, 0, nullptr, 0.0f}, 0});
}

void CountEngine::Close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
    m_workReady.notify_all();
    m_resultReady.notify_all();
}

bool CountEngine::Stopped() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped;
}

void CountEngine::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    m_workReady.notify_all();
    m_resultReady.notify_all();
    m_room.notify_all();
}

// Slots are numbered from the first item on; slot n is m_slots[n - m_firstIndex]
// while it is not taken. Notes are ready when pushed, so a worker passes
// over them. A worker counts with the lock released; its slot cannot be
// taken meanwhile, since only ready slots leave the front.
void CountEngine::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The consumer may have taken notes no worker passed yet: slots
        // below the front are gone, and none of them needed counting.
        if (m_nextToCount < m_firstIndex) m_nextToCount = m_firstIndex;
        while (m_nextToCount < m_firstIndex + m_slots.size() &&
               m_slots[m_nextToCount - m_firstIndex].state != SLOT_WAITING) {
            ++m_nextToCount;
        }
        if (m_stopped) return;
        if (m_nextToCount == m_firstIndex + m_slots.size()) {
            if (m_closed) return;
            m_workReady.wait(lock);
            continue;
        }
        size_t number = m_nextToCount++;
        Slot* slot = &m_slots[number - m_firstIndex];
        slot->state = SLOT_COUNTING;
        CountedItem item = slot->item;
        lock.unlock();
        m_counter(&item);
        lock.lock();
        // A count that ends after Stop is not handed out: Stop ends the
        // counting at once, and the results stay a prefix of the order.
        if (m_stopped) return;
        slot = &m_slots[number - m_firstIndex];
        slot->item = std::move(item);
        slot->state = SLOT_READY;
        // The consumer looks for results on its own clock (Wait's timeout),
        // so a wake-up per result would only cost; it is woken when the
        // counting may be over.
        if (m_closed && m_nextToCount == m_firstIndex + m_slots.size()) m_resultReady.notify_all();
    }
}

size_t CountEngine::Take(std::vector<CountedItem>* out, size_t max) {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t taken = 0;
    while (taken < max && !m_slots.empty() && m_slots.front().state == SLOT_READY) {
        out->push_back(std::move(m_slots.front().item));
        m_slots.pop_front();
        ++m_firstIndex;
        ++taken;
    }
    if (taken > 0) m_room.notify_all();
    return taken;
}

void CountEngine::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_resultReady.wait_for(lock, timeout, [this]() {
        return m_stopped || (m_closed && m_slots.empty()) ||
               (!m_slots.empty() && m_slots.front().state == SLOT_READY);
    });
}

bool CountEngine::Done() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped || (m_closed && m_slots.empty());
}

size_t CountEngine::Pushed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_firstIndex + m_slots.size();
}

size_t CountEngine::Taken() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_firstIndex;
}

void PushPaths(CountEngine* engine, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!engine->Push(path)) return;
    }
}

unsigned CountingThreads() {
    unsigned threads = std::thread::hardware_concurrency();
    return threads == 0 ? 1 : threads;
}

namespace {

bool SameCounts(const FileStats& a, const FileStats& b) {
    return a.size == b.size && a.loc == b.loc && a.lloc == b.lloc && a.comml == b.comml;
}

// Gives a file node new counts; true when they differ.
bool Recount(ProjectNode* node, const FileStats& counts) {
    const bool differ = !SameCounts(node->stats, counts);
    node->stats = counts;
    node->stats.path = nullptr;
    MarkAncestorsDirty(node->parent);
    return differ;
}

}  // namespace

size_t InsertCounted(ProjectTree* tree, std::vector<CountedItem>* items, const ItemFailed& failed) {
    size_t changed = 0;
    for (CountedItem& item : *items) {
        if (item.kind != ITEM_FILE || item.result != COUNT_OK) {
            if (failed) failed(item);
            continue;
        }
        // An Add of a file the project holds counts it again.
        ProjectNode* held = TreeFindPath(tree, item.path.c_str());
        if (held != nullptr && held->type == NODE_FILE) {
            changed += Recount(held, item.stats);
            continue;
        }
        FileStats record = item.stats;
        record.path = strdup(item.path.c_str());
        if (record.path == nullptr || TreeInsert(tree, &record) != TREE_OK) {
            if (failed) {
                CountedItem refused = item;
                refused.error = record.path == nullptr ? ENOMEM : ERROR_PATH_CONFLICT;
                failed(refused);
            }
        } else {
            ++changed;
        }
    }
    return changed;
}

void CollectFunctions(const std::vector<CountedItem>& items, FunctionFiles* files) {
    for (const CountedItem& item : items) {
        if (item.kind != ITEM_FILE || item.result != COUNT_OK) continue;
        if (item.functions && !item.functions->functions.empty()) {
            (*files)[item.path] = item.functions;
        } else {
            files->erase(item.path);  // counted again, it has none now
        }
    }
}

RecountList ListFilesToRecount(ProjectTree* tree) {
    RecountList list;
    std::string scratch;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        ProjectNode* node = ArrayAt(&tree->nodes, i);
        if (node == nullptr || node->type != NODE_FILE) continue;
        list.nodes.push_back(node);
        list.paths.push_back(TreeNodePath(node, &scratch));
    }
    return list;
}

void ApplyRecounted(RecountList* list, std::vector<CountedItem>* items, const ItemFailed& failed) {
    for (CountedItem& item : *items) {
        if (list->applied >= list->nodes.size()) return;
        ProjectNode* node = list->nodes[list->applied++];
        list->changed += Recount(node, item.stats);
        if (item.result != COUNT_OK && failed) failed(item);
    }
}
