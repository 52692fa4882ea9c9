// Telling valid UTF-8 in byte strings that need not be: names on Linux are
// bytes, and whoever shows or writes them as text decides what to do with
// the bytes that are not part of valid UTF-8.
#ifndef QUORVEL_MODEL_UTF8_SEQUENCE_H
#define QUORVEL_MODEL_UTF8_SEQUENCE_H

#include <cstddef>

// Bytes of the valid UTF-8 sequence that starts at `p`, or 0. Valid means
// what a strict decoder accepts: shortest forms only, no surrogates, no code
// point past U+10FFFF. The text must end with a NUL, which no check reads
// past.
size_t Utf8SequenceLength(const unsigned char* p);

#endif
