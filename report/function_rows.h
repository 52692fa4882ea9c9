// The functions of some files as a list shows them: one row per function,
// first by file and line, sorted by any column, narrowed by words of its
// file or name and to the functions over a limit.
#ifndef QUORVEL_REPORT_FUNCTION_ROWS_H
#define QUORVEL_REPORT_FUNCTION_ROWS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "functions/function_record.h"
#include "report/function_report.h"
#include "report/row_source.h"

// A file whose functions are listed.
struct ListedFile {
    std::string path;                                // its full path
    std::shared_ptr<const FileFunctions> functions;  // its functions; may be null
};

// Row N is Rows().rows[N]; FunctionFileRef::entry is the file's place in
// Files().
class FunctionRowSource : public RowSource {
public:
    // `files` in the order the functions are first listed (by file, then
    // line); File shows each path without its first `baseLength` bytes.
    FunctionRowSource(std::vector<ListedFile> files, size_t baseLength);

    // From now on only the functions whose CCN is above `limit` (0: all),
    // and with `undocumented` only those without a comment above them
    // (Doc 0).
    void SetOverLimit(uint32_t limit) { m_overLimit = limit; }
    void SetUndocumentedOnly(bool undocumented) { m_undocumentedOnly = undocumented; }
    // Every function, in the order of the last sort.
    const FunctionRows& Rows() const { return m_rows; }
    const std::vector<ListedFile>& Files() const { return m_files; }
    // The full path of the file of row `row`.
    const std::string& FileOf(size_t row) const { return m_files[m_rows.rows[row].file].path; }
    // How many functions have a CCN above `limit`.
    size_t CountOver(uint32_t limit) const;
    // The file's path as its cells show it.
    std::string ShownFile(uint32_t file) const;

    const ReportLayout& Layout() const override { return FunctionLayout(); }
    std::vector<size_t> ListColumns() const override;
    size_t RowCount() const override { return m_rows.rows.size(); }
    void Cell(size_t row, size_t column, std::string* text) const override;
    std::string WidestCell(size_t column) const override;
    bool FirstDescending(size_t column) const override;
    void Sort(size_t column, bool descending) override;
    const char* FilterText(size_t row, std::string* scratch) const override;
    bool Kept(size_t row) const override;
    bool KeepsAll() const override { return m_overLimit == 0 && !m_undocumentedOnly; }

private:
    std::vector<ListedFile> m_files;    // the files
    size_t m_baseLength;                // bytes of their paths not shown
    FunctionRows m_rows;                // every function, in the order of the last sort
    std::vector<FunctionRow> m_byFile;  // every function by file, then line: where each sort starts
    uint32_t m_overLimit = 0;           // with a limit, the functions above it alone
    bool m_undocumentedOnly = false;    // the functions without documentation alone
};

#endif
