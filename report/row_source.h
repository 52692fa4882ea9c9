// The rows of a report as a list shows them: the columns are the report's
// own (the layout its table, CSV and JSON are written from), so a column is
// declared once for every form; a source answers cell by cell, sorts itself
// by a column, and says which rows a filter lets through. The desktop
// program's lists draw any source alike.
#ifndef QUORVEL_REPORT_ROW_SOURCE_H
#define QUORVEL_REPORT_ROW_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/row_filter.h"
#include "report/report_writer.h"

// How a list marks a row.
enum : uint8_t {
    ROW_PLAIN,    // as every row
    ROW_ADDED,    // only on the new side of a comparison
    ROW_REMOVED,  // only on the old side
};

// Rows numbered 0 to RowCount() - 1 in the order of the last sort.
// Columns are positions in Layout().columns; a column whose cell is
// CELL_INDEX is the row's place in the list as shown, which the list
// numbers itself.
class RowSource {
public:
    virtual ~RowSource() = default;

    // The report's columns.
    virtual const ReportLayout& Layout() const = 0;
    // The columns a list shows, left to right.
    virtual std::vector<size_t> ListColumns() const = 0;
    virtual size_t RowCount() const = 0;
    // The text of `column` in `row` as the list shows it (a name's bytes as
    // they are; "" where the row has no value).
    virtual void Cell(size_t row, size_t column, std::string* text) const = 0;
    // The longest text `column` can show (its widest cell, for its width).
    virtual std::string WidestCell(size_t column) const;

    // Whether a click on `column` sorts, and in which direction its first
    // sort goes.
    virtual bool Sorts(size_t column) const { return Layout().columns[column].cell != CELL_INDEX; }
    virtual bool FirstDescending(size_t column) const = 0;
    // Puts the rows in the order of `column`.
    virtual void Sort(size_t column, bool descending) = 0;

    // The rows `filter` lets through, in order, into `rows`; false (and
    // `rows` left empty) when it lets every row through.
    virtual bool ShownRows(const RowFilter& filter, std::vector<uint32_t>* rows) const;
    // The text a filter's words are looked for in, and the row's type
    // (NODE_DIR or NODE_FILE) for "Files only".
    virtual const char* FilterText(size_t row, std::string* scratch) const = 0;
    virtual int RowType(size_t) const { return NODE_FILE; }
    // Whether the row is shown whatever the words (the source's own
    // narrowing: changed rows only, functions over a limit).
    virtual bool Kept(size_t) const { return true; }
    // Whether Kept lets every row through.
    virtual bool KeepsAll() const { return true; }

    // How the row is marked (ROW_*).
    virtual uint8_t RowMark(size_t) const { return ROW_PLAIN; }
};

#endif
