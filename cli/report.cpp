#include "cli/report.h"

#include <cstring>
#include <vector>

#include "projectfile/json_string.h"

namespace {

const char* const kTitles[] = {"#", "Name", "Size", "LOC", "LLOC", "CommL", "Comment Ratio", "Type"};

// One row's cells, formatted as the GUI list formats them.
struct Row {
    std::string number, name, size, loc, lloc, comml, ratio, type;
};

std::string Format(const char* format, double value) {
    char text[64];
    snprintf(text, sizeof text, format, value);
    return text;
}

std::string Unsigned(unsigned long long value) {
    char text[32];
    snprintf(text, sizeof text, "%llu", value);
    return text;
}

}  // namespace

std::string Printable(const char* bytes) {
    std::string text;
    for (const char* p = bytes; *p != '\0'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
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

namespace {

// Display width: UTF-8 continuation bytes take no column.
size_t Width(const std::string& text) {
    size_t width = 0;
    for (unsigned char c : text) width += (c & 0xC0) != 0x80;
    return width;
}

void Pad(std::string* line, const std::string& cell, size_t width, bool right) {
    size_t w = Width(cell);
    std::string fill(width > w ? width - w : 0, ' ');
    *line += right ? fill + cell : cell + fill;
}

}  // namespace

std::string CsvField(const char* bytes) {
    if (strpbrk(bytes, ",\"\r\n") == nullptr) return bytes;
    std::string text = "\"";
    for (const char* p = bytes; *p != '\0'; ++p) {
        if (*p == '"') text += '"';
        text += *p;
    }
    return text + "\"";
}

bool WriteReport(ProjectTree* tree, ReportFormat format, FILE* out, bool terminal) {
    uint32_t count = TreeCount(tree);
    std::string text;
    if (format == FORMAT_TABLE) {
        std::vector<Row> rows;
        rows.push_back(Row{kTitles[0], kTitles[1], kTitles[2], kTitles[3], kTitles[4], kTitles[5],
                           kTitles[6], kTitles[7]});
        for (uint32_t i = 0; i < count; ++i) {
            const FileStats* s = TreeStatsAt(tree, i);
            if (s == nullptr) continue;
            rows.push_back(Row{Unsigned(i + 1ul), Printable(s->path ? s->path : ""), Unsigned(s->size),
                               Unsigned(s->loc), Unsigned(s->lloc), Unsigned(s->comml),
                               Format("%.02f", s->ratio),
                               TreeTypeAt(tree, i) == NODE_DIR ? "DIR" : "FILE"});
        }
        size_t w[8] = {0};
        for (const Row& r : rows) {
            const std::string* cells[8] = {&r.number, &r.name, &r.size, &r.loc, &r.lloc, &r.comml, &r.ratio, &r.type};
            for (int c = 0; c < 8; ++c) w[c] = std::max(w[c], Width(*cells[c]));
        }
        for (const Row& r : rows) {
            std::string line;
            Pad(&line, r.number, w[0], true);
            line += "  ";
            Pad(&line, r.type, w[7], false);
            line += "  ";
            Pad(&line, r.name, w[1], false);
            const std::string* numbers[5] = {&r.size, &r.loc, &r.lloc, &r.comml, &r.ratio};
            const size_t widths[5] = {w[2], w[3], w[4], w[5], w[6]};
            for (int c = 0; c < 5; ++c) {
                line += "  ";
                Pad(&line, *numbers[c], widths[c], true);
            }
            text += line + "\n";
        }
    } else if (format == FORMAT_CSV) {
        text = "#,Name,Size,LOC,LLOC,CommL,Comment Ratio,Type\r\n";
        for (uint32_t i = 0; i < count; ++i) {
            const FileStats* s = TreeStatsAt(tree, i);
            if (s == nullptr) continue;
            char numbers[160];
            snprintf(numbers, sizeof numbers, ",%llu,%llu,%llu,%llu,%.02f,%s\r\n",
                     static_cast<unsigned long long>(s->size), static_cast<unsigned long long>(s->loc),
                     static_cast<unsigned long long>(s->lloc), static_cast<unsigned long long>(s->comml),
                     s->ratio, TreeTypeAt(tree, i) == NODE_DIR ? "DIR" : "FILE");
            const char* name = s->path ? s->path : "";
            text += Unsigned(i + 1ul) + "," + (terminal ? CsvField(Printable(name).c_str()) : CsvField(name)) +
                    numbers;
        }
    } else {
        text = "[";
        for (uint32_t i = 0; i < count; ++i) {
            const FileStats* s = TreeStatsAt(tree, i);
            if (s == nullptr) continue;
            char numbers[200];
            snprintf(numbers, sizeof numbers,
                     "\"type\": \"%s\", \"size\": %llu, \"loc\": %llu, \"lloc\": %llu, "
                     "\"comml\": %llu, \"ratio\": \"%.02f\"}",
                     TreeTypeAt(tree, i) == NODE_DIR ? "DIR" : "FILE", static_cast<unsigned long long>(s->size),
                     static_cast<unsigned long long>(s->loc), static_cast<unsigned long long>(s->lloc),
                     static_cast<unsigned long long>(s->comml), s->ratio);
            text += i == 0 ? "\n" : ",\n";
            text += "  {\"index\": " + Unsigned(i + 1ul) + ", \"name\": \"" +
                    JsonEscape(s->path, JSON_BYTES_ESCAPED) + "\", " + numbers;
        }
        text += count == 0 ? "]\n" : "\n]\n";
    }
    return fwrite(text.data(), 1, text.size(), out) == text.size() && fflush(out) == 0;
}
