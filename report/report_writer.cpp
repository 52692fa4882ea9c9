#include "report/report_writer.h"

#include <cstdlib>

#include "report/json_string.h"

namespace {

// A value as the table shows it.
std::string TableCell(const ReportColumn& column, const std::string& value) {
    if (column.cell == CELL_NAME) return Printable(value.c_str());
    if (column.cell == CELL_DELTA) return SignedText(strtoll(value.c_str(), nullptr, 10));
    return value;
}

std::string Table(const ReportLayout& layout, size_t rows, const ReportRow& row) {
    std::vector<std::vector<std::string>> cells;
    std::vector<bool> right;
    cells.emplace_back();
    for (size_t c : layout.tableOrder) {
        cells.back().push_back(layout.columns[c].tableTitle);
        right.push_back(layout.columns[c].right);
    }
    std::vector<std::string> values;
    for (size_t i = 0; i < rows; ++i) {
        values.clear();
        if (!row(i, &values)) continue;
        cells.emplace_back();
        for (size_t c : layout.tableOrder) cells.back().push_back(TableCell(layout.columns[c], values[c]));
    }
    return TableText(cells, right);
}

std::string Csv(const ReportLayout& layout, size_t rows, const ReportRow& row, bool terminal) {
    std::string text;
    for (size_t k = 0; k < layout.csvOrder.size(); ++k) {
        text += (k == 0 ? "" : ",") + std::string(layout.columns[layout.csvOrder[k]].csvTitle);
    }
    text += "\r\n";
    std::vector<std::string> values;
    for (size_t i = 0; i < rows; ++i) {
        values.clear();
        if (!row(i, &values)) continue;
        for (size_t k = 0; k < layout.csvOrder.size(); ++k) {
            const size_t c = layout.csvOrder[k];
            if (k > 0) text += ",";
            if (layout.columns[c].cell != CELL_NAME) {
                text += values[c];
            } else {
                text += terminal ? CsvField(Printable(values[c].c_str()).c_str()) : CsvField(values[c].c_str());
            }
        }
        text += "\r\n";
    }
    return text;
}

std::string Json(const ReportLayout& layout, size_t rows, const ReportRow& row) {
    std::string text = "[";
    bool first = true;
    std::vector<std::string> values;
    for (size_t i = 0; i < rows; ++i) {
        values.clear();
        if (!row(i, &values)) continue;
        text += first ? "\n  {" : ",\n  {";
        first = false;
        for (size_t k = 0; k < layout.jsonOrder.size(); ++k) {
            const size_t c = layout.jsonOrder[k];
            const ReportColumn& column = layout.columns[c];
            text += (k == 0 ? "\"" : ", \"") + std::string(column.jsonKey) + "\": ";
            if (column.cell == CELL_NUMBER || column.cell == CELL_DELTA) {
                text += values[c];
            } else {
                text += "\"" + JsonEscape(values[c].c_str(), JSON_BYTES_ESCAPED) + "\"";
            }
        }
        text += "}";
    }
    text += first ? "]\n" : "\n]\n";
    return text;
}

}  // namespace

bool WriteReportRows(const ReportLayout& layout, size_t rows, const ReportRow& row, ReportFormat format, FILE* out,
                     bool terminal) {
    const std::string text = format == FORMAT_TABLE ? Table(layout, rows, row)
                             : format == FORMAT_CSV ? Csv(layout, rows, row, terminal)
                                                    : Json(layout, rows, row);
    return fwrite(text.data(), 1, text.size(), out) == text.size() && fflush(out) == 0;
}
