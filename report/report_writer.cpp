/*
 * Turns rows handed over as text into one of three forms and streams them to a file.
 * WriteReportRows picks the form; its function asks the callback for one row at a time, takes the
 * values in that form's column order and appends them to a Spill, which passes them on in blocks
 * and remembers a failed write. A row the callback refuses leaves no trace in the output. Values
 * are looked up by their position in the layout, whatever the order they are printed in.
 */
#include "report/report_writer.h"

#include <cstdlib>

#include "report/json_string.h"

namespace {

// A value as the table shows it.
std::string TableCell(const ReportColumn& column, const std::string& value) {
    if (column.cell == CELL_NAME) return Printable(value.c_str());
    // The sign is added only here, so CSV and JSON keep the plain number: "12" becomes "+12",
    // while "-3" and "0" stay as they are.
    if (column.cell == CELL_DELTA) return SignedText(strtoll(value.c_str(), nullptr, 10));
    return value;
}

// Text on its way to the file: written out once it holds a block, so a
// report of any size needs memory for a block and a row, not for itself.
class Spill {
public:
    explicit Spill(FILE* out) : m_out(out) {}
    std::string& text() { return m_text; }
    // Writes what is held once it is a block, or always with `all`.
    void Flow(bool all = false) {
        // After one failed write nothing more is written, and Finish reports the failure however
        // many rows follow.
        if (!m_ok || (!all && m_text.size() < kBlock)) return;
        m_ok = fwrite(m_text.data(), 1, m_text.size(), m_out) == m_text.size();
        m_text.clear();
    }
    bool Finish() {
        Flow(true);
        // Some write errors, such as a full disk, may show only when the C library's buffer is
        // flushed.
        return m_ok && fflush(m_out) == 0;
    }

private:
    static const size_t kBlock = 1 << 16;
    FILE* m_out;
    std::string m_text;
    bool m_ok = true;
};

// The table's widths need every row, so the rows are made twice: once to
// measure, once to write.
bool Table(const ReportLayout& layout, size_t rows, const ReportRow& row, FILE* out) {
    std::vector<std::string> titles, cells, values;
    std::vector<bool> right;
    for (size_t c : layout.tableOrder) {
        titles.push_back(layout.columns[c].tableTitle);
        // `right` and the widths go by place in the table, whereas `values` goes by place in the
        // layout.
        right.push_back(layout.columns[c].right);
    }
    auto cellsOf = [&](size_t i) {
        values.clear();
        if (!row(i, &values)) return false;
        cells.clear();
        for (size_t c : layout.tableOrder) cells.push_back(TableCell(layout.columns[c], values[c]));
        return true;
    };
    // Sized beforehand, because WidenColumns only widens the entries it finds and adds none.
    std::vector<size_t> widths(right.size(), 0);
    WidenColumns(titles, &widths);
    for (size_t i = 0; i < rows; ++i) {
        if (cellsOf(i)) WidenColumns(cells, &widths);
    }
    Spill spill(out);
    spill.text() += TableLine(titles, widths, right);
    // The callback must give the same rows as in the first pass, or a longer cell would push its
    // line out of step.
    for (size_t i = 0; i < rows; ++i) {
        if (!cellsOf(i)) continue;
        spill.text() += TableLine(cells, widths, right);
        spill.Flow();
    }
    return spill.Finish();
}

bool Csv(const ReportLayout& layout, size_t rows, const ReportRow& row, bool terminal, FILE* out) {
    Spill spill(out);
    // The reference stays good across Flow, which empties the string but does not replace it.
    std::string& text = spill.text();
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
                // Control bytes are replaced before quoting, so a line feed becomes \x0a and no
                // longer calls for quotes itself; a comma or quote in the name still does.
                text += terminal ? CsvField(Printable(values[c].c_str()).c_str()) : CsvField(values[c].c_str());
            }
        }
        text += "\r\n";
        spill.Flow();
    }
    return spill.Finish();
}

bool Json(const ReportLayout& layout, size_t rows, const ReportRow& row, FILE* out) {
    Spill spill(out);
    std::string& text = spill.text();
    text += "[";
    // Tracks the first printed row, not row 0: if row 0 is refused, going by the index would put a
    // comma right after the bracket.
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
            if (column.cell == CELL_NUMBER || column.cell == CELL_DELTA || column.cell == CELL_INDEX) {
                // Written without quotes, so the row must give a complete JSON number here; an
                // empty text would leave the key without a value.
                text += values[c];
            } else {
                text += "\"" + JsonEscape(values[c].c_str(), JSON_BYTES_ESCAPED) + "\"";
            }
        }
        text += "}";
        spill.Flow();
    }
    // With no row printed the result is "[]" on one line.
    text += first ? "]\n" : "\n]\n";
    return spill.Finish();
}

}  // namespace

bool WriteReportRows(const ReportLayout& layout, size_t rows, const ReportRow& row, ReportFormat format, FILE* out,
                     bool terminal) {
    // `terminal` matters to CSV alone, since the table passes names through Printable in any case
    // and JSON escapes them.
    return format == FORMAT_TABLE ? Table(layout, rows, row, out)
           : format == FORMAT_CSV ? Csv(layout, rows, row, terminal, out)
                                  : Json(layout, rows, row, out);
}
