/*
 * Keeps the functions of a list as rows and answers for their cells, widths, order and filtering.
 * The constructor builds the rows and saves a copy in m_byFile; Sort starts again from that copy
 * and rewrites m_rows. A row number therefore means a place in m_rows since the last sort, and one
 * kept from before it may name another function. Narrowing removes nothing from m_rows: Kept
 * answers for one row at a time, and CountOver still counts them all.
 */
#include "report/function_rows.h"

#include <algorithm>

#include "functions/function_name.h"

namespace {

// Positions in FunctionColumns, to be changed along with it.
const size_t kFileColumn = 0;
const size_t kNameColumn = 3;

}  // namespace

FunctionRowSource::FunctionRowSource(std::vector<ListedFile> files, size_t baseLength)
    : m_files(std::move(files)), m_baseLength(baseLength) {
    size_t total = 0;
    for (const ListedFile& f : m_files) total += f.functions ? f.functions->functions.size() : 0;
    m_rows.rows.reserve(total);
    for (uint32_t file = 0; file < m_files.size(); ++file) {
        const FileFunctions* functions = m_files[file].functions.get();
        // Added even when the file has no functions, so that a place in m_rows.files is the same
        // place in m_files. ShownFile and FileOf rely on that.
        m_rows.files.push_back(FunctionFileRef{file, functions});
        // The functions are taken in the order they come; unlike ListFunctionRows, nothing here
        // sorts them by line.
        for (uint32_t i = 0; functions != nullptr && i < functions->functions.size(); ++i) {
            m_rows.rows.push_back(FunctionRow{file, i});
        }
    }
    m_byFile = m_rows.rows;
}

std::string FunctionRowSource::ShownFile(uint32_t file) const {
    const std::string& path = m_files[file].path;
    // With a base of 8, "/src/app/main.c" is cut after "/src/app" and then loses the slash,
    // leaving "main.c". A base of 0 keeps the leading slash, and a path no longer than the base
    // gives an empty text.
    size_t from = std::min(m_baseLength, path.size());
    if (from > 0 && from < path.size() && path[from] == '/') ++from;
    return path.substr(from);
}

size_t FunctionRowSource::CountOver(uint32_t limit) const {
    size_t over = 0;
    for (const FunctionRow& row : m_rows.rows) over += RowMetrics(m_rows, row).ccn > limit ? 1 : 0;
    return over;
}

std::vector<size_t> FunctionRowSource::ListColumns() const { return Layout().tableOrder; }

void FunctionRowSource::Cell(size_t row, size_t column, std::string* text) const {
    const FunctionRow& r = m_rows.rows[row];
    const FunctionMetrics& f = RowMetrics(m_rows, r);
    if (column == kFileColumn) {
        *text = ShownFile(r.file);
    } else if (column == kNameColumn) {
        FunctionNameInto(*m_rows.files[r.file].functions, f, text);
    } else {
        *text = UnsignedText(FunctionColumnValue(f, column));
    }
}

// A measure's widest cell is its largest value; File's is its longest
// path shown.
std::string FunctionRowSource::WidestCell(size_t column) const {
    // Names have no cheap measure here, so the base class finds their width.
    if (column == kNameColumn) return RowSource::WidestCell(column);
    if (column == kFileColumn) {
        std::string widest;
        for (uint32_t file = 0; file < m_files.size(); ++file) {
            std::string shown = ShownFile(file);
            if (shown.size() > widest.size()) widest.swap(shown);
        }
        return widest;
    }
    // The largest number has the most digits, so a single text is made instead of one per row.
    // Without rows the answer is "0".
    uint32_t largest = 0;
    for (const FunctionRow& row : m_rows.rows) {
        largest = std::max(largest, FunctionColumnValue(RowMetrics(m_rows, row), column));
    }
    return UnsignedText(largest);
}

// The measures sort largest first; File, Line, End and Function in reading
// order.
bool FunctionRowSource::FirstDescending(size_t column) const { return column >= 4; }

// Every sort starts from the order by file and line, so ties keep it.
void FunctionRowSource::Sort(size_t column, bool descending) {
    std::vector<FunctionRow>& rows = m_rows.rows;
    rows = m_byFile;
    if (column == kFileColumn) {
        if (descending) std::reverse(rows.begin(), rows.end());
    } else if (column == kNameColumn) {
        auto byName = [this](const FunctionRow& a, const FunctionRow& b) {
            return CompareFunctionNames(*m_rows.files[a.file].functions, RowMetrics(m_rows, a),
                                        *m_rows.files[b.file].functions, RowMetrics(m_rows, b));
        };
        std::stable_sort(rows.begin(), rows.end(), [&](const FunctionRow& a, const FunctionRow& b) {
            // The test is swapped rather than the result reversed, so equal names keep their order
            // by file and line in both directions.
            return descending ? byName(a, b) > 0 : byName(a, b) < 0;
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [&](const FunctionRow& a, const FunctionRow& b) {
            const uint32_t x = FunctionColumnValue(RowMetrics(m_rows, a), column);
            const uint32_t y = FunctionColumnValue(RowMetrics(m_rows, b), column);
            return descending ? y < x : x < y;
        });
    }
}

// The file shown and the name, joined by a line break, which no word holds.
const char* FunctionRowSource::FilterText(size_t row, std::string* scratch) const {
    const FunctionRow& r = m_rows.rows[row];
    *scratch = ShownFile(r.file);
    *scratch += '\n';
    *scratch += FunctionName(*m_rows.files[r.file].functions, RowMetrics(m_rows, r));
    // Points into scratch, so it holds only until the caller changes that string.
    return scratch->c_str();
}

bool FunctionRowSource::Kept(size_t row) const {
    const FunctionMetrics& f = RowMetrics(m_rows, m_rows.rows[row]);
    // Both conditions must hold when both are set. The limit itself is still within bounds: with
    // 10, a CCN of 10 is dropped and 11 is kept.
    return (m_overLimit == 0 || f.ccn > m_overLimit) && (!m_undocumentedOnly || f.doc == 0);
}
