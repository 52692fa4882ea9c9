/*
 * Turns numbers, node types and raw byte strings into report text. The functions share no state.
 * TableText takes finished cells in two passes, first the column widths, then the padded rows,
 * both measured with Width.
 */
#include "model/report_text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "model/project_tree.h"

std::string UnsignedText(uint64_t value) {
    char text[24];
    snprintf(text, sizeof text, "%" PRIu64, value);
    return text;
}

std::string RatioText(float ratio) {
    char text[64];
    snprintf(text, sizeof text, "%.02f", static_cast<double>(ratio));
    return text;
}

const char* NodeTypeText(uint8_t type) { return type == NODE_DIR ? "DIR" : "FILE"; }

std::string Printable(const char* bytes) {
    std::string text;
    for (const char* p = bytes; *p != '\0'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 names whole; a newline becomes
        // \x0a.
        if (c >= 0x20 && c != 0x7F) {
            text += *p;
        } else {
            char escape[8];
            snprintf(escape, sizeof escape, "\\x%02x", c);
            text += escape;
        }
    }
    return text;
}

std::string CsvField(const char* bytes) {
    // Only a field with a comma, quote or line break is quoted: a"b becomes "a""b".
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
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so the two bytes of é count as 1.
    for (unsigned char c : text) width += (c & 0xC0) != 0x80;
    return width;
}

}  // namespace

std::string TableText(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right) {
    std::vector<size_t> widths(right.size(), 0);
    for (const auto& row : rows) {
        // The size of `right` sets the number of columns: cells beyond it are dropped, and a row
        // may be shorter.
        for (size_t c = 0; c < row.size() && c < widths.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    std::string text;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            if (c > 0) text += "  ";
            size_t w = Width(row[c]);
            std::string fill(widths[c] > w ? widths[c] - w : 0, ' ');
            text += right[c] ? fill + row[c] : row[c] + fill;
        }
        text += '\n';
    }
    return text;
}
