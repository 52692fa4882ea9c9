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

// Reads an integer as the file writes it: digits with an optional minus,
// white space after them (the parser hands a number on with what ends
// it). A negative number is the 32-bit unsigned form of its bits and may
// go down to -2^31; anything beyond -2^31 .. 2^64-1 is false.
bool ParseFileInteger(const TextPair* text, uint64_t* value) {
    const char* p = text->text;
    const char* end = p + text->length;
    bool negative = p < end && *p == '-';
    if (negative) ++p;
    if (p == end || *p < '0' || *p > '9') return false;
    uint64_t magnitude = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (magnitude > (UINT64_MAX - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    for (; p < end; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    }
    if (negative && magnitude > (uint64_t{1} << 31)) return false;
    *value = negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(magnitude)) : magnitude;
    return true;
}

// Whether `value` fits a number field of type `typeCode`.
bool FitsField(uint8_t typeCode, uint64_t value) {
    switch (typeCode) {
    case FIELD_U8: return value <= 255;
    case FIELD_U16: return value <= 65535;
    case FIELD_S8: return value <= 127;
    case FIELD_I32: return value <= UINT32_MAX;
    case FIELD_COUNT: return true;
    default: return false;
    }
}

void StoreText(const FieldDesc& f, const TextPair* text) {
    if (f.count == 0) {
        auto** slot = static_cast<char**>(f.storage);
        char* copy = static_cast<char*>(calloc(text->length + 1, 1));
        if (copy == nullptr) return;
        memcpy(copy, text->text, text->length);
        free(*slot);
        *slot = copy;
    } else {
        size_t n = text->length < f.count - 1u ? text->length : f.count - 1u;
        memcpy(f.storage, text->text, n);
        static_cast<char*>(f.storage)[n] = '\0';
    }
}

// One parsed scalar for one field: an APPLY_* result.
int TakeValue(const FieldTable* table, const FieldDesc& f, int event, const void* value) {
    if (f.typeCode == FIELD_TEXT) {
        if (event != EVENT_STRING) return APPLY_WRONG_FORM;
        StoreText(f, static_cast<const TextPair*>(value));
        *table->presence |= f.presenceBit;
        return APPLY_TAKEN;
    }
    uint64_t number;
    if (event == EVENT_STRING && f.enumeration != nullptr) {
        const char* name = static_cast<const TextPair*>(value)->text;
        const EnumEntry* e = f.enumeration;
        while (e->name != nullptr && strcmp(e->name, name) != 0) ++e;
        if (e->name == nullptr) {
            *table->presence &= static_cast<uint8_t>(~f.presenceBit);
            return APPLY_UNKNOWN_VALUE;
        }
        number = e->value;
    } else if (event == EVENT_INTEGER) {
        // A count out of range is damage; a small field's number out of its
        // range is a value it does not know.
        if (!ParseFileInteger(static_cast<const TextPair*>(value), &number)) return APPLY_WRONG_FORM;
        if (!FitsField(f.typeCode, number)) {
            if (f.typeCode == FIELD_COUNT || f.typeCode == FIELD_I32) return APPLY_WRONG_FORM;
            *table->presence &= static_cast<uint8_t>(~f.presenceBit);
            return APPLY_UNKNOWN_VALUE;
        }
    } else {
        return APPLY_WRONG_FORM;  // strings for plain numbers, true, false, null, fractions
    }
    *table->presence |= f.presenceBit;
    auto* begin = static_cast<uint8_t*>(f.storage);
    size_t size = ElementSize(f.typeCode);
    if (g_writeCursor >= begin && g_writeCursor + size <= begin + size * f.count && size > 0) {
        StoreNumber(g_writeCursor, f.typeCode, number);
    }
    return APPLY_TAKEN;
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
        return APPLY_NO_FIELD;
    }
    int result = APPLY_NO_FIELD;
    for (const FieldDesc* f = table->fields; f->name != nullptr; ++f) {
        if (strcmp(f->name, key) != 0) continue;
        if (table->presence == nullptr || f->storage == nullptr) return result;
        if (g_arrayDepth == 0) g_writeCursor = static_cast<uint8_t*>(f->storage);
        // Only a field of several numbers takes an array, one level deep;
        // any other array or object in a field's place is not its form.
        const bool takesArray = f->typeCode != FIELD_TEXT && f->count > 1;
        if (event == EVENT_ARRAY_BEGIN && takesArray && g_arrayDepth == 0) {
            memset(f->storage, 0, ElementSize(f->typeCode) * f->count);
            ++g_arrayDepth;
            return APPLY_TAKEN;
        }
        if (event == EVENT_ARRAY_END && g_arrayDepth > 0) {
            --g_arrayDepth;
            return APPLY_TAKEN;
        }
        if (event == EVENT_ARRAY_BEGIN || event == EVENT_ARRAY_END || event == EVENT_OBJECT_BEGIN ||
            event == EVENT_OBJECT_END) {
            return APPLY_WRONG_FORM;
        }
        result = TakeValue(table, *f, event, value);
        if (result == APPLY_WRONG_FORM) return result;
        if (result == APPLY_TAKEN && g_arrayDepth != 0 && g_writeCursor != nullptr) {
            g_writeCursor += ElementSize(f->typeCode);
        }
    }
    return result;
}
