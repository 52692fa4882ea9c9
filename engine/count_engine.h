// The engine behind every Add and Update: one producer hands in paths in
// walk order; worker threads count them, each into its own record; the
// consumer takes the results back in the order the paths came, and it
// alone touches the project tree (or, in the desktop program, any window).
// The project that results is the one counting the files one after another
// would build.
#ifndef QUORVEL_ENGINE_COUNT_ENGINE_H
#define QUORVEL_ENGINE_COUNT_ENGINE_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "functions/function_record.h"
#include "model/line_counter.h"
#include "model/project_tree.h"

// What a producer hands in: a file to count, or a note that passes through
// uncounted, in its place in the order (a folder that could not be read).
enum : uint8_t { ITEM_FILE = 0, ITEM_NOTE = 1 };

// One result, in the order its path came.
// Invariant: stats.path is null (the consumer decides who owns a path);
// stats is zero unless result is COUNT_OK; functions is null unless the
// item was counted with its functions.
struct CountedItem {
    std::string path;  // as handed in
    uint8_t kind;      // ITEM_FILE or ITEM_NOTE
    int8_t result;     // ITEM_FILE: CountFile's result; ITEM_NOTE: the producer's tag
    int error;         // ITEM_FILE: errno after a failure (see CountFile); ITEM_NOTE: the note's errno
    FileStats stats;   // ITEM_FILE: the counts
    size_t source;     // ITEM_FILE: what an ItemCounter other than the file's counts (the producer's number)
    std::shared_ptr<const FileFunctions> functions = nullptr;  // ITEM_FILE: its functions, when asked for
    bool generated = false;  // ITEM_FILE: left uncounted as generated (a walk's file, when asked)
};

// Counts one item on a worker thread: fills result, error and stats. The
// default reads the file at the item's path (CountFile); a revision of a
// repository counts what `source` names instead.
using ItemCounter = std::function<void(CountedItem* item)>;

// The default ItemCounter: reads the file at the item's path.
void CountItem(CountedItem* item);

// The ItemCounter that reads the file at the item's path and finds its
// functions too (none for a file that is not C or C++).
void CountItemFunctions(CountedItem* item);

class CountEngine {
public:
    // Starts `threads` counting threads (at least one), and runs `produce`
    // on a thread of its own; the engine is closed when it returns. With no
    // producer the caller pushes and closes. Items are counted by `counter`,
    // by default from the file at their path.
    explicit CountEngine(unsigned threads, std::function<void(CountEngine*)> produce = nullptr,
                         ItemCounter counter = nullptr);
    // Stops, and waits for every thread.
    ~CountEngine();
    CountEngine(const CountEngine&) = delete;
    CountEngine& operator=(const CountEngine&) = delete;

    // Items handed in but not yet taken, at most; a producer that gets
    // this far ahead waits.
    static constexpr size_t kMaxWaiting = 4096;

    // Producer side. Each may wait until the consumer has taken enough.
    // False once the engine is stopped: the producer should stop too.
    bool Push(const std::string& path, size_t source = 0);
    bool PushNote(const std::string& path, int8_t tag, int error);
    void Close();
    // Whether Stop was called; a producer may poll it.
    bool Stopped() const;

    // Consumer side. Moves the results that are ready, in order, to the end
    // of `out`, at most `max`; returns how many.
    size_t Take(std::vector<CountedItem>* out, size_t max = SIZE_MAX);
    // Returns at once when a result is ready or the engine is done or
    // stopped; otherwise waits until the time is up, or until the last
    // count ends. A result that gets ready meanwhile waits for the timeout,
    // so results come in batches rather than one wake-up each.
    void Wait(std::chrono::milliseconds timeout);
    // Closed, and every item handed in was taken (or Stop was called).
    bool Done() const;
    // Ends the producer's work and the counting promptly: the results ready
    // now can still be taken, in order; nothing after them is counted or
    // handed out.
    void Stop();
    // Items handed in and taken so far.
    size_t Pushed() const;
    size_t Taken() const;

private:
    enum SlotState : uint8_t { SLOT_WAITING, SLOT_COUNTING, SLOT_READY };
    struct Slot {
        CountedItem item;
        SlotState state;
    };

    void Work();
    bool PushItem(CountedItem item);

    mutable std::mutex m_mutex;
    std::condition_variable m_workReady;    // a slot to count, or the end
    std::condition_variable m_resultReady;  // a result, or the end
    std::condition_variable m_room;         // fewer than kMaxWaiting items, or the stop
    std::deque<Slot> m_slots;               // from the first slot not yet taken on
    size_t m_firstIndex = 0;                // number of the front slot (= items taken)
    size_t m_nextToCount = 0;               // number of the next slot a worker takes
    bool m_closed = false;                  // no more items will come
    bool m_stopped = false;                 // Stop was called
    std::vector<std::thread> m_workers;     // the counting threads
    std::thread m_producer;                 // runs the producer, when given
    ItemCounter m_counter;                  // counts an item; set before any thread starts
};

// A producer's work for a list known beforehand: hands in `paths` in order,
// until the engine stops.
void PushPaths(CountEngine* engine, const std::vector<std::string>& paths);

// Threads to count with: one per core the system reports, at least one.
unsigned CountingThreads();

// Receives an item that did not become part of the project: a file that
// could not be counted or inserted (its error says why), or a note.
using ItemFailed = std::function<void(const CountedItem& item)>;

// Inserts the files of `items` into `tree` in their order, as TreeInsert
// does; a file the project holds already takes the new counts, as Update
// would give it. The rest goes to `failed` (may be empty). Returns the rows
// added or given other counts.
size_t InsertCounted(ProjectTree* tree, std::vector<CountedItem>* items, const ItemFailed& failed);

// Keeps the functions of the files of `items` counted with them in
// `files`, by path (before InsertCounted or ApplyRecounted takes the
// items). A file without functions has no record there (most headers: a
// record each would cost more than their functions).
void CollectFunctions(const std::vector<CountedItem>& items, FunctionFiles* files);

// The files of a project in list order, to be counted again: a producer
// hands in `paths`, and the results go back to `nodes` in the same order.
// Valid while the tree does not change.
struct RecountList {
    std::vector<ProjectNode*> nodes;  // the file nodes
    std::vector<std::string> paths;   // their paths
    size_t applied = 0;               // results given back so far
    size_t changed = 0;               // of those, results that changed a file's counts
};

RecountList ListFilesToRecount(ProjectTree* tree);

// Gives the next results to their nodes: new counts (zero for a file that
// cannot be read now, which goes to `failed` too), and the folders above
// marked for new totals. Nodes not reached keep their counts.
void ApplyRecounted(RecountList* list, std::vector<CountedItem>* items, const ItemFailed& failed);

#endif
