// Counting the files of a revision on the counting engine: each distinct
// content (blob) is read and counted once in a run, however many files and
// revisions hold it, since a file's counts depend on its content alone.
#ifndef QUORVEL_GITREV_REVISION_COUNTER_H
#define QUORVEL_GITREV_REVISION_COUNTER_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/count_engine.h"
#include "model/line_counter.h"
#include "gitrev/revision_files.h"
#include "gitrev/work_tree.h"

// A blob id as a key.
struct git_odb;

struct BlobKey {
    size_t operator()(const git_oid& id) const;
};
struct BlobEqual {
    bool operator()(const git_oid& a, const git_oid& b) const;
};

// The count of one blob.
// Invariant: stats.path is null; stats is zero unless result is COUNT_OK.
struct BlobCount {
    int8_t result;    // COUNT_OK, or COUNT_READ_FAILED when the repository could not give the blob
    int error;        // errno of a failure
    FileStats stats;  // the counts
    std::shared_ptr<const FileFunctions> functions;  // its functions, when BlobCounts asks for them
    bool generated;   // its head holds a generated marker, when BlobCounts asks
};

// The counts of the blobs counted so far in this run. No cache is kept
// between runs.
struct BlobCounts {
    std::unordered_map<git_oid, BlobCount, BlobKey, BlobEqual> counts;  // by blob id
    size_t counted = 0;                                                 // blobs read and counted
    uint64_t largeBlob = uint64_t{64} << 20;  // a blob above this many bytes is read alone, and
                                              // streamed where the repository allows it
    bool functions = false;                   // find each blob's functions too
    bool generated = false;                   // tell each blob's generated marker too
};

// Counts one revision's files: the producer hands in the list, the
// workers read and count the blobs not counted yet (each on a repository
// handle of its own), and the consumer completes each result in order: a
// blob counted before takes its counts from `counts`. Notes stand for a
// chosen PATH the revision lacks (NOTE_CANNOT_READ) and a link out of the
// tree (NOTE_LINK_OUTSIDE); a link a checkout could not count through is a
// file that failed to open.
class RevisionCounter {
public:
    // `files` and `counts` must outlive the counter; `counts` is touched by
    // Complete alone, on the consumer's thread.
    RevisionCounter(const WorkTree& work, const std::vector<RevisionFile>& files, BlobCounts* counts);

    // The producer: hands every file in, until the engine stops.
    void Produce(CountEngine* engine);
    // A worker's count of one item (ItemCounter).
    void Count(CountedItem* item);
    // The consumer: fills in the counts of blobs counted before.
    void Complete(std::vector<CountedItem>* batch);

private:
    git_repository* Acquire();
    void Release(git_repository* repo);
    // Counts `blob` through a read stream of `odb`, a block at a time; false
    // when the repository gives no stream for it (a packed object) or the
    // stream fails.
    // With `generated`, tells there whether the blob's head is generated.
    static bool CountStreamed(git_odb* odb, const git_oid& blob, FileStats* stats, FileFunctions* functions,
                              bool* generated);

    const WorkTree& m_work;
    const std::vector<RevisionFile>& m_files;
    BlobCounts* m_counts;
    std::vector<bool> m_countHere;          // per file: its blob is counted by this run's workers
    std::mutex m_poolMutex;                 // guards m_pool
    std::vector<RepositoryHandle> m_pool;   // repository handles no worker holds now
    std::mutex m_largeMutex;                // held while a large blob is read: one at a time
};

#endif
