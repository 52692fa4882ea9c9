/*
 * Feeds a list of entries to the counting engine one after another; a folder becomes a walk whose
 * files and unreadable folders reach the same engine through two callbacks.
 */
#include "addfiles/add_producer.h"

#include "addfiles/ctr_dir_traverser_array.h"

void ProduceAdd(CountEngine* engine, const std::vector<AddEntry>& entries, const std::string& masks,
                const std::function<bool()>& stopped, const ExcludeRules* rules) {
    // One test serves both this loop and the walks. The walk's own result is dropped, so after a
    // walk is cut short it is the next test in the loop that ends the remaining entries.
    const std::function<bool()> stop = stopped ? stopped : [engine]() { return engine->Stopped(); };
    for (const AddEntry& entry : entries) {
        if (stop()) return;
        switch (entry.what) {
        case ADD_WALK:
            TraverseDirectory(
                entry.path, masks, [engine](const std::string& file) { engine->Push(file, ADD_WALKED_FILE); },
                [engine](const std::string& dir, int error) {
                    engine->PushNote(dir, NOTE_CANNOT_READ_FOLDER, error);
                },
                stop, rules);
            break;
        case ADD_FILE:
            engine->Push(entry.path, ADD_NAMED_FILE);
            break;
        default:
            engine->PushNote(entry.path, entry.tag, entry.error);
            break;
        }
    }
}
