#include "report/report_text.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "model/project_tree.h"
#include "model/utf8_sequence.h"

// std::to_chars writes what "%llu" writes, without printf's parsing of its
// format: a report of 600,000 functions writes millions of these.
std::string UnsignedText(uint64_t value) {
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

std::string SignedText(int64_t delta) {
    char text[32];
    snprintf(text, sizeof text, delta > 0 ? "+%" PRId64 : "%" PRId64, delta);
    return text;
}

std::string RatioText(float ratio) {
    char text[64];
    snprintf(text, sizeof text, "%.02f", static_cast<double>(ratio));
    return text;
}

const char* NodeTypeText(uint8_t type) { return type == NODE_DIR ? "DIR" : "FILE"; }

// C0 controls, DEL and the C1 controls U+0080-U+009F (in UTF-8, C2 80 to
// C2 9F; alone, the bytes 0x80-0x9F, which some terminals read as C1) would
// move the cursor or start an escape sequence: each of their bytes is shown
// as \xNN. Every other byte, valid UTF-8 or not, is passed on.
std::string Printable(const char* bytes) {
    std::string text;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    while (*p != '\0') {
        const size_t n = *p < 0x80 ? 1 : Utf8SequenceLength(p);
        const bool control = n == 0 ? *p < 0xA0 : n == 1 ? (*p < 0x20 || *p == 0x7F) : (*p == 0xC2 && p[1] < 0xA0);
        const size_t length = n == 0 ? 1 : n;
        for (size_t i = 0; i < length; ++i) {
            if (control) {
                char escape[8];
                snprintf(escape, sizeof escape, "\\x%02x", p[i]);
                text += escape;
            } else {
                text += static_cast<char>(p[i]);
            }
        }
        p += length;
    }
    return text;
}

std::string CsvField(const char* bytes) {
    if (strpbrk(bytes, ",\"\r\n") == nullptr) return bytes;
    std::string text = "\"";
    for (const char* p = bytes; *p != '\0'; ++p) {
        if (*p == '"') text += '"';
        text += *p;
    }
    return text + "\"";
}

namespace {

size_t Width(const std::string& text) {
    size_t width = 0;
    for (unsigned char c : text) width += (c & 0xC0) != 0x80;
    return width;
}

}  // namespace

void WidenColumns(const std::vector<std::string>& row, std::vector<size_t>* widths) {
    for (size_t c = 0; c < row.size() && c < widths->size(); ++c) (*widths)[c] = std::max((*widths)[c], Width(row[c]));
}

std::string TableLine(const std::vector<std::string>& row, const std::vector<size_t>& widths,
                      const std::vector<bool>& right) {
    std::string text;
    for (size_t c = 0; c < row.size() && c < widths.size(); ++c) {
        if (c > 0) text += "  ";
        size_t w = Width(row[c]);
        std::string fill(widths[c] > w ? widths[c] - w : 0, ' ');
        text += right[c] ? fill + row[c] : row[c] + fill;
    }
    return text + '\n';
}
