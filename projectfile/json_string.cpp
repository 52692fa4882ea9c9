#include "projectfile/json_string.h"

#include <cstdio>

namespace {

bool IsTail(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the valid UTF-8 sequence that starts at `p`, or 0. Valid means
// what a strict decoder accepts: shortest forms only, no surrogates, no code
// point past U+10FFFF.
size_t Utf8SequenceLength(const unsigned char* p) {
    unsigned char c = p[0];
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return IsTail(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
        unsigned char high = c == 0xED ? 0x9F : 0xBF;
        return p[1] >= low && p[1] <= high && IsTail(p[2]) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned char low = c == 0xF0 ? 0x90 : 0x80;
        unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= low && p[1] <= high && IsTail(p[2]) && IsTail(p[3]) ? 4 : 0;
    }
    return 0;
}

void AppendUnit(std::string* out, unsigned value) {
    char escape[8];
    snprintf(escape, sizeof escape, "\\u%04x", value);
    *out += escape;
}

}  // namespace

// The NUL that ends the text stops every check of Utf8SequenceLength before
// it reads past the end: it is neither a tail byte nor in any range.
void AppendJsonString(std::string* out, const char* bytes, JsonBytes mode) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes == nullptr ? "" : bytes);
    while (*p != '\0') {
        unsigned char c = *p;
        switch (c) {
        case '"': *out += "\\\""; break;
        case '\\': *out += "\\\\"; break;
        case '\b': *out += "\\b"; break;
        case '\f': *out += "\\f"; break;
        case '\n': *out += "\\n"; break;
        case '\r': *out += "\\r"; break;
        case '\t': *out += "\\t"; break;
        default:
            if (c < 0x20 || (c == 0x7F && mode == JSON_BYTES_ESCAPED)) {
                AppendUnit(out, c);
            } else if (c < 0x80 || mode == JSON_BYTES_AS_THEY_ARE) {
                *out += static_cast<char>(c);
            } else if (size_t n = Utf8SequenceLength(p)) {
                out->append(reinterpret_cast<const char*>(p), n);
                p += n;
                continue;
            } else {
                AppendUnit(out, 0xDC00u + c);
            }
        }
        ++p;
    }
}

std::string JsonEscape(const char* bytes, JsonBytes mode) {
    std::string text;
    AppendJsonString(&text, bytes, mode);
    return text;
}
