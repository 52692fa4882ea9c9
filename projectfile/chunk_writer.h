// Bounded writing into a caller's chunk of text, remembering whether
// anything did not fit.
#ifndef QUORVEL_PROJECTFILE_CHUNK_WRITER_H
#define QUORVEL_PROJECTFILE_CHUNK_WRITER_H

#include <cstddef>

// Invariants: length < size; out[length] is NUL.
struct ChunkWriter {
    char* out;        // the chunk
    size_t size;      // its bytes, the NUL included
    size_t length;    // characters written
    bool truncated;   // something did not fit and was left out

    ChunkWriter(char* chunk, size_t bytes);

    // Each writes what fits and sets `truncated` when anything did not.
    void Put(const char* text);
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A JSON string: '"' and '\' escaped, control bytes as \b \f \n \r \t
    // or \u00XX, every other byte as it is. A missing text is "".
    void PutQuoted(const char* text);
};

#endif
