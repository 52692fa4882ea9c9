/*
 * Turns a count request into a run of the counting engine and passes its results on batch by
 * batch. RunCount first picks a source, meaning what hands the files in, what counts one and what
 * completes a batch, and then drives the engine with it. Each batch is completed, rid of generated
 * files if the rules ask for it, searched for functions and only then kept as the request says.
 * The lambdas hold references and plain pointers to RunCount's locals, so the source, the project
 * list and the revision counter must live until the engine is done.
 */
#include "counting/run_count.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "addfiles/generated_file.h"
#include "engine/drive_engine.h"

namespace {

// The producer and the counter of a request, and what completes each
// result before it is kept.
struct CountSource {
    std::function<void(CountEngine*)> produce;                 // hands the files in, in order
    ItemCounter counter;                                        // counts one, or null for the file on disk
    std::function<void(std::vector<CountedItem>*)> complete;  // fills in what the workers left, or empty
    // Stays 0 for walked entries and revisions, and reaches the listener's Show as it is.
    size_t total = 0;                                           // the files to come, when known
};

// The revision's files, listed now, counted each blob once.
int8_t RevisionSource(const CountRequest& request, std::unique_ptr<RevisionCounter>* revisionCounter,
                      CountOutcome* outcome, CountSource* source) {
    RevisionWalk walk;
    walk.masks = request.masks;
    walk.rules = request.rules;
    walk.memo = request.memo;
    walk.submodules = &outcome->submodules;
    const int8_t listed =
        ListRevisionFiles(*request.work, *request.revision, request.paths, walk, &outcome->files, &outcome->error);
    // The source is still without a producer here, so the caller must return too and not start an
    // engine with it.
    if (listed != REV_OK) return listed;
    *revisionCounter = std::make_unique<RevisionCounter>(*request.work, outcome->files, request.blobs);
    // The lambdas hold this plain pointer while the caller's unique_ptr keeps ownership, so they
    // are valid only as long as that one is.
    RevisionCounter* counter = revisionCounter->get();
    source->produce = [counter](CountEngine* e) { counter->Produce(e); };
    source->counter = [counter](CountedItem* item) { counter->Count(item); };
    source->complete = [counter](std::vector<CountedItem>* batch) { counter->Complete(batch); };
    return REV_OK;
}

// Takes the files left uncounted as generated out of `batch`; returns how
// many.
size_t LeaveOutGenerated(std::vector<CountedItem>* batch) {
    const size_t before = batch->size();
    // The files that stay keep their order, and notes stay whatever their flag: of five items with
    // two generated files, three remain and 2 is returned.
    batch->erase(std::remove_if(batch->begin(), batch->end(),
                                [](const CountedItem& item) { return item.kind == ITEM_FILE && item.generated; }),
                 batch->end());
    return before - batch->size();
}

}  // namespace

CountRequest RevisionRequest(const WorkTree* work, const Revision* revision, const std::vector<std::string>& paths,
                             const std::string& masks, const ExcludeRules* rules, BlobCounts* blobs) {
    CountRequest request;
    request.reads = READ_REVISION;
    request.work = work;
    request.revision = revision;
    request.paths = paths;
    request.masks = masks;
    request.rules = rules;
    request.blobs = blobs;
    // Read once, here: `blobs` must not be null, and its flag has to be set before the request is
    // made.
    request.functions = blobs->functions;
    return request;
}

// The counts in `outcome` are added to for new rows and generated files, so a fresh one is needed
// for figures of this run alone. `functions` may be null, which drops the functions even when the
// request asks for them.
int8_t RunCount(const CountRequest& request, ProjectTree* tree, FunctionFiles* functions, CountListener* listener,
                CountOutcome* outcome) {
    CountSource source;
    RecountList project;
    std::unique_ptr<RevisionCounter> revisionCounter;
    // Set before the switch because a revision replaces it with its own counter.
    if (request.functions) source.counter = CountItemFunctions;
    switch (request.reads) {
    case READ_ENTRIES:
        source.produce = [&request](CountEngine* e) {
            ProduceAdd(e, request.entries, request.masks, nullptr, request.rules);
        };
        break;
    case READ_FILES:
        source.produce = [&request](CountEngine* e) { PushPaths(e, request.files); };
        source.total = request.files.size();
        break;
    case READ_PROJECT:
        project = ListFilesToRecount(tree);
        source.produce = [&project](CountEngine* e) { PushPaths(e, project.paths); };
        source.total = project.paths.size();
        break;
    default: {  // READ_REVISION
        const int8_t listed = RevisionSource(request, &revisionCounter, outcome, &source);
        if (listed != REV_OK) return listed;
        break;
    }
    }
    const bool skipGenerated = request.rules != nullptr && request.rules->generated;
    if (skipGenerated && request.reads == READ_ENTRIES) {
        // A walk's file is looked at before it is counted; a generated one
        // is not counted at all.
        const ItemCounter count = source.counter ? source.counter : ItemCounter(CountItem);
        source.counter = [count](CountedItem* item) {
            // Only files found by walking a folder are tested; one named directly in the entries
            // is counted even if it is generated.
            if (item->source == ADD_WALKED_FILE && FileIsGenerated(item->path)) {
                item->generated = true;
                return;
            }
            count(item);
        };
    }
    const ItemFailed failed = [listener](const CountedItem& item) { listener->Failed(item); };
    CountEngine engine(CountingThreads(), source.produce, source.counter);
    const bool whole = DriveEngine(
        &engine,
        [&](std::vector<CountedItem>* batch) {
            // Completing comes first, since the later steps read what it fills in.
            if (source.complete) source.complete(batch);
            if (skipGenerated) outcome->generated += LeaveOutGenerated(batch);
            if (request.functions && functions != nullptr) CollectFunctions(*batch, functions);
            switch (request.keeps) {
            case KEEP_NEW_ROWS:
                outcome->changed += InsertCounted(tree, batch, failed);
                break;
            case KEEP_NEW_COUNTS:
                ApplyRecounted(&project, batch, failed);
                // Assigned, not added, because `project` lasts for the whole run and carries its
                // total from batch to batch: after 3 and then 2 changed files it holds 5, and
                // adding would give 8.
                outcome->changed = project.changed;
                break;
            case KEEP_FUNCTIONS_ONLY:
                for (const CountedItem& item : *batch) {
                    // Notes of a walk are reported here as well as files that failed; a file
                    // counted well needs nothing more, its functions having been collected above.
                    if (item.kind != ITEM_FILE || item.result != COUNT_OK) failed(item);
                }
                break;
            default:  // KEEP_ITEMS
                for (const CountedItem& item : *batch) listener->Counted(item);
                break;
            }
        },
        [&](size_t taken, const CountedItem* last) { return listener->Show(taken, source.total, last); });
    return whole ? REV_OK : REV_STOPPED;
}
