// The line counter: counts the size, lines, logical lines and comment lines
// of one C-family source file into a FileStats record.
//
// A line is counted when a line break ends it. A line holds code when a
// letter stands on it outside comments (inside a string counts as code), and
// it is a comment line when a letter stands inside a comment after the
// comment opener. Digits, '_' and punctuation never make a line count.
#ifndef QUORVEL_MODEL_LINE_COUNTER_H
#define QUORVEL_MODEL_LINE_COUNTER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The counts of one file, or the totals of one directory.
// Invariant: ratio == comml / lloc as a float, or 0 when lloc is 0.
struct FileStats {
    uint64_t size;   // bytes read from the file
    uint64_t loc;    // lines ended by a line break
    uint64_t lloc;   // of those, lines with a letter outside comments
    uint64_t comml;  // of those, lines with a letter inside a comment
    char* path;      // full path; the record refers to it, never copies it
    float ratio;     // comml / lloc, 0 when lloc is 0
};

// Results of CountFile.
enum : int8_t {
    COUNT_OK = 0,             // the file was read and counted
    COUNT_BAD_ARGUMENT = -1,  // the record or the path is missing
    COUNT_OPEN_FAILED = -2,   // the file cannot be opened for reading
    COUNT_READ_FAILED = -3,   // a read failed after the open (an I/O error)
    COUNT_NOT_REGULAR = -4,   // once opened, not a regular file (a device, a FIFO, a folder)
    COUNT_PSEUDO_FILE = -5,   // a file of a pseudo file system such as proc or sysfs
};

// Bits of the counter's flag word. The lexical state is the word masked
// with LEXICAL_MASK; at most one of its bits is set at a time.
enum : uint16_t {
    LINE_HAS_CODE = 0x0002,     // a letter outside comments on this line
    LINE_HAS_COMMENT = 0x0004,  // a letter inside a comment on this line
    IN_LINE_COMMENT = 0x0008,   // inside a // comment
    IN_BLOCK_COMMENT = 0x0010,  // inside a /* */ comment
    IN_STRING = 0x0080,         // inside a double-quoted string
    LETTER_SEEN = 0x0100,       // a letter since the line start or the last comment opener
    LEXICAL_MASK = 0x00F8,
    KEPT_AT_LINE_END = 0x00F0,  // a line end keeps open block comments and strings only
};

// The state of one count in progress. It carries over from one block of
// bytes to the next, so the counts never depend on where blocks end.
// Invariant: loc >= lloc and loc >= comml.
struct LineCounter {
    uint16_t flags;       // the flag word above
    uint8_t prev;         // the byte before the next one; NUL at the start
    bool prevEndedLine;   // whether that byte was a line break that ended a line
    uint64_t loc;         // lines ended so far
    uint64_t lloc;        // of those, lines with code
    uint64_t comml;       // of those, comment lines
    std::vector<uint64_t>* codeLines;  // when set, gets bit n (from 0) for each line n with code
    std::vector<uint64_t>* commentLines;  // when set, gets bit n for each comment line n
};

// Starts a count: no lines, code state, previous byte NUL.
void CounterInit(LineCounter* counter);

// Counts the next `length` bytes of a file.
void CounterFeed(LineCounter* counter, const uint8_t* bytes, size_t length);

// Fills `stats` with the counts of the file at `path`. The path is stored
// into the record as it is; the caller keeps it. Whenever both arguments are
// given the counters and the ratio are reset first, so a failure leaves zero
// counts, ratio 0 and the path. Only a regular file on a real file system is
// read: whatever the path names once it is open (a link to /dev/zero, a
// FIFO, a file of /proc) is checked before the first byte is read, so no
// count can block or run forever. After any failure errno tells why: a
// system error, or ERROR_NOT_REGULAR / ERROR_PSEUDO_FILE (model/readable_file.h).
int8_t CountFile(FileStats* stats, char* path);

// What a count hands each block of the file to besides the counter.
using BlockFeed = std::function<void(const uint8_t* bytes, size_t length)>;

// CountFile with the caller's counter (started by CounterInit, perhaps
// noting its code lines), each block read also handed to `feed` (may be
// empty). The counter holds the count when it returns.
int8_t CountFileWith(FileStats* stats, char* path, LineCounter* counter, const BlockFeed& feed);

// Fills the counts of `stats` (size included) from a file's whole content
// held in memory, as CountFile would count the same bytes on disk. The
// record's path is left as it is.
void CountBytes(FileStats* stats, const uint8_t* bytes, size_t length);

// Fills the counts of `stats` from a finished count of `size` bytes (fed
// in as many blocks as it took), as CountBytes does for bytes in one block.
void StatsFromCounter(FileStats* stats, const LineCounter& counter, uint64_t size);

// comml / lloc as a float, 0 when lloc is 0.
float StatsRatio(uint64_t comml, uint64_t lloc);

#endif
