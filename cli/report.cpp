/*
 * Builds the whole report as one string in the asked format, then writes it in a single call. The
 * three branches walk the same flat list and skip entries without stats, but differ in column
 * order and in how a name is escaped.
 */
#include "cli/report.h"

#include <cstring>
#include <vector>

#include "projectfile/json_string.h"

namespace {

const char* const kTitles[] = {"#", "Name", "Size", "LOC", "LLOC", "CommL", "Comment Ratio", "Type"};

}  // namespace

bool WriteReport(ProjectTree* tree, ReportFormat format, FILE* out, bool terminal) {
    uint32_t count = TreeCount(tree);
    std::string text;
    if (format == FORMAT_TABLE) {
        // Columns as printed: #, Type, Name, then the numbers.
        std::vector<std::vector<std::string>> rows;
        // The titles are stored in the CSV's column order, so the table takes Type, index 7,
        // second; the cells pushed below must follow this same order.
        rows.push_back({kTitles[0], kTitles[7], kTitles[1], kTitles[2], kTitles[3], kTitles[4], kTitles[5],
                        kTitles[6]});
        for (uint32_t i = 0; i < count; ++i) {
            const FileStats* s = TreeStatsAt(tree, i);
            if (s == nullptr) continue;
            // Numbered by place in the list, not by rows printed: with no stats at i = 1, the rows
            // run 1, 3.
            rows.push_back({UnsignedText(i + 1ul), NodeTypeText(static_cast<uint8_t>(TreeTypeAt(tree, i))),
                            Printable(s->path ? s->path : ""), UnsignedText(s->size), UnsignedText(s->loc),
                            UnsignedText(s->lloc), UnsignedText(s->comml), RatioText(s->ratio)});
        }
        text = TableText(rows, {true, false, false, true, true, true, true, true});
    } else if (format == FORMAT_CSV) {
        text = "#,Name,Size,LOC,LLOC,CommL,Comment Ratio,Type\r\n";
        for (uint32_t i = 0; i < count; ++i) {
            const FileStats* s = TreeStatsAt(tree, i);
            if (s == nullptr) continue;
            char numbers[160];
            // A name can be of any length, so only the cells after it go through the fixed buffer.
            snprintf(numbers, sizeof numbers, ",%llu,%llu,%llu,%llu,%.02f,%s\r\n",
                     static_cast<unsigned long long>(s->size), static_cast<unsigned long long>(s->loc),
                     static_cast<unsigned long long>(s->lloc), static_cast<unsigned long long>(s->comml),
                     s->ratio, NodeTypeText(static_cast<uint8_t>(TreeTypeAt(tree, i))));
            const char* name = s->path ? s->path : "";
            // Printable runs first, so CsvField chooses the quotes from the text that is really
            // written.
            text += UnsignedText(i + 1ul) + "," + (terminal ? CsvField(Printable(name).c_str()) : CsvField(name)) +
                    numbers;
        }
    } else {
        text = "[";
        for (uint32_t i = 0; i < count; ++i) {
            const FileStats* s = TreeStatsAt(tree, i);
            if (s == nullptr) continue;
            char numbers[200];
            // The ratio is a JSON string, not a number: 0.5 gives "0.50".
            snprintf(numbers, sizeof numbers,
                     "\"type\": \"%s\", \"size\": %llu, \"loc\": %llu, \"lloc\": %llu, "
                     "\"comml\": %llu, \"ratio\": \"%.02f\"}",
                     NodeTypeText(static_cast<uint8_t>(TreeTypeAt(tree, i))), static_cast<unsigned long long>(s->size),
                     static_cast<unsigned long long>(s->loc), static_cast<unsigned long long>(s->lloc),
                     static_cast<unsigned long long>(s->comml), s->ratio);
            text += i == 0 ? "\n" : ",\n";
            text += "  {\"index\": " + UnsignedText(i + 1ul) + ", \"name\": \"" +
                    JsonEscape(s->path, JSON_BYTES_ESCAPED) + "\", " + numbers;
        }
        text += count == 0 ? "]\n" : "\n]\n";
    }
    // fwrite may only fill the stream's buffer; the flush makes a late error, such as a full disk,
    // show in the result.
    return fwrite(text.data(), 1, text.size(), out) == text.size() && fflush(out) == 0;
}
