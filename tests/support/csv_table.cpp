/*
 * Turns CSV text into a table of strings and picks columns out of it by name. ReadCsv walks the
 * text once, character by character, with one flag for being inside quotes; the first line becomes
 * the header and the rest the rows. CsvLines then looks up each wanted name's position in that
 * header once and uses it for every row.
 */
#include "tests/support/csv_table.h"

#include <algorithm>

CsvTable ReadCsv(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> line;
    std::string cell;
    // `any` tells whether the current line has begun, so a text that ends with a line end gives no
    // extra empty row, while a last line without one is still kept.
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Must be tested before the closing quote: "a""b" reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            line.push_back(cell);
            cell.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line.push_back(cell);
            lines.push_back(line);
            line.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    if (any) {
        line.push_back(cell);
        lines.push_back(line);
    }
    CsvTable table;
    if (lines.empty()) return table;
    table.header = lines.front();
    table.rows.assign(lines.begin() + 1, lines.end());
    return table;
}

std::vector<std::string> CsvLines(const CsvTable& table, const std::vector<std::string>& columns) {
    std::vector<size_t> at;
    for (const std::string& name : columns) {
        // A missing name gets the header's length, which lies past the end of a row no longer than
        // the header and so becomes "?".
        at.push_back(static_cast<size_t>(std::find(table.header.begin(), table.header.end(), name) -
                                         table.header.begin()));
    }
    std::vector<std::string> lines;
    for (const std::vector<std::string>& row : table.rows) {
        std::string text;
        for (size_t k = 0; k < at.size(); ++k) {
            if (k > 0) text += ',';
            text += at[k] < row.size() ? row[at[k]] : "?";
        }
        lines.push_back(text);
    }
    return lines;
}
