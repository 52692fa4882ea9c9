/*
 * Walks the bytes up to the terminating null, copying a valid sequence whole and escaping anything
 * else one byte at a time.
 */
#include "model/display_name.h"

#include <cstdio>

#include "model/utf8_sequence.h"

std::string DisplayName(const char* bytes) {
    std::string shown;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes == nullptr ? "" : bytes);
    while (*p != '\0') {
        size_t n = Utf8SequenceLength(p);
        if (*p == '\n') {
            shown += "\\n";
        } else if (*p == '\t') {
            shown += "\\t";
        } else if (n == 0 || *p < 0x20 || *p == 0x7F) {
            // Room for four characters and the null: byte 0x1B becomes \x1b.
            char escape[8];
            snprintf(escape, sizeof escape, "\\x%02x", *p);
            shown += escape;
        } else {
            shown.append(reinterpret_cast<const char*>(p), n);
            p += n;
            continue;
        }
        ++p;
    }
    return shown;
}
