// Reading a project file: its bytes go through the JSON event parser, and
// every complete file entry is inserted into the bound project tree. Also
// the operations that open and close every save and load.
#ifndef QUORVEL_PROJECTFILE_PROJECT_READER_H
#define QUORVEL_PROJECTFILE_PROJECT_READER_H

#include <cstddef>
#include <cstdint>

// Starts a save or a load: empties the registry, the writer position, the
// reader state and the staging area, and starts a fresh parse. 0.
int BeginProjectIo();

// Feeds bytes to the parser. 1 when `data` is missing or a byte is rejected
// (the bytes after it are not passed on), else 0. `accepted`, when given,
// receives how many bytes were accepted.
int FeedProjectText(const char* data, size_t length, size_t* accepted = nullptr);

// Passes over a UTF-8 byte order mark at the very start of the text (an
// editor of another system may write one) as white space: true when `data`
// (the first bytes) begins with one, and the parser then counts its three
// bytes, so every offset reported stays an offset in the file.
bool SkipByteOrderMark(const char* data, size_t length);

// 0 when one complete outermost value was read, else 1.
int FinishProjectIo();

// Gives back the memory the reading took (a long name, a deep value).
void EndProjectIo();

// The parser's callback. 0, which makes the parser reject the byte, when a
// known field's value is not of its form (a count that is a string, a
// fraction or beyond 64 bits, an array in a name's place): the load stops
// there, as at any damage, rather than lose the value silently. Else 1.
int OnParseEvent(uint32_t context, int event, const void* payload);

// The ITEM commit: inserts a complete file record into the bound tree. 0
// when handled, 1 when incomplete, unbound or not inserted.
int CommitItem();

// What the reader met in the text fed since BeginProjectIo, beyond what the
// parser checks.
struct ReadReport {
    bool sawEntry;          // a record key (ITEM) stood where an entry may begin
    bool emptyObject;       // the text so far is one object without members
    bool blank;             // the text so far is white space and comments alone
    uint32_t skipped;       // entries read whole that could not be used
    uint64_t firstSkipped;  // offset of the first skipped entry's value, when skipped > 0
    bool refused;           // the reader refused a value of a known field
    uint64_t refusedAt;     // offset of that value's first byte, when refused
};

ReadReport ProjectReadReport();

#endif
