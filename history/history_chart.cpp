#include "history/history_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/display_name.h"
#include "model/tree_sort.h"
#include "report/report_text.h"

namespace {

// An average character of the 11-pixel sans-serif font, as the map
// measures its names.
const double kCharWidth = 6.5;
const double kLegendLine = 16;

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about
// five parts.
double NiceStep(double span) {
    if (span <= 0) return 1;
    const double rough = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= rough) return m * power;
    }
    return 10 * power;
}

std::string ValueText(double value, double step) {
    char text[40];
    if (step < 1) {
        snprintf(text, sizeof text, "%.2f", value);
    } else {
        snprintf(text, sizeof text, "%.0f", value);
    }
    return text;
}

}  // namespace

ChartLayout LayoutHistoryChart(const std::vector<HistoryRow>& rows, size_t paths, Measure measure, double width,
                               double height, const ChartStyle& style) {
    ChartLayout c;
    c.measure = measure;
    c.textScale = std::max(1.0, style.textScale);
    const double charWidth = kCharWidth * c.textScale, legendLine = kLegendLine * c.textScale;
    c.width = width;
    c.height = height;
    const size_t revisions = paths == 0 ? 0 : rows.size() / paths;
    double widest = 0, lowest = rows.empty() ? 0 : HUGE_VAL;
    for (const HistoryRow& row : rows) {
        widest = std::max(widest, HistoryValue(row, measure));
        lowest = std::min(lowest, HistoryValue(row, measure));
    }
    // Without zero, the axis starts at a round value below the lowest point,
    // so that small changes of a large count show.
    double step = NiceStep(widest), base = 0;
    if (!style.fromZero && lowest > 0) {
        step = NiceStep(widest > lowest ? widest - lowest : widest / 10);
        if (IsWholeMeasure(measure)) step = std::max(1.0, step);
        base = std::floor(lowest / step) * step;
        if (base >= lowest) base -= step;
        base = std::max(0.0, base);
    }
    const double top = std::max(base + step, std::ceil(widest / step) * step);
    auto yAt = [&](double v) { return c.bottom - (c.bottom - c.top) * (v - base) / (top - base); };
    // Room for the value labels on the left, and for half a revision label
    // (centred on the first and last points) on both sides.
    double label = 0;
    for (const HistoryRow& row : rows) label = std::max(label, charWidth * static_cast<double>(row.rev.size()));
    label = std::max(label, charWidth * 10) + 8;
    c.left = std::max(12 + charWidth * static_cast<double>(ValueText(top, step).size()), label / 2);
    c.right = std::max(c.left + 1, width - std::max(24.0, label / 2));
    c.top = 30 * c.textScale;
    c.legendTop = std::max(c.top + 1, height - 8 - legendLine * static_cast<double>(paths));
    c.bottom = std::max(c.top + 1, c.legendTop - 40 * c.textScale);
    c.title = std::string(MeasureName(measure)) + " by revision";
    if (paths == 1 && !rows.empty()) c.title += ": " + DisplayName(rows[0].path.c_str());
    for (double v = base; v <= top + step / 2; v += step) {
        c.valueTicks.push_back(ChartTick{yAt(v), ValueText(v, step), ""});
    }
    auto xAt = [&](size_t r) {
        return revisions <= 1 ? (c.left + c.right) / 2
                              : c.left + (c.right - c.left) * static_cast<double>(r) / static_cast<double>(revisions - 1);
    };
    // Labels that would overlap are left out: every k-th is shown, and the last.
    const double room = revisions <= 1 ? label : (c.right - c.left) / static_cast<double>(revisions - 1);
    const size_t every = static_cast<size_t>(std::max(1.0, std::ceil(label / room)));
    for (size_t r = 0; r < revisions; ++r) {
        if (r % every != 0 && r + 1 != revisions) continue;
        // The last revision is always named; a label it would overlap goes.
        if (r + 1 == revisions && c.revisionTicks.size() > 1 && xAt(r) - c.revisionTicks.back().position < label) {
            c.revisionTicks.pop_back();
        }
        const HistoryRow& row = rows[r * paths];
        c.revisionTicks.push_back(ChartTick{xAt(r), DisplayName(row.rev.c_str()), row.date.substr(0, 10)});
    }
    for (size_t p = 0; p < paths; ++p) {
        ChartLine line;
        line.name = DisplayName(rows.empty() ? "" : rows[p].path.c_str());
        // The scale's dark end to its green: yellow reads badly on white.
        line.colour = RatioColour(paths == 1 ? 0.0 : 0.75 * static_cast<double>(p) / static_cast<double>(paths - 1));
        for (size_t r = 0; r < revisions; ++r) {
            const size_t i = r * paths + p;
            const double v = HistoryValue(rows[i], measure);
            line.points.push_back(ChartPoint{xAt(r), yAt(v), i});
        }
        c.lines.push_back(std::move(line));
    }
    return c;
}

size_t ChartPointAt(const ChartLayout& layout, double x, double y, double reach) {
    size_t best = SIZE_MAX;
    double nearest = reach * reach;
    for (const ChartLine& line : layout.lines) {
        for (const ChartPoint& p : line.points) {
            const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
            if (d <= nearest) {
                nearest = d;
                best = p.row;
            }
        }
    }
    return best;
}

std::string ChartPointText(const HistoryRow& row, Measure measure) {
    const double value = HistoryValue(row, measure);
    char shown[48];
    if (IsWholeMeasure(measure)) {
        snprintf(shown, sizeof shown, "%llu", static_cast<unsigned long long>(value));
    } else {
        snprintf(shown, sizeof shown, "%.2f", value);
    }
    return DisplayName(row.rev.c_str()) + "  " + row.date + "\n" + DisplayName(row.path.c_str()) + "\n" +
           MeasureName(measure) + ": " + shown + "\nFiles: " + UnsignedText(row.files) + "\nSize: " + UnsignedText(row.size) +
           "\nLOC: " + UnsignedText(row.loc) + "\nLLOC: " + UnsignedText(row.lloc) +
           "\nCommL: " + UnsignedText(row.comml) + "\nComment Ratio: " + RatioText(row.ratio);
}
