/*
 * Counts the files of one revision so that a blob shared by several files is read once. The
 * constructor marks, for each blob not yet in the shared counts, the first file that holds it.
 * Produce then queues the files by index, Count reads the marked ones on the workers, and Complete
 * stores each new result and copies it to the files that share the blob. This relies on Complete
 * seeing the items in list order, so that a blob's marked file comes before its repeats.
 */
#include "gitrev/revision_counter.h"

#include <cerrno>
#include <cstring>

#include "addfiles/add_producer.h"
#include "addfiles/generated_file.h"
#include "functions/function_count.h"
#include "gitrev/git_handle.h"
#include "model/readable_file.h"

size_t BlobKey::operator()(const git_oid& id) const {
    // An object id is a hash already: its first bytes spread well.
    size_t key;
    // Copied rather than read through a cast pointer, since the id's bytes need not be aligned for
    // a size_t.
    memcpy(&key, id.id, sizeof key);
    return key;
}

bool BlobEqual::operator()(const git_oid& a, const git_oid& b) const { return git_oid_equal(&a, &b) != 0; }

RevisionCounter::RevisionCounter(const WorkTree& work, const std::vector<RevisionFile>& files, BlobCounts* counts)
    : m_work(work), m_files(files), m_counts(counts), m_countHere(files.size(), false) {
    std::unordered_set<git_oid, BlobKey, BlobEqual> first;
    for (size_t i = 0; i < files.size(); ++i) {
        const RevisionFile& f = files[i];
        // The insert comes last, so it runs only for blobs without a kept count and succeeds only
        // for the first file of each. With files holding x, y, x and y already kept, the marks are
        // true, false, false.
        if (f.kind == REVFILE_BLOB && counts->counts.count(f.blob) == 0 && first.insert(f.blob).second) {
            m_countHere[i] = true;
        }
    }
}

void RevisionCounter::Produce(CountEngine* engine) {
    for (size_t i = 0; i < m_files.size(); ++i) {
        const RevisionFile& f = m_files[i];
        bool going = true;
        switch (f.kind) {
        case REVFILE_BLOB:
        // The index travels as the item's source, by which Count and Complete find the file again.
        // An unreadable file goes in as a file too, and Count turns it into a failed open.
        case REVFILE_UNREADABLE: going = engine->Push(f.path, i); break;
        case REVFILE_NO_PATH: going = engine->PushNote(f.path, NOTE_CANNOT_READ, f.error); break;
        case REVFILE_LINK_OUT: going = engine->PushNote(f.path, NOTE_LINK_OUTSIDE, 0); break;
        }
        if (!going) return;
    }
}

git_repository* RevisionCounter::Acquire() {
    {
        std::lock_guard<std::mutex> lock(m_poolMutex);
        if (!m_pool.empty()) {
            // Ownership leaves the pool here, so the emptied handle can be popped without closing
            // the repository. Whoever acquires it must give it back through Release.
            git_repository* repo = m_pool.back().release();
            m_pool.pop_back();
            return repo;
        }
    }
    // Opened outside the lock, so a slow open does not hold up workers returning or taking
    // handles.
    return ReopenRepository(m_work).release();
}

void RevisionCounter::Release(git_repository* repo) {
    std::lock_guard<std::mutex> lock(m_poolMutex);
    m_pool.emplace_back(repo);
}

