#include "compare/compare_report.h"

#include <cinttypes>
#include <string>

#include "projectfile/json_string.h"

namespace {

const char* TypeText(uint8_t type) { return type == NODE_DIR ? "DIR" : "FILE"; }

std::string Unsigned(uint64_t value) {
    char text[32];
    snprintf(text, sizeof text, "%" PRIu64, value);
    return text;
}

std::string Signed(int64_t value) {
    char text[32];
    snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}

std::string Ratio(float ratio) {
    char text[64];
    snprintf(text, sizeof text, "%.02f", static_cast<double>(ratio));
    return text;
}

std::string Table(const std::vector<CompareRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size() + 1);
    cells.push_back({"#", "Status", "Type", "Name", "Size", "\xc2\xb1Size", "LOC", "\xc2\xb1LOC", "LLOC",
                     "\xc2\xb1LLOC", "CommL", "\xc2\xb1" "CommL", "Ratio", "Old ratio"});
    for (size_t i = 0; i < rows.size(); ++i) {
        const CompareRow& r = rows[i];
        cells.push_back({Unsigned(i + 1), CompareStatusText(r.status), TypeText(r.type), Printable(r.name.c_str()),
                         Unsigned(r.size), SignedText(r.sizeDelta), Unsigned(r.loc), SignedText(r.locDelta),
                         Unsigned(r.lloc), SignedText(r.llocDelta), Unsigned(r.comml), SignedText(r.commlDelta),
                         Ratio(r.ratio), Ratio(r.ratioOld)});
    }
    return TableText(cells, {true, false, false, false, true, true, true, true, true, true, true, true, true, true});
}

std::string Csv(const std::vector<CompareRow>& rows, bool terminal) {
    std::string text = "index,name,type,status,size,size_delta,loc,loc_delta,lloc,lloc_delta,comml,comml_delta,"
                       "ratio,ratio_old\r\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const CompareRow& r = rows[i];
        text += Unsigned(i + 1) + "," +
                (terminal ? CsvField(Printable(r.name.c_str()).c_str()) : CsvField(r.name.c_str())) + "," +
                TypeText(r.type) + "," + CompareStatusText(r.status) + "," + Unsigned(r.size) + "," +
                Signed(r.sizeDelta) + "," + Unsigned(r.loc) + "," + Signed(r.locDelta) + "," + Unsigned(r.lloc) +
                "," + Signed(r.llocDelta) + "," + Unsigned(r.comml) + "," + Signed(r.commlDelta) + "," +
                Ratio(r.ratio) + "," + Ratio(r.ratioOld) + "\r\n";
    }
    return text;
}

std::string Json(const std::vector<CompareRow>& rows) {
    std::string text = "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        const CompareRow& r = rows[i];
        text += i == 0 ? "\n" : ",\n";
        text += "  {\"index\": " + Unsigned(i + 1) + ", \"name\": \"" + JsonEscape(r.name.c_str(), JSON_BYTES_ESCAPED) +
                "\", \"type\": \"" + TypeText(r.type) + "\", \"status\": \"" + CompareStatusText(r.status) +
                "\", \"size\": " + Unsigned(r.size) + ", \"size_delta\": " + Signed(r.sizeDelta) +
                ", \"loc\": " + Unsigned(r.loc) + ", \"loc_delta\": " + Signed(r.locDelta) +
                ", \"lloc\": " + Unsigned(r.lloc) + ", \"lloc_delta\": " + Signed(r.llocDelta) +
                ", \"comml\": " + Unsigned(r.comml) + ", \"comml_delta\": " + Signed(r.commlDelta) +
                ", \"ratio\": \"" + Ratio(r.ratio) + "\", \"ratio_old\": \"" + Ratio(r.ratioOld) + "\"}";
    }
    text += rows.empty() ? "]\n" : "\n]\n";
    return text;
}

}  // namespace

std::string SignedText(int64_t delta) {
    char text[32];
    snprintf(text, sizeof text, delta > 0 ? "+%" PRId64 : "%" PRId64, delta);
    return text;
}

bool WriteCompareReport(const std::vector<CompareRow>& rows, ReportFormat format, FILE* out, bool terminal) {
    std::string text = format == FORMAT_TABLE ? Table(rows) : format == FORMAT_CSV ? Csv(rows, terminal) : Json(rows);
    return fwrite(text.data(), 1, text.size(), out) == text.size() && fflush(out) == 0;
}
