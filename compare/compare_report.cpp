#include "compare/compare_report.h"

#include <cinttypes>
#include <string>

#include "projectfile/json_string.h"

namespace {

std::string Signed(int64_t value) {
    char text[32];
    snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}

std::string Table(const std::vector<CompareRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size() + 1);
    cells.push_back({"#", "Status", "Type", "Name", "Size", "\xc2\xb1Size", "LOC", "\xc2\xb1LOC", "LLOC",
                     "\xc2\xb1LLOC", "CommL", "\xc2\xb1" "CommL", "Ratio", "Old ratio"});
    for (size_t i = 0; i < rows.size(); ++i) {
        const CompareRow& r = rows[i];
        cells.push_back({UnsignedText(i + 1), CompareStatusText(r.status), NodeTypeText(r.type), Printable(r.name.c_str()),
                         UnsignedText(r.size), SignedText(r.sizeDelta), UnsignedText(r.loc), SignedText(r.locDelta),
                         UnsignedText(r.lloc), SignedText(r.llocDelta), UnsignedText(r.comml), SignedText(r.commlDelta),
                         RatioText(r.ratio), RatioText(r.ratioOld)});
    }
    return TableText(cells, {true, false, false, false, true, true, true, true, true, true, true, true, true, true});
}

std::string Csv(const std::vector<CompareRow>& rows, bool terminal) {
    std::string text = "index,name,type,status,size,size_delta,loc,loc_delta,lloc,lloc_delta,comml,comml_delta,"
                       "ratio,ratio_old\r\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const CompareRow& r = rows[i];
        text += UnsignedText(i + 1) + "," +
                (terminal ? CsvField(Printable(r.name.c_str()).c_str()) : CsvField(r.name.c_str())) + "," +
                NodeTypeText(r.type) + "," + CompareStatusText(r.status) + "," + UnsignedText(r.size) + "," +
                Signed(r.sizeDelta) + "," + UnsignedText(r.loc) + "," + Signed(r.locDelta) + "," + UnsignedText(r.lloc) +
                "," + Signed(r.llocDelta) + "," + UnsignedText(r.comml) + "," + Signed(r.commlDelta) + "," +
                RatioText(r.ratio) + "," + RatioText(r.ratioOld) + "\r\n";
    }
    return text;
}

std::string Json(const std::vector<CompareRow>& rows) {
    std::string text = "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        const CompareRow& r = rows[i];
        text += i == 0 ? "\n" : ",\n";
        text += "  {\"index\": " + UnsignedText(i + 1) + ", \"name\": \"" + JsonEscape(r.name.c_str(), JSON_BYTES_ESCAPED) +
                "\", \"type\": \"" + NodeTypeText(r.type) + "\", \"status\": \"" + CompareStatusText(r.status) +
                "\", \"size\": " + UnsignedText(r.size) + ", \"size_delta\": " + Signed(r.sizeDelta) +
                ", \"loc\": " + UnsignedText(r.loc) + ", \"loc_delta\": " + Signed(r.locDelta) +
                ", \"lloc\": " + UnsignedText(r.lloc) + ", \"lloc_delta\": " + Signed(r.llocDelta) +
                ", \"comml\": " + UnsignedText(r.comml) + ", \"comml_delta\": " + Signed(r.commlDelta) +
                ", \"ratio\": \"" + RatioText(r.ratio) + "\", \"ratio_old\": \"" + RatioText(r.ratioOld) + "\"}";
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
