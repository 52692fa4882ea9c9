// The record schema: record types described once as constant data, and the
// generic routines that write a record's members as JSON text (WriteFields)
// and store one parsed value into the field a key names (ApplyField).
#ifndef QUORVEL_PROJECTFILE_RECORD_SCHEMA_H
#define QUORVEL_PROJECTFILE_RECORD_SCHEMA_H

#include <cstddef>
#include <cstdint>

// Type codes of a field.
enum : uint8_t {
    FIELD_TEXT = 0,   // text
    FIELD_U8 = 1,     // unsigned 8-bit
    FIELD_U16 = 2,    // unsigned 16-bit
    FIELD_I32 = 4,    // 32-bit integer
    FIELD_S8 = 5,     // signed 8-bit
    FIELD_COUNT = 6,  // unsigned 64-bit count, written as below
};

// How a FIELD_COUNT is written and read. A value below 2^32 is written as
// the 32-bit signed number with its bits ("%d"; 2^31 and up negative), as
// files written before counts had 64 bits hold it; a larger value in full.
// A negative number read is taken as its 32-bit unsigned form, any other as
// it stands.

// A name for a value of a numeric field. A null name ends a list.
struct EnumEntry {
    const char* name;  // as written in the file
    uint32_t value;    // the field's value
};

// One field of a record. A table of them ends with a null name.
struct FieldDesc {
    const char* name;              // the member key
    uint8_t presenceBit;           // OR-ed into the presence flags when the field takes a value
    uint8_t rowCount;              // nested rows of an array field; 0 for every field here
    uint8_t typeCode;              // FIELD_*
    uint16_t count;                // text: 0 = storage holds an owned char*, n = char[n]; numbers: elements
    void* storage;                 // where the value lives
    const EnumEntry* enumeration;  // names for the values, or null
};

// The type code that describes a member of type T. Only the types listed
// have one, so a field made with NumberField cannot disagree with the
// member it points to.
template <typename T> struct FieldTypeCode;
template <> struct FieldTypeCode<uint8_t> { static constexpr uint8_t value = FIELD_U8; };
template <> struct FieldTypeCode<uint16_t> { static constexpr uint8_t value = FIELD_U16; };
template <> struct FieldTypeCode<int32_t> { static constexpr uint8_t value = FIELD_I32; };
template <> struct FieldTypeCode<int8_t> { static constexpr uint8_t value = FIELD_S8; };
template <> struct FieldTypeCode<uint64_t> { static constexpr uint8_t value = FIELD_COUNT; };

// A numeric field of one element, its type code taken from its member.
template <typename T>
constexpr FieldDesc NumberField(const char* name, uint8_t presenceBit, T* member,
                                const EnumEntry* enumeration = nullptr) {
    return FieldDesc{name, presenceBit, 0, FieldTypeCode<T>::value, 1, member, enumeration};
}

// A text field whose member holds an owned char*.
constexpr FieldDesc TextField(const char* name, uint8_t presenceBit, char** member) {
    return FieldDesc{name, presenceBit, 0, FIELD_TEXT, 0, member, nullptr};
}

// The fields of a record type and its presence flags.
struct FieldTable {
    uint8_t* presence;         // the record's presence-flags byte
    const FieldDesc* fields;   // the fields, ended by a null name
};

// A record type: its name, the callbacks that tie it to the program's data,
// and its fields.
struct RecordDesc {
    const char* name;             // the key that introduces a record
    int (*fetch)(uint32_t item);  // copies item i into the field storage; 0
    int (*commit)();              // hands a read record to the program
    uint32_t (*count)();          // number of items to write
    const FieldTable* fields;     // the record's fields
};

// Room for 5 record types; cells never filled are all zero.
struct RecordRegistry {
    RecordDesc records[5];  // copies of the registered descriptions
    uint8_t count;          // cells in use
};

// The process-wide registry.
extern RecordRegistry g_registry;

// Copies `desc` into the next free cell. 0, or 1 when the registry is full.
int RegisterRecord(const RecordDesc* desc);

// Writes the members of a record as JSON text into `out`, at most `size`
// bytes with the NUL. Returns the characters written; 0 when `table`, `out`
// or the first field name is missing. `complete`, when given, tells whether
// everything fitted.
size_t WriteFields(const FieldTable* table, char* out, size_t size, bool* complete = nullptr);

// WriteFields into an open writer, for a caller that writes more around
// the members. Returns the characters written.
struct ChunkWriter;
size_t WriteFieldsTo(const FieldTable* table, ChunkWriter* out);

// Results of ApplyField.
enum : int {
    APPLY_TAKEN = 0,          // the field took the value
    APPLY_NO_FIELD = 1,       // no field has that name (or the table is missing)
    APPLY_WRONG_FORM = 2,     // the value is not of the field's form; nothing is stored
    APPLY_UNKNOWN_VALUE = 3,  // the right form, but a value the field has no place for
                              // (a name its enumeration lacks, a number beyond its
                              // range): the field counts as not given
};

// Stores a value the parser delivered for `key` (an EVENT_* code and its
// payload) into every field of that name. Numbers (EVENT_INTEGER,
// EVENT_FLOAT) arrive as their text (a TextPair), so that no count is cut
// to the parser's 64 signed bits. A text field takes a string; a number
// field an integer, or, where it has an enumeration, one of its names; a
// count is 0 to 2^64-1, or -2^31 to -1 for the 32-bit unsigned count it
// stands for. Anything else, objects and arrays included (but arrays of a
// field of several elements), is APPLY_WRONG_FORM.
int ApplyField(const FieldTable* table, const char* key, int event, const void* value);

// Closes every array ApplyField counted open.
void ResetFieldArrays();

#endif
