#include "projectfile/project_reader.h"

#include <cstdlib>
#include <cstring>

#include "projectfile/event_parser.h"
#include "projectfile/item_record.h"
#include "projectfile/project_writer.h"
#include "projectfile/record_schema.h"

namespace {

// The reader's state, one for the process.
struct ReaderState {
    char key[256];                 // the last key reported, cut to 255 bytes
    bool keyPending;               // a key came since the last record lookup
    const RecordDesc* openRecord;  // the record being read, or null
    const FieldTable* openFields;  // where its values go, or null
};

ReaderState g_reader;
EventParser g_parser;

const ParserConfig kReaderConfig = {OnParseEvent, 0, 20, 1, 1};

}  // namespace

int BeginProjectIo() {
    g_registry = RecordRegistry{};
    ResetWriterPosition();
    ResetFieldArrays();
    g_reader = ReaderState{};
    ClearItemStaging();
    ParserCreate(&g_parser, &kReaderConfig);
    return 0;
}

int FeedProjectText(const char* data, size_t length, size_t* accepted) {
    if (accepted != nullptr) *accepted = 0;
    if (data == nullptr) return 1;
    for (size_t i = 0; i < length; ++i) {
        if (ParserPutChar(&g_parser, static_cast<int8_t>(data[i])) == 0) return 1;
        if (accepted != nullptr) *accepted = i + 1;
    }
    return 0;
}

int FinishProjectIo() { return ParserIsDone(&g_parser) ? 0 : 1; }

int OnParseEvent(uint32_t, int event, const void* payload) {
    switch (event) {
    case EVENT_KEY: {
        const auto* key = static_cast<const TextPair*>(payload);
        size_t n = key->length < 255 ? key->length : 255;
        memcpy(g_reader.key, key->text, n);
        g_reader.key[n] = '\0';
        g_reader.keyPending = true;
        break;
    }
    case EVENT_OBJECT_BEGIN:
        if (g_reader.openRecord != nullptr || !g_reader.keyPending) break;
        g_reader.keyPending = false;
        for (uint8_t i = 0; i < g_registry.count; ++i) {
            const RecordDesc& record = g_registry.records[i];
            if (record.name != nullptr && strcmp(record.name, g_reader.key) == 0) {
                g_reader.openRecord = &record;
                g_reader.openFields = record.fields;
                break;
            }
        }
        break;
    case EVENT_OBJECT_END:
        // Any object end closes the open record, also that of an object
        // nested in its members.
        if (g_reader.openRecord != nullptr && g_reader.openRecord->commit != nullptr) {
            g_reader.openRecord->commit();
        }
        g_reader.openRecord = nullptr;
        g_reader.openFields = nullptr;
        break;
    default:
        if (g_reader.keyPending && g_reader.openFields != nullptr) {
            ApplyField(g_reader.openFields, g_reader.key, event, payload);
        }
        break;
    }
    return 1;
}

int CommitItem() {
    int result = 1;
    if ((g_item.presence & ITEM_COMPLETE) == ITEM_COMPLETE && g_item.tree != nullptr) {
        if (g_item.kind == NODE_FILE) {
            g_item.stats.ratio = StatsRatio(g_item.stats.comml, g_item.stats.lloc);
            // The tree takes the path whether or not it makes a node of it.
            result = TreeInsert(g_item.tree, &g_item.stats) == TREE_OK ? 0 : 1;
            g_item.stats.path = nullptr;
        } else {
            result = 0;  // directories are rebuilt from the files' paths
        }
    }
    ClearItemStaging();
    return result;
}
