#include "projectfile/chunk_writer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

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

void ChunkWriter::Printf(const char* format, ...) {
    char text[64];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) {
        truncated = true;
        return;
    }
    Put(text);
}

void ChunkWriter::PutQuoted(const char* text) {
    Put("\"");
    for (const char* p = text ? text : ""; *p != '\0'; ++p) {
        char escaped[8] = {*p, '\0'};
        switch (*p) {
        case '"': strcpy(escaped, "\\\""); break;
        case '\\': strcpy(escaped, "\\\\"); break;
        case '\b': strcpy(escaped, "\\b"); break;
        case '\f': strcpy(escaped, "\\f"); break;
        case '\n': strcpy(escaped, "\\n"); break;
        case '\r': strcpy(escaped, "\\r"); break;
        case '\t': strcpy(escaped, "\\t"); break;
        default:
            if (static_cast<unsigned char>(*p) < 0x20) snprintf(escaped, sizeof escaped, "\\u%04x", *p);
        }
        Put(escaped);
        if (truncated) return;
    }
    Put("\"");
}
