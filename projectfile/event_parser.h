// The JSON event parser: reads JSON text one byte at a time and reports
// object and array bounds, keys and scalar values through a callback. It
// keeps no document, only a stack of nesting modes and the token in
// progress, so text can be fed in pieces of any size. Block comments may be
// allowed. By default nothing is taken from the heap: a token holds at most
// 8,191 bytes and the nesting is limited. A growing parser (`grow`) takes
// tokens of any length and any nesting, its memory growing with what it
// holds (never more than a few times the text read); ParserRelease gives
// that memory back.
#ifndef QUORVEL_PROJECTFILE_EVENT_PARSER_H
#define QUORVEL_PROJECTFILE_EVENT_PARSER_H

#include <cstdint>

// Events passed to the callback.
enum : int {
    EVENT_ARRAY_BEGIN = 1,   // no payload
    EVENT_ARRAY_END = 2,     // no payload
    EVENT_OBJECT_BEGIN = 3,  // no payload
    EVENT_OBJECT_END = 4,    // no payload
    EVENT_INTEGER = 5,       // int64_t*
    EVENT_FLOAT = 6,         // TextPair* with floats as text, else float*
    EVENT_NULL = 7,          // no payload
    EVENT_TRUE = 8,          // no payload
    EVENT_FALSE = 9,         // no payload
    EVENT_STRING = 10,       // TextPair*
    EVENT_KEY = 11,          // TextPair*
};

// A token's text, valid only during the callback.
struct TextPair {
    const char* text;  // NUL-terminated, never holding a NUL (\u0000 is rejected)
    uint32_t length;   // bytes of text
};

// Receives an event; returns 0 to make the parser reject the current byte.
using ParserCallback = int (*)(uint32_t context, int event, const void* payload);

struct ParserConfig {
    ParserCallback callback;  // receives the events
    uint32_t context;         // passed back to the callback
    int32_t depth;            // 0 to 128: a stack of 128 modes; otherwise 256
    uint32_t allowComments;   // not 0: block comments are accepted between tokens
    uint32_t floatsAsText;    // not 0: fractions and exponents arrive as text
    uint32_t grow;            // not 0: tokens and nesting grow on the heap; `depth` is not used
};

// Capacity of the token buffer: a string or number of up to 8,191 bytes,
// enough for any path the project writer writes with room for the closing
// quote and a \u escape in progress.
const uint32_t kParserBufferSize = 8192;

// Invariants: 0 <= state < 36; -1 <= top < stackRoom; buffer[length] is NUL
// and length < capacity; buffer is inlineBuffer and stack innerStack or
// wideStack unless `grow` moved them to the heap.
struct EventParser {
    ParserCallback callback;      // receives the events
    uint32_t context;             // passed back to the callback
    int8_t state;                 // row of the transition table
    uint8_t resumeState;          // where a comment returns to
    uint8_t pendingType;          // event of the scalar being read, 0 when none
    uint8_t escape;               // the previous string byte was a backslash
    uint8_t inComment;            // inside a block comment
    uint8_t allowComments;        // 0 or 1
    uint8_t floatsAsText;         // 0 or 1
    uint16_t pendingPair[2];      // UTF-16 units of a \u escape pair in progress
    uint8_t grow;                 // 0 or 1: buffer and stack move to the heap when full
    int32_t stackRoom;            // modes the stack holds: 128 or 256, or more on the heap
    int32_t top;                  // index of the top mode, -1 when empty
    uint8_t* stack;               // innerStack, wideStack or a block on the heap
    uint8_t innerStack[128];      // the usual mode stack
    uint8_t wideStack[256];       // the stack for a configured depth over 128
    uint32_t length;              // bytes of token text in the buffer
    uint32_t capacity;            // bytes the buffer holds
    char* buffer;                 // token in progress, NUL-terminated: inlineBuffer or a heap block
    char inlineBuffer[kParserBufferSize];  // the usual token buffer
    uint64_t position;            // offset of the byte being fed, from 0
    uint64_t tokenStart;          // offset of the first byte of the value being read or reported
};

// Initialises `parser` from `config` and returns it. A parser used before
// is released first (ParserRelease), or its heap memory is lost.
EventParser* ParserCreate(EventParser* parser, const ParserConfig* config);

// Gives back the heap memory of a growing parser; it must be created again
// before it is fed. Harmless on a parser that took none, or a zeroed one.
void ParserRelease(EventParser* parser);

// Feeds one byte. 1 when accepted, 0 when rejected; after a rejection the
// parse is over.
int ParserPutChar(EventParser* parser, int8_t byte);

// 1 when exactly one outermost value was read completely (the done mode is
// then popped), else 0.
int ParserIsDone(EventParser* parser);

// The text of the value being reported, valid only during a callback: a
// number exactly as written (a receiver that needs more than 64 signed bits
// reads it here), a string's decoded bytes.
TextPair ParserToken(const EventParser* parser);

// The offset, from the first byte fed, of the first byte of the value being
// reported: a string's opening quote, a number's first character, the
// bracket or brace that opens an array or object.
uint64_t ParserTokenStart(const EventParser* parser);

// Results of Utf16ToUtf8.
enum : int {
    UTF_OK = 0,                // everything converted
    UTF_SOURCE_EXHAUSTED = 1,  // the source ends after a high surrogate
    UTF_TARGET_EXHAUSTED = 2,  // no room for the next code point; it is not written
    UTF_ILLEGAL = 3,           // strict: a surrogate that is not part of a pair
};

// Converts UTF-16 units in [*source, sourceEnd) to UTF-8 in
// [*target, targetEnd), advancing both past what was converted.
int Utf16ToUtf8(const uint16_t** source, const uint16_t* sourceEnd, uint8_t** target, uint8_t* targetEnd,
                bool strict);

#endif
