/*
 * Turns names, JSON, stream output and SVG into text that can stand in an HTML page. HtmlText
 * passes its bytes through DisplayName first and escapes the result; the other functions work on
 * the text as it comes.
 */
#include "htmlreport/html_text.h"

#include <cstdlib>

#include "model/display_name.h"

std::string HtmlText(const char* bytes) {
    const std::string shown = DisplayName(bytes);
    std::string text;
    text.reserve(shown.size());
    for (const char c : shown) {
        switch (c) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        case '"': text += "&quot;"; break;
        case '\'': text += "&#39;"; break;
        default: text += c;
        }
    }
    return text;
}

void AppendJsonBlock(std::string* page, const char* id, const std::string& json) {
    *page += "<script type=\"application/json\" id=\"";
    *page += id;
    *page += "\">";
    page->reserve(page->size() + json.size() + 16);
    for (const char c : json) {
        if (c == '<') {
            *page += "\\u003c";
        } else {
            *page += c;
        }
    }
    *page += "</script>\n";
}

bool CaptureText(const std::function<bool(FILE* out)>& write, std::string* text) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    if (out == nullptr) return false;
    const bool written = write(out);
    const bool closed = fclose(out) == 0;
    // The fclose above brings buffer and size up to date, so the copy has to follow it. The buffer
    // stays ours to free.
    if (buffer != nullptr) text->assign(buffer, size);
    free(buffer);
    return written && closed;
}

std::string InlineSvg(std::string svg) {
    if (svg.compare(0, 5, "<?xml") == 0) {
        const size_t end = svg.find("?>");
        // When nothing but line breaks follows the prolog, the search gives npos and the whole
        // text is erased.
        if (end != std::string::npos) svg.erase(0, svg.find_first_not_of("\r\n", end + 2));
    }
    const std::string space = " xmlns=\"http://www.w3.org/2000/svg\"";
    const size_t at = svg.find(space);
    // Only a namespace before the first '>' is cut; one on an inner element stays.
    if (at != std::string::npos && at < svg.find('>')) svg.erase(at, space.size());
    return svg;
}
