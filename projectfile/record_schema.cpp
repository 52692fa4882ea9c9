#include "projectfile/record_schema.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "projectfile/chunk_writer.h"
#include "projectfile/event_parser.h"

RecordRegistry g_registry;

namespace {

// How many arrays are open around the current value, and where in a
// field's storage the next array element goes.
uint8_t g_arrayDepth = 0;
uint8_t* g_writeCursor = nullptr;

// Bytes one element of a numeric field takes.
size_t ElementSize(uint8_t typeCode) {
    switch (typeCode) {
    case FIELD_U8: case FIELD_S8: return 1;
    case FIELD_U16: return 2;
    case FIELD_I32: return 4;
    case FIELD_COUNT: return 8;
    default: return 0;
    }
}

uint64_t ReadNumber(const uint8_t* at, uint8_t typeCode) {
    switch (typeCode) {
    case FIELD_U8: return *at;
    case FIELD_U16: { uint16_t v; memcpy(&v, at, 2); return v; }
    case FIELD_I32: { uint32_t v; memcpy(&v, at, 4); return v; }
    case FIELD_S8: return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*at)));
    case FIELD_COUNT: { uint64_t v; memcpy(&v, at, 8); return v; }
    default: return 0;
    }
}

// Stores `value` when it fits the type, compared as an unsigned number; a
// 32-bit integer keeps the low 32 bits.
void StoreNumber(uint8_t* at, uint8_t typeCode, uint64_t value) {
    switch (typeCode) {
    case FIELD_I32: { uint32_t v = static_cast<uint32_t>(value); memcpy(at, &v, 4); } break;
    case FIELD_COUNT: memcpy(at, &value, 8); break;
    case FIELD_U8: if (value <= 255) *at = static_cast<uint8_t>(value); break;
    case FIELD_U16: if (value <= 65535) { uint16_t v = static_cast<uint16_t>(value); memcpy(at, &v, 2); } break;
    case FIELD_S8: if (value <= 127) *at = static_cast<uint8_t>(value); break;
    default: break;
    }
}

void WriteValue(const FieldDesc& f, const uint8_t* at, ChunkWriter* out) {
    uint64_t value = ReadNumber(at, f.typeCode);
    if (f.enumeration != nullptr) {
        for (const EnumEntry* e = f.enumeration; e->name != nullptr; ++e) {
            if (e->value == value) {
                out->Printf("\"%s\"", e->name);
                return;
            }
        }
    }
    if (f.typeCode == FIELD_COUNT && value > UINT32_MAX) {
        out->Printf("%llu", static_cast<unsigned long long>(value));
    } else {
        out->Printf("%d", static_cast<int32_t>(static_cast<uint32_t>(value)));
    }
}

// One parsed value for one field. True when the field took it.
bool TakeValue(const FieldTable* table, const FieldDesc& f, int event, const void* value) {
    if (f.typeCode == FIELD_TEXT) {
        if (event != EVENT_STRING) return false;
        const auto* text = static_cast<const TextPair*>(value);
        if (f.count == 0) {
            auto** slot = static_cast<char**>(f.storage);
            char* copy = static_cast<char*>(calloc(text->length + 1, 1));
            if (copy == nullptr) return false;
            memcpy(copy, text->text, text->length);
            free(*slot);
            *slot = copy;
        } else {
            size_t n = text->length < f.count - 1u ? text->length : f.count - 1u;
            memcpy(f.storage, text->text, n);
            static_cast<char*>(f.storage)[n] = '\0';
        }
        *table->presence |= f.presenceBit;
        return true;
    }
    uint64_t number;
    if (event == EVENT_STRING) {
        if (f.enumeration == nullptr) return false;
        const char* name = static_cast<const TextPair*>(value)->text;
        const EnumEntry* e = f.enumeration;
        while (e->name != nullptr && strcmp(e->name, name) != 0) ++e;
        if (e->name == nullptr) return false;
        number = e->value;
    } else if (event == EVENT_INTEGER) {
        // A negative number stands for the count with its 32 bits.
        int64_t integer = *static_cast<const int64_t*>(value);
        number = integer < 0 ? static_cast<uint32_t>(integer) : static_cast<uint64_t>(integer);
    } else {
        return false;  // true, false, null and fractions hold no integer
    }
    *table->presence |= f.presenceBit;
    auto* begin = static_cast<uint8_t*>(f.storage);
    size_t size = ElementSize(f.typeCode);
    if (g_writeCursor >= begin && g_writeCursor + size <= begin + size * f.count && size > 0) {
        StoreNumber(g_writeCursor, f.typeCode, number);
    }
    return true;
}

}  // namespace

int RegisterRecord(const RecordDesc* desc) {
    if (desc == nullptr || g_registry.count >= 5) return 1;
    g_registry.records[g_registry.count++] = *desc;
    return 0;
}

void ResetFieldArrays() {
    g_arrayDepth = 0;
    g_writeCursor = nullptr;
}

size_t WriteFieldsTo(const FieldTable* table, ChunkWriter* out) {
    if (table == nullptr || table->fields == nullptr || table->fields[0].name == nullptr) return 0;
    size_t before = out->length;
    bool first = true;
    for (const FieldDesc* f = table->fields; f->name != nullptr; ++f) {
        if (strcmp(f->name, "APPLY") == 0) continue;
        out->Printf(first ? "\"%s\":" : ", \"%s\":", f->name);
        first = false;
        if (f->typeCode == FIELD_TEXT) {
            const char* text = f->count > 0 ? static_cast<const char*>(f->storage)
                                            : *static_cast<char* const*>(f->storage);
            out->PutQuoted(text);
        } else if (f->count > 1) {
            out->Put("[");
            for (uint16_t i = 0; i < f->count; ++i) {
                if (i > 0) out->Put(", ");
                WriteValue(*f, static_cast<const uint8_t*>(f->storage) + i * ElementSize(f->typeCode), out);
            }
            out->Put("]");
        } else {
            WriteValue(*f, static_cast<const uint8_t*>(f->storage), out);
        }
    }
    return out->length - before;
}

size_t WriteFields(const FieldTable* table, char* out, size_t size, bool* complete) {
    if (out == nullptr || size == 0) return 0;
    ChunkWriter writer(out, size);
    size_t written = WriteFieldsTo(table, &writer);
    if (complete != nullptr) *complete = !writer.truncated;
    return written;
}

int ApplyField(const FieldTable* table, const char* key, int event, const void* value) {
    if (table == nullptr || key == nullptr || table->fields == nullptr || table->fields[0].name == nullptr) {
        return 1;
    }
    int result = 1;
    for (const FieldDesc* f = table->fields; f->name != nullptr; ++f) {
        if (strcmp(f->name, key) != 0) continue;
        if (table->presence == nullptr || f->storage == nullptr) return result;
        if (g_arrayDepth == 0) g_writeCursor = static_cast<uint8_t*>(f->storage);
        if (event == EVENT_ARRAY_BEGIN) {
            if (g_arrayDepth == 0) memset(f->storage, 0, ElementSize(f->typeCode) * f->rowCount * f->count);
            ++g_arrayDepth;
            return 0;
        }
        if (event == EVENT_ARRAY_END) {
            --g_arrayDepth;
            return 0;
        }
        if (TakeValue(table, *f, event, value)) {
            result = 0;
            if (g_arrayDepth != 0 && g_writeCursor != nullptr) g_writeCursor += ElementSize(f->typeCode);
        }
    }
    return result;
}
