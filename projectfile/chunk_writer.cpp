#include "projectfile/chunk_writer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "report/json_string.h"

ChunkWriter::ChunkWriter(char* chunk, size_t bytes) : out(chunk), size(bytes), length(0), truncated(false) {
    if (size > 0) out[0] = '\0';
}

void ChunkWriter::Put(const char* text) {
    size_t n = strlen(text);
    size_t room = size - 1 - length;
    if (n > room) {
        n = room;
        truncated = true;
    }
    memcpy(out + length, text, n);
    length += n;
    out[length] = '\0';
}

// Formats straight into the chunk, so no text is ever cut by a buffer of
// its own: whatever does not fit the chunk is reported as truncated.
void ChunkWriter::Printf(const char* format, ...) {
    size_t room = size - length;
    va_list args;
    va_start(args, format);
    int n = vsnprintf(out + length, room, format, args);
    va_end(args);
    if (n < 0) {
        out[length] = '\0';
        truncated = true;
        return;
    }
    if (static_cast<size_t>(n) >= room) {
        length = size - 1;
        truncated = true;
        return;
    }
    length += static_cast<size_t>(n);
}

void ChunkWriter::PutQuoted(const char* text) {
    std::string quoted = "\"";
    AppendJsonString(&quoted, text, JSON_BYTES_AS_THEY_ARE);
    quoted += '"';
    Put(quoted.c_str());
}
