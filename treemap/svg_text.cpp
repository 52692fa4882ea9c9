#include "treemap/svg_text.h"

#include <cstdio>

// The only characters DisplayName leaves that XML 1.0 does not allow are
// U+FFFE and U+FFFF (EF BF BE, EF BF BF): they are written byte by byte as
// \xNN, as the list shows bytes that are no character, so the picture is
// well-formed for any name.
std::string SvgText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < text.size() &&
            (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            out += text[i + 2] == '\xBE' ? "\\xef\\xbf\\xbe" : "\\xef\\xbf\\xbf";
            i += 2;
            continue;
        }
        switch (text[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += text[i];
        }
    }
    return out;
}

std::string SvgColour(MapColour c) {
    char text[8];
    snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

std::string SvgNumber(double value) {
    char text[32];
    snprintf(text, sizeof text, "%.2f", value);
    return text;
}
