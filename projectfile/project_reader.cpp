#include "projectfile/project_reader.h"

#include <cstdlib>
#include <cstring>

#include "projectfile/event_parser.h"
#include "projectfile/item_record.h"
#include "projectfile/project_writer.h"
#include "projectfile/record_schema.h"

namespace {

// The reader's state, one for the process.
// Invariants: openFields is openRecord's fields (both null or neither);
// passOver counts the arrays and objects open inside a value that is passed
// over whole, and while it is above 0 no event changes anything else.
struct ReaderState {
    char key[256];                 // the last key reported, cut to 255 bytes
    bool keyPending;               // a key came since the last record lookup
    const RecordDesc* openRecord;  // the record being read, or null
    const FieldTable* openFields;  // where its values go, or null
    uint64_t recordStart;          // offset of the open record's '{'
    uint32_t passOver;             // arrays and objects open in a value passed over
    uint64_t events;               // events received
    int firstEvent;                // the first of them, 0 before any
    ReadReport report;             // what the caller is told
};

ReaderState g_reader;
EventParser g_parser;

// A growing parser: a name of any length the writer writes, and an unknown
// member's value of any length and depth, are read (in memory that grows
// with them, never beyond a few times the file's size).
const ParserConfig kReaderConfig = {OnParseEvent, 0, 20, 1, 1, 1};

// The registered record type a key introduces, or null.
const RecordDesc* FindRecord(const char* key) {
    for (uint8_t i = 0; i < g_registry.count; ++i) {
        const RecordDesc& record = g_registry.records[i];
        if (record.name != nullptr && strcmp(record.name, key) == 0) return &record;
    }
    return nullptr;
}

void NoteSkipped(uint64_t at) {
    if (g_reader.report.skipped++ == 0) g_reader.report.firstSkipped = at;
}

// Inside a value passed over: only its nesting counts.
void PassOver(int event) {
    if (event == EVENT_ARRAY_BEGIN || event == EVENT_OBJECT_BEGIN) ++g_reader.passOver;
    if (event == EVENT_ARRAY_END || event == EVENT_OBJECT_END) --g_reader.passOver;
}

// A value inside an open record, for the key reported last. A known
// field's value goes to ApplyField, numbers as their text; an unknown key's
// value is passed over whole, so an object or array in it neither ends the
// record nor shifts what follows.
int OnRecordValue(int event, const void* payload) {
    if (!g_reader.keyPending) return 1;
    TextPair number = ParserToken(&g_parser);
    const void* value = event == EVENT_INTEGER ? &number : payload;
    int applied = ApplyField(g_reader.openFields, g_reader.key, event, value);
    if (applied == APPLY_WRONG_FORM) {
        g_reader.report.refused = true;
        g_reader.report.refusedAt = ParserTokenStart(&g_parser);
        return 0;
    }
    if (applied == APPLY_NO_FIELD && (event == EVENT_ARRAY_BEGIN || event == EVENT_OBJECT_BEGIN)) {
        g_reader.passOver = 1;
    }
    return 1;
}

// A value with no record open. An object after a record key opens that
// record; any other value there is an entry that is no object, passed over
// and counted as skipped. An object or array of an unknown member is passed
// over whole, as inside an entry; the values of arrays, and the outermost
// object, are looked into for entries.
int OnOuterValue(int event) {
    const bool keyed = g_reader.keyPending;
    const RecordDesc* record = keyed ? FindRecord(g_reader.key) : nullptr;
    g_reader.keyPending = false;
    if (record == nullptr) {
        if (keyed && (event == EVENT_ARRAY_BEGIN || event == EVENT_OBJECT_BEGIN)) g_reader.passOver = 1;
        return 1;
    }
    if (event == EVENT_OBJECT_BEGIN) {
        g_reader.openRecord = record;
        g_reader.openFields = record->fields;
        g_reader.recordStart = ParserTokenStart(&g_parser);
        return 1;
    }
    NoteSkipped(ParserTokenStart(&g_parser));
    if (event == EVENT_ARRAY_BEGIN) g_reader.passOver = 1;
    return 1;
}

}  // namespace

int BeginProjectIo() {
    g_registry = RecordRegistry{};
    ResetWriterPosition();
    ResetFieldArrays();
    g_reader = ReaderState{};
    ClearItemStaging();
    ParserRelease(&g_parser);
    ParserCreate(&g_parser, &kReaderConfig);
    return 0;
}