void RevisionCounter::Count(CountedItem* item) {
    const RevisionFile& f = m_files[item->source];
    if (f.kind == REVFILE_UNREADABLE) {
        item->result = COUNT_OPEN_FAILED;
        item->error = f.error;
        return;
    }
    if (!m_countHere[item->source]) return;  // the consumer takes the counts kept
    git_repository* repo = Acquire();
    if (repo == nullptr) {
        item->result = COUNT_READ_FAILED;
        item->error = EIO;
        return;
    }
    // A large blob is read by one worker at a time, so that the workers
    // never hold several of them whole: streamed where libgit2 can (a loose
    // object), else read in one piece, but alone.
    git_odb* odb = nullptr;
    size_t size = 0;
    git_object_t type;
    // If the database or the header cannot be read, the blob counts as not large and the lookup
    // below reports the failure. The limit itself is not large: with the default, 67108864 bytes
    // is read normally and one byte more is read alone.
    const bool large = git_repository_odb(&odb, repo) == 0 && git_odb_read_header(&size, &type, odb, &f.blob) == 0 &&
                       size > m_counts->largeBlob;
    // Held until the function returns, so it covers the stream and also the whole read that
    // follows a failed stream.
    std::unique_lock<std::mutex> alone(m_largeMutex, std::defer_lock);
    if (large) alone.lock();
    std::shared_ptr<FileFunctions> functions;
    if (m_counts->functions) functions = std::make_shared<FileFunctions>();
    if (!large || !CountStreamed(odb, f.blob, &item->stats, functions.get(),
                                 m_counts->generated ? &item->generated : nullptr)) {
        git_blob* raw = nullptr;
        if (git_blob_lookup(&raw, repo, &f.blob) != 0) {
            item->result = COUNT_READ_FAILED;
            item->error = ERROR_DAMAGED_OBJECT;
        } else {
            BlobHandle blob(raw);
            const uint8_t* bytes = static_cast<const uint8_t*>(git_blob_rawcontent(raw));
            const size_t size = static_cast<size_t>(git_blob_rawsize(raw));
            if (m_counts->generated) item->generated = HeadIsGenerated(bytes, size);
            if (functions) {
                CountBytesFunctions(&item->stats, bytes, size, functions.get());
            } else {
                CountBytes(&item->stats, bytes, size);
            }
        }
    }
    // The result is set here only on failure, so the item must arrive as COUNT_OK; a failed blob
    // carries no functions.
    if (item->result == COUNT_OK) item->functions = std::move(functions);
    git_odb_free(odb);
    Release(repo);
}

bool RevisionCounter::CountStreamed(git_odb* odb, const git_oid& blob, FileStats* stats, FileFunctions* functions,
                                    bool* generated) {
    git_odb_stream* stream = nullptr;
    size_t size = 0;
    git_object_t type;
    // Nothing has been written to the outputs at this point, so the caller can start over with a
    // whole read.
    if (odb == nullptr || git_odb_open_rstream(&stream, &size, &type, odb, &blob) != 0) return false;
    FunctionCount count;
    FunctionCountInit(&count);
    std::vector<char> block(size_t{1} << 20);
    uint64_t read = 0;
    bool whole = true;
    for (;;) {
        const int got = git_odb_stream_read(stream, block.data(), block.size());
        if (got < 0) {
            whole = false;
            break;
        }
        if (got == 0) break;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block.data());
        // A block of a megabyte holds the head.
        if (read == 0 && generated != nullptr) *generated = HeadIsGenerated(bytes, static_cast<size_t>(got));
        if (functions != nullptr) {
            FunctionCountFeed(&count, bytes, static_cast<size_t>(got));
        } else {
            CounterFeed(&count.counter, bytes, static_cast<size_t>(got));
        }
        read += static_cast<uint64_t>(got);
    }
    git_odb_stream_free(stream);
    // A stream that broke off is read again in one piece, which says
    // whether the object is damaged.
    if (!whole || read != size) return false;
    // The stats and functions are filled only after the full length has arrived, so a broken
    // stream leaves no partial counts in them.
    if (functions != nullptr) {
        FunctionCountFinish(&count, read, stats, functions);
    } else {
        StatsFromCounter(stats, count.counter, read);
    }
    return true;
}

void RevisionCounter::Complete(std::vector<CountedItem>* batch) {
    for (CountedItem& item : *batch) {
        if (item.kind != ITEM_FILE) continue;
        const RevisionFile& f = m_files[item.source];
        if (f.kind != REVFILE_BLOB) continue;
        if (m_countHere[item.source]) {
            // Stored before the adjustments below, which depend on this file's name and how it was
            // asked for. If a.txt and b.c share a blob, a.txt drops only its own pointer and b.c
            // still gets the functions. Failures are kept as well, so repeats report the same
            // error without another read.
            m_counts->counts.emplace(f.blob, BlobCount{item.result, item.error, item.stats, item.functions, item.generated});
            ++m_counts->counted;
        } else {
            auto kept = m_counts->counts.find(f.blob);
            if (kept == m_counts->counts.end()) continue;  // cannot be: its first file came before
            item.result = kept->second.result;
            item.error = kept->second.error;
            item.stats = kept->second.stats;
            item.functions = kept->second.functions;
            item.generated = kept->second.generated;
        }
        // A file asked for as itself is counted, generated or not.
        if (f.named) item.generated = false;
        // A blob is scanned whatever its name; a file that is not C or C++
        // has no functions.
        if (item.functions && !HoldsFunctions(item.path)) item.functions.reset();
    }
}
