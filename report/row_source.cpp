#include "report/row_source.h"

// The widest cell of a column is the one with the most bytes: numbers
// have as many digits as they are wide, and a name's bytes stand for its
// width well enough to size a column.
std::string RowSource::WidestCell(size_t column) const {
    std::string widest, text;
    for (size_t row = 0; row < RowCount(); ++row) {
        Cell(row, column, &text);
        if (text.size() > widest.size()) widest.swap(text);
    }
    return widest;
}

// A row's filter text is made only when there are words to look for in it.
bool RowSource::ShownRows(const RowFilter& filter, std::vector<uint32_t>* rows) const {
    rows->clear();
    if (RowFilterIsEmpty(filter) && KeepsAll()) return false;
    std::string scratch;
    for (size_t row = 0; row < RowCount(); ++row) {
        if (!Kept(row)) continue;
        const char* text = filter.words.empty() ? "" : FilterText(row, &scratch);
        if (RowFilterMatches(filter, text, RowType(row))) rows->push_back(static_cast<uint32_t>(row));
    }
    return true;
}
