/*
 * Presents one shared, read-only hotspot count as two sortable lists, the files' and the
 * functions'. Each source keeps its own vector of places into the count; sorting permutes that
 * vector and never moves the records, so lists over the same count can be ordered independently.
 * Cells and filter texts go from a list row through that vector to the record. Column 0 is the
 * path without the shared folder, the other columns take the texts the reports print.
 */
#include "hotspots/hotspot_rows.h"

#include <algorithm>

#include "hotspots/hotspot_report.h"

namespace {

// The identity order: until the first sort, rows appear as the count holds them.
std::vector<uint32_t> FirstOrder(size_t rows) {
    std::vector<uint32_t> order(rows);
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    return order;
}

std::vector<size_t> EveryColumn(const ReportLayout& layout) { return layout.tableOrder; }

// A path as the list shows it: without the folder every row shares.
std::string Shown(const std::string& path, size_t baseLength) {
    // The clamp keeps substr in range for a path shorter than the base. With baseLength 4,
    // "/prj/src/a.c" skips to the slash at 4 and then past it, giving "src/a.c". A baseLength of 0
    // keeps a leading slash.
    size_t from = std::min(baseLength, path.size());
    if (from > 0 && from < path.size() && path[from] == '/') ++from;
    return path.substr(from);
}

}  // namespace

FileHotspotRowSource::FileHotspotRowSource(std::shared_ptr<const Hotspots> hotspots, size_t baseLength)
    : m_hotspots(std::move(hotspots)), m_baseLength(baseLength), m_order(FirstOrder(m_hotspots->files.size())) {}

const ReportLayout& FileHotspotRowSource::Layout() const { return FileHotspotLayout(); }

std::vector<size_t> FileHotspotRowSource::ListColumns() const { return EveryColumn(Layout()); }

void FileHotspotRowSource::Cell(size_t row, size_t column, std::string* text) const {
    // `row` is a place in the list, not in the count, and `column` indexes the full set of values
    // built for the row.
    const FileHotspot& hotspot = RowAt(row);
    *text = column == 0 ? Shown(hotspot.path, m_baseLength) : FileHotspotValues(hotspot)[column];
}

void FileHotspotRowSource::Sort(size_t column, bool descending) {
    const std::vector<FileHotspot>& files = m_hotspots->files;
    // Being stable, the sort leaves rows that compare equal in the order they already had.
    std::stable_sort(m_order.begin(), m_order.end(), [&files, column, descending](uint32_t a, uint32_t b) {
        return FileHotspotBefore(files[a], files[b], column, descending);
    });
}

const char* FileHotspotRowSource::FilterText(size_t row, std::string* scratch) const {
    *scratch = Shown(RowAt(row).path, m_baseLength);
    // The pointer is into `scratch`, so it holds only until the caller changes or destroys that
    // string.
    return scratch->c_str();
}

FunctionHotspotRowSource::FunctionHotspotRowSource(std::shared_ptr<const Hotspots> hotspots, size_t baseLength)
    : m_hotspots(std::move(hotspots)), m_baseLength(baseLength),
      m_order(FirstOrder(m_hotspots->functions.size())) {}

const ReportLayout& FunctionHotspotRowSource::Layout() const { return FunctionHotspotLayout(); }

std::vector<size_t> FunctionHotspotRowSource::ListColumns() const { return EveryColumn(Layout()); }

void FunctionHotspotRowSource::Cell(size_t row, size_t column, std::string* text) const {
    const FunctionHotspot& hotspot = RowAt(row);
    *text = column == 0 ? Shown(FileOf(row), m_baseLength) : FunctionHotspotValues(*m_hotspots, hotspot)[column];
}

void FunctionHotspotRowSource::Sort(size_t column, bool descending) {
    const Hotspots& all = *m_hotspots;
    std::stable_sort(m_order.begin(), m_order.end(), [&all, column, descending](uint32_t a, uint32_t b) {
        return FunctionHotspotBefore(all, all.functions[a], all.functions[b], column, descending);
    });
}

// Filters see the path and the name with a newline between them, so the end of one and the start
// of the other do not run together.
const char* FunctionHotspotRowSource::FilterText(size_t row, std::string* scratch) const {
    *scratch = Shown(FileOf(row), m_baseLength);
    *scratch += '\n';
    *scratch += RowAt(row).name;
    return scratch->c_str();
}
