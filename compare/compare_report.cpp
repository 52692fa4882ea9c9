/*
 * Describes a comparison's columns once and feeds its entries to the shared report writer, which
 * asks for them by index through a callback. The callback's values have to stand in the order of
 * the layout's column list, as the three order lists below it refer to columns by position.
 */
#include "compare/compare_report.h"

#include <string>

#include "compare/compare_entries.h"
#include "report/report_writer.h"

// The comparison's columns: the table leads with the status; CSV and JSON
// follow the row's own order.
const ReportLayout& CompareLayout() {
    // Built on the first call and kept, so the returned reference stays valid. The literal for
    // ±CommL is split because a hex escape takes every hex digit that follows, and the C would be
    // read as part of \xb1.
    static const ReportLayout layout = {
        {
            {"#", "index", "index", CELL_INDEX, true},
            {"Name", "name", "name", CELL_NAME, false},
            {"Type", "type", "type", CELL_WORD, false},
            {"Status", "status", "status", CELL_WORD, false},
            {"Size", "size", "size", CELL_NUMBER, true},
            {"\xc2\xb1Size", "size_delta", "size_delta", CELL_DELTA, true},
            {"LOC", "loc", "loc", CELL_NUMBER, true},
            {"\xc2\xb1LOC", "loc_delta", "loc_delta", CELL_DELTA, true},
            {"LLOC", "lloc", "lloc", CELL_NUMBER, true},
            {"\xc2\xb1LLOC", "lloc_delta", "lloc_delta", CELL_DELTA, true},
            {"CommL", "comml", "comml", CELL_NUMBER, true},
            {"\xc2\xb1" "CommL", "comml_delta", "comml_delta", CELL_DELTA, true},
            {"Ratio", "ratio", "ratio", CELL_WORD, true},
            {"Old ratio", "ratio_old", "ratio_old", CELL_WORD, true},
        },
        {0, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    };
    return layout;
}

bool WriteCompareReport(const std::vector<CompareRow>& rows, const CompareNames& names, ReportFormat format, FILE* out,
                        bool terminal, const std::vector<uint32_t>* shown) {
    const CompareEntries entries(rows);
    return WriteReportRows(
        CompareLayout(), shown != nullptr ? shown->size() : entries.Count(),
        [&entries, &names, shown, scratch = std::string()](size_t i, std::vector<std::string>* values) mutable {
            // `shown` holds entry numbers from 0, each below entries.Count(), while the printed
            // number counts output lines: {4, 2} prints entry 4 as 1 and entry 2 as 2. The scratch
            // string is reused from line to line, which works because each name is copied into
            // `values` at once.
            const CompareEntry entry = entries.At(shown != nullptr ? (*shown)[i] : i);
            const CompareRow& r = *entry.row;
            *values = {UnsignedText(i + 1),        CompareEntryName(names, entry, &scratch),
                       NodeTypeText(r.type),       CompareStatusText(r.status),
                       UnsignedText(r.size),       std::to_string(r.sizeDelta),
                       UnsignedText(r.loc),        std::to_string(r.locDelta),
                       UnsignedText(r.lloc),       std::to_string(r.llocDelta),
                       UnsignedText(r.comml),      std::to_string(r.commlDelta),
                       RatioText(r.ratio),         RatioText(r.ratioOld)};
            return true;
        },
        format, out, terminal);
}