void EndProjectIo() { ParserRelease(&g_parser); }

int FeedProjectText(const char* data, size_t length, size_t* accepted) {
    if (accepted != nullptr) *accepted = 0;
    if (data == nullptr) return 1;
    for (size_t i = 0; i < length; ++i) {
        if (ParserPutChar(&g_parser, static_cast<int8_t>(data[i])) == 0) return 1;
        if (accepted != nullptr) *accepted = i + 1;
    }
    return 0;
}

bool SkipByteOrderMark(const char* data, size_t length) {
    if (g_parser.position != 0 || length < 3 || memcmp(data, "\xEF\xBB\xBF", 3) != 0) return false;
    g_parser.position = 3;
    return true;
}

int FinishProjectIo() { return ParserIsDone(&g_parser) ? 0 : 1; }

ReadReport ProjectReadReport() {
    ReadReport report = g_reader.report;
    report.emptyObject = g_reader.events == 2 && g_reader.firstEvent == EVENT_OBJECT_BEGIN;
    report.blank = g_reader.events == 0 && g_parser.state == 0;
    return report;
}

int OnParseEvent(uint32_t, int event, const void* payload) {
    if (g_reader.events++ == 0) g_reader.firstEvent = event;
    if (g_reader.passOver > 0) {
        PassOver(event);
        return 1;
    }
    switch (event) {
    case EVENT_KEY: {
        const auto* key = static_cast<const TextPair*>(payload);
        size_t n = key->length < 255 ? key->length : 255;
        memcpy(g_reader.key, key->text, n);
        g_reader.key[n] = '\0';
        g_reader.keyPending = true;
        if (g_reader.openRecord == nullptr && FindRecord(g_reader.key) != nullptr) g_reader.report.sawEntry = true;
        return 1;
    }
    case EVENT_OBJECT_END:
        // Objects inside a record are passed over, so this ends the record,
        // and a key read inside it (an unknown member named as a record
        // type) stays inside it.
        g_reader.keyPending = false;
        if (g_reader.openRecord != nullptr) {
            if (g_reader.openRecord->commit != nullptr && g_reader.openRecord->commit() != 0) {
                NoteSkipped(g_reader.recordStart);
            }
            g_reader.openRecord = nullptr;
            g_reader.openFields = nullptr;
        }
        return 1;
    case EVENT_ARRAY_END:
        return 1;
    default:
        return g_reader.openRecord != nullptr ? OnRecordValue(event, payload) : OnOuterValue(event);
    }
}

// Whether `path` has a "." or ".." segment: such a name is no file the
// project can hold (it would make folders named "..").
bool HasDotSegment(const char* path) {
    for (const char* segment = path; segment != nullptr; segment = strchr(segment, '/')) {
        if (*segment == '/') ++segment;
        const size_t length = strcspn(segment, "/");
        if ((length == 1 && segment[0] == '.') || (length == 2 && segment[0] == '.' && segment[1] == '.')) {
            return true;
        }
        if (segment[length] == '\0') break;
    }
    return false;
}

int CommitItem() {
    // A folder entry loses nothing when it is dropped, named or not:
    // folders are rebuilt from the files' paths.
    int result = (g_item.presence & ITEM_TYPE) != 0 && g_item.kind != NODE_FILE ? 0 : 1;
    if ((g_item.presence & ITEM_COMPLETE) == ITEM_COMPLETE && g_item.tree != nullptr) {
        if (g_item.kind == NODE_FILE) {
            g_item.stats.ratio = StatsRatio(g_item.stats.comml, g_item.stats.lloc);
            if (g_item.stats.path == nullptr || HasDotSegment(g_item.stats.path)) {
                ClearItemStaging();
                return 1;
            }
            // The tree takes the path whether or not it makes a node of it.
            // A second entry of a name adds no row (the first keeps its
            // counts): it is an entry that could not be used.
            const uint32_t before = TreeCount(g_item.tree);
            result = TreeInsert(g_item.tree, &g_item.stats) == TREE_OK && TreeCount(g_item.tree) > before ? 0 : 1;
            g_item.stats.path = nullptr;
        } else {
            result = 0;  // directories are rebuilt from the files' paths
        }
    }
    ClearItemStaging();
    return result;
}
