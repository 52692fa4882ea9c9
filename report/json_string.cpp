/*
 * Appends text byte by byte up to its closing zero, escaping what a JSON string cannot hold. In
 * the escaped mode a valid UTF-8 sequence is taken whole and a stray byte alone.
 */
#include "report/json_string.h"

#include <cstdio>

#include "model/utf8_sequence.h"

namespace {

void AppendUnit(std::string* out, unsigned value) {
    // Room for the backslash, the u, four digits and the closing zero, for values up to 0xFFFF.
    char escape[8];
    snprintf(escape, sizeof escape, "\\u%04x", value);
    *out += escape;
}

}  // namespace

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
                // U+0080-U+009F are control characters too (U+009B starts
                // a terminal's control sequence): escaped as C0 ones are.
                if (n == 2 && c == 0xC2 && p[1] < 0xA0) {
                    AppendUnit(out, p[1]);
                    p += n;
                    continue;
                }
                out->append(reinterpret_cast<const char*>(p), n);
                p += n;
                // Skips the step at the end of the loop, as p has already moved past the sequence.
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
