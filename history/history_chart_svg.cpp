/*
 * Turns a finished ChartLayout into one SVG document and writes it to an open file. The whole text
 * is built in a string first, from back to front: background, title, grid and axes, then the lines
 * with their dots, then the legend. Positions come from the layout, with small offsets for the
 * labels and marks around them.
 */
#include "history/history_chart_svg.h"

#include <string>

#include "model/display_name.h"
#include "treemap/svg_text.h"

namespace {

std::string Text(double x, double y, const std::string& text, const char* anchor) {
    return "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" text-anchor=\"" + anchor + "\">" +
           SvgText(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* cls) {
    return "<line class=\"" + std::string(cls) + "\" x1=\"" + SvgNumber(x1) + "\" y1=\"" + SvgNumber(y1) +
           "\" x2=\"" + SvgNumber(x2) + "\" y2=\"" + SvgNumber(y2) + "\"/>\n";
}

// A font size in pixels at the layout's text scale: "11px".
std::string FontSize(int pixels, double scale) {
    // At scale 1 the whole number is written as it is; 11 at scale 1.5 becomes 16.5 and goes
    // through SvgNumber.
    return (scale == 1 ? std::to_string(pixels) : SvgNumber(pixels * scale)) + "px";
}

}  // namespace

bool WriteHistoryChartSvg(const ChartLayout& c, const std::vector<HistoryRow>& rows, FILE* out) {
    const double s = c.textScale;
    const std::string w = std::to_string(static_cast<int>(c.width));
    const std::string h = std::to_string(static_cast<int>(c.height));
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n" +
                      "<style>text{font:" + FontSize(11, s) + " sans-serif;fill:#2e3436}text.t{font:bold " +
                      FontSize(12, s) + " sans-serif}"
                      "line.g{stroke:#d3d7cf;stroke-width:1}line.a{stroke:#555753;stroke-width:1}"
                      "polyline{fill:none;stroke-width:2}</style>\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"6\" y=\"" + (s == 1 ? std::string("14") : SvgNumber(14 * s)) + "\" class=\"t\">" +
           SvgText(c.title) + "</text>\n";
    for (const ChartTick& t : c.valueTicks) {
        // SVG paints in document order, so the grid goes in before the axes and lines that must
        // cover it.
        svg += Line(c.left, t.position, c.right, t.position, "g");
        // y is the text's baseline, so it sits a little below the grid line to bring the label
        // level with it.
        svg += Text(c.left - 6, t.position + 4 * s, t.text, "end");
    }
    svg += Line(c.left, c.bottom, c.right, c.bottom, "a");
    svg += Line(c.left, c.top, c.left, c.bottom, "a");
    for (const ChartTick& t : c.revisionTicks) {
        svg += Line(t.position, c.bottom, t.position, c.bottom + 4, "a");
        svg += Text(t.position, c.bottom + 16 * s, t.text, "middle");
        svg += Text(t.position, c.bottom + 29 * s, t.below, "middle");
    }
    for (const ChartLine& line : c.lines) {
        const std::string colour = SvgColour(line.colour);
        svg += "<polyline stroke=\"" + colour + "\" points=\"";
        for (const ChartPoint& p : line.points) svg += SvgNumber(p.x) + "," + SvgNumber(p.y) + " ";
        svg += "\"/>\n";
        for (const ChartPoint& p : line.points) {
            // p.row indexes `rows` directly, so `rows` must be the list the layout was made from.
            // The dots follow their polyline and so lie on top of it.
            svg += "<circle cx=\"" + SvgNumber(p.x) + "\" cy=\"" + SvgNumber(p.y) + "\" r=\"3\" fill=\"" + colour +
                   "\"><title>" + SvgText(ChartPointText(rows[p.row], c.measure)) + "</title></circle>\n";
        }
    }
    double y = c.legendTop;
    for (const ChartLine& line : c.lines) {
        svg += "<rect x=\"" + SvgNumber(c.left) + "\" y=\"" + SvgNumber(y + 4) + "\" width=\"16\" height=\"4\" fill=\"" +
               SvgColour(line.colour) + "\"/>\n";
        svg += Text(c.left + 22, y + 10 * s, line.name, "start");
        // The step grows with the text, or larger legend names would run into each other.
        y += 16 * s;
    }
    svg += "</svg>\n";
    // fwrite may only fill the stream's buffer; the flush brings out a write error while it can
    // still be returned. The stream stays open for the caller.
    return fwrite(svg.data(), 1, svg.size(), out) == svg.size() && fflush(out) == 0;
}
