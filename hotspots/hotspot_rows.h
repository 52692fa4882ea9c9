// The hotspots as lists show them: the files' rows and the functions'
// rows of one count, each its own order, over one shared result.
#ifndef QUORVEL_HOTSPOTS_HOTSPOT_ROWS_H
#define QUORVEL_HOTSPOTS_HOTSPOT_ROWS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hotspots/hotspot_count.h"
#include "report/row_source.h"

// The files' rows (FileHotspotLayout). File shows each path without its
// first `baseLength` bytes; a first sort puts the highest Score first.
class FileHotspotRowSource : public RowSource {
public:
    FileHotspotRowSource(std::shared_ptr<const Hotspots> hotspots, size_t baseLength);

    // The hotspot of row `row`, as the list's order has it.
    const FileHotspot& RowAt(size_t row) const { return m_hotspots->files[m_order[row]]; }
    // The rows in the list's order, as places in Hotspots::files.
    const std::vector<uint32_t>& Order() const { return m_order; }

    const ReportLayout& Layout() const override;
    std::vector<size_t> ListColumns() const override;
    size_t RowCount() const override { return m_order.size(); }
    void Cell(size_t row, size_t column, std::string* text) const override;
    bool FirstDescending(size_t column) const override { return column != 0; }
    void Sort(size_t column, bool descending) override;
    const char* FilterText(size_t row, std::string* scratch) const override;

private:
    std::shared_ptr<const Hotspots> m_hotspots;  // the count
    size_t m_baseLength;                         // bytes of the paths not shown
    std::vector<uint32_t> m_order;               // places in files, in the order of the last sort
};

// The functions' rows (FunctionHotspotLayout), as the files' are.
class FunctionHotspotRowSource : public RowSource {
public:
    FunctionHotspotRowSource(std::shared_ptr<const Hotspots> hotspots, size_t baseLength);

    const FunctionHotspot& RowAt(size_t row) const { return m_hotspots->functions[m_order[row]]; }
    const std::vector<uint32_t>& Order() const { return m_order; }
    // The full path of the file of row `row`.
    const std::string& FileOf(size_t row) const { return m_hotspots->files[RowAt(row).file].path; }

    const ReportLayout& Layout() const override;
    std::vector<size_t> ListColumns() const override;
    size_t RowCount() const override { return m_order.size(); }
    void Cell(size_t row, size_t column, std::string* text) const override;
    bool FirstDescending(size_t column) const override { return column != 0 && column != 2; }
    void Sort(size_t column, bool descending) override;
    const char* FilterText(size_t row, std::string* scratch) const override;

private:
    std::shared_ptr<const Hotspots> m_hotspots;  // the count
    size_t m_baseLength;                         // bytes of the paths not shown
    std::vector<uint32_t> m_order;               // places in functions, in the order of the last sort
};

#endif
