/*
 * Turns registered records into JSON text, one item per call: the record's fetch fills the field
 * storage, and WriteFieldsTo formats it into the caller's chunk. The position persists between
 * calls in file-level state, so a new save must start from a reset.
 */
#include "projectfile/project_writer.h"

#include "projectfile/chunk_writer.h"
#include "projectfile/record_schema.h"

namespace {

// The registry cell being written and the next item of that record type.
uint8_t g_recordIndex = 0;
uint32_t g_itemIndex = 0;

}  // namespace

void ResetWriterPosition() {
    g_recordIndex = 0;
    g_itemIndex = 0;
}

int WriteNextEntry(char* chunk, size_t size) {
    if (chunk == nullptr || size == 0) {
        ResetWriterPosition();
        return WRITE_RESET;
    }
    if (g_recordIndex > 4) return WRITE_END;
    const RecordDesc& record = g_registry.records[g_recordIndex];
    if (record.count == nullptr) return WRITE_END;
    uint32_t count = record.count();
    if (g_itemIndex >= count) {
        g_itemIndex = 0;
        ++g_recordIndex;
        return WRITE_END;
    }
    if (record.fetch != nullptr) record.fetch(g_itemIndex);
    ChunkWriter out(chunk, size);
    bool first = g_itemIndex == 0 && g_recordIndex == 0;
    out.Printf(first ? "{\n    \"%s\":{" : ",\n    \"%s\":{", record.name);
    // Advanced before the closing text is chosen: with 3 items, writing item 2 makes this 3, 3 > 3
    // fails, and the outermost object is closed too.
    ++g_itemIndex;
    size_t fields = out.truncated ? 0 : WriteFieldsTo(record.fields, &out);
    if (!out.truncated) out.Put(record.count() > g_itemIndex ? "}" : "}\n}\n");
    if (out.truncated) {
        // Steps back so that a retry with a larger chunk fetches the same item again.
        --g_itemIndex;
        chunk[0] = '\0';
        return WRITE_TOO_LONG;
    }
    return fields == 0 ? WRITE_END : WRITE_ENTRY;
}
