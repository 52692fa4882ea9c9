#include "treemap/map_svg.h"

#include <algorithm>
#include <string>

#include "model/display_name.h"
#include "treemap/map_colour.h"
#include "treemap/map_layout.h"
#include "treemap/map_title.h"
#include "treemap/svg_text.h"

namespace {

// An average character of the 11-pixel sans-serif font of the names, to
// tell whether a name fits its band.
const double kCharWidth = 6.5;

// The last segment of a path, for a folder's band.
std::string LastSegment(const char* path) {
    std::string text = path == nullptr ? std::string() : std::string(path);
    size_t slash = text.rfind('/');
    return slash == std::string::npos || slash + 1 == text.size() ? text : text.substr(slash + 1);
}

// The highest complexity of the functions at or below `path`, 0 for none.
uint32_t CcnMaxOf(const MapComplexity& complexity, const char* path) {
    auto found = path == nullptr ? complexity.end() : complexity.find(path);
    return found == complexity.end() ? 0 : found->second.ccnMax;
}

void AppendEntry(const MapEntry& e, const MapComplexity* complexity, std::string* svg) {
    const FileStats& s = e.place.node->stats;
    std::string scratch;
    const char* path = PlacePath(e.place, &scratch);
    bool folder = e.place.node->type == NODE_DIR;
    // A folder's files too small to draw are filled in the colour of the
    // folder's counts taken together.
    const uint32_t ccnMax = complexity != nullptr ? CcnMaxOf(*complexity, path) : 0;
    MapColour fill = folder && !e.rest       ? FolderColour()
                     : complexity != nullptr ? ComplexityColour(ccnMax)
                                             : FileColour(s.ratio, s.lloc);
    char counts[260];
    int length = snprintf(counts, sizeof counts, "\nSize %llu\nLOC %llu\nLLOC %llu\nCommL %llu\nComment ratio %.2f",
                          static_cast<unsigned long long>(s.size), static_cast<unsigned long long>(s.loc),
                          static_cast<unsigned long long>(s.lloc), static_cast<unsigned long long>(s.comml), s.ratio);
    if (complexity != nullptr && length > 0 && static_cast<size_t>(length) < sizeof counts) {
        length += snprintf(counts + length, sizeof counts - static_cast<size_t>(length), "\nCCN Max %u", ccnMax);
    }
    if (e.tooSmall > 0 && length > 0 && static_cast<size_t>(length) < sizeof counts) {
        snprintf(counts + length, sizeof counts - static_cast<size_t>(length), "\nand %llu %s too small to draw",
                 static_cast<unsigned long long>(e.tooSmall), e.tooSmall == 1 ? "file" : "files");
    }
    *svg += "<rect x=\"" + SvgNumber(e.rect.x) + "\" y=\"" + SvgNumber(e.rect.y) + "\" width=\"" + SvgNumber(e.rect.width) +
            "\" height=\"" + SvgNumber(e.rect.height) + "\" fill=\"" + SvgColour(fill) +
            (folder && !e.rest ? "\" class=\"d\"><title>" : "\"><title>") + SvgText(DisplayName(path)) + counts +
            "</title></rect>\n";
    if (e.rest) return;
    // A folder's name goes in its band; a file's on its own colour, where
    // it fits (a folder without a band is covered by what it holds).
    if (folder ? !e.band : e.rect.height < kBandHeight) return;
    std::string name = DisplayName(LastSegment(path).c_str());
    if ((name.size() + 1) * kCharWidth > e.rect.width) return;
    *svg += "<text x=\"" + SvgNumber(e.rect.x + 3) + "\" y=\"" + SvgNumber(e.rect.y + 11) + "\"";
    if (!folder) *svg += " fill=\"" + SvgColour(LabelColour(fill)) + "\"";
    *svg += ">" + SvgText(name) + "</text>\n";
}

// The legend: the colour scale from 0 to 1 and above, and the grey of files
// without logical lines.
void AppendLegend(int width, int top, bool complexity, std::string* svg) {
    const int steps = 50;
    double x0 = 120, span = std::max(100.0, width / 3.0);
    *svg += "<text x=\"6\" y=\"" + std::to_string(top + 20) + "\">" +
            (complexity ? "Complexity (CCN Max)" : "Comment ratio") + "</text>\n";
    for (int i = 0; i < steps; ++i) {
        *svg += "<rect x=\"" + SvgNumber(x0 + span * i / steps) + "\" y=\"" + std::to_string(top + 8) + "\" width=\"" +
                SvgNumber(span / steps + 0.5) + "\" height=\"16\" fill=\"" + SvgColour(RatioColour(i / double(steps - 1))) +
                "\"/>\n";
    }
    *svg += "<text x=\"" + SvgNumber(x0) + "\" y=\"" + std::to_string(top + 34) + "\">" + (complexity ? "1" : "0") +
            "</text>\n";
    *svg += "<text x=\"" + SvgNumber(x0 + span - 30) + "\" y=\"" + std::to_string(top + 34) + "\">" +
            (complexity ? std::to_string(kTopComplexity) + " and above" : std::string("1 and above")) + "</text>\n";
    double grey = x0 + span + 30;
    *svg += "<rect x=\"" + SvgNumber(grey) + "\" y=\"" + std::to_string(top + 8) + "\" width=\"16\" height=\"16\" fill=\"" +
            SvgColour(FileColour(0.0f, 0)) + "\"/>\n";
    *svg += "<text x=\"" + SvgNumber(grey + 22) + "\" y=\"" + std::to_string(top + 20) + "\">" +
            (complexity ? "no functions" : "no logical lines") + "</text>\n";
}

}  // namespace

bool WriteMapSvg(ProjectTree* tree, uint8_t key, int width, int height, FILE* out, TreePlace top,
                 const MapComplexity* complexity) {
    int mapHeight = std::max(0, height - kLegendHeight - kTitleHeight);
    const MapRect area{0, static_cast<double>(kTitleHeight), static_cast<double>(width), static_cast<double>(mapHeight)};
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                      std::to_string(width) + " " + std::to_string(height) + "\">\n" +
                      "<style>text{font:11px sans-serif;fill:#2e3436}rect{stroke:#ffffff;stroke-width:0.3}"
                      "rect.d{stroke:#555753;stroke-width:0.5}text.t{font:bold 12px sans-serif}</style>\n";
    svg += "<text x=\"6\" y=\"14\" class=\"t\">" + SvgText(MapTitle(tree, top, key, complexity != nullptr)) +
           "</text>\n";
    if (fwrite(svg.data(), 1, svg.size(), out) != svg.size()) return false;
    svg.clear();
    // Each entry is written as it is placed; after a failed write the rest
    // is laid out but not written.
    bool written = true;
    LayoutMapInto(tree, top, area, key, [&](const MapEntry& e) {
        if (!written) return;
        AppendEntry(e, complexity, &svg);
        if (svg.size() > (1u << 16)) {
            written = fwrite(svg.data(), 1, svg.size(), out) == svg.size();
            svg.clear();
        }
    });
    if (!written) return false;
    AppendLegend(width, kTitleHeight + mapHeight, complexity != nullptr, &svg);
    svg += "</svg>\n";
    return fwrite(svg.data(), 1, svg.size(), out) == svg.size() && fflush(out) == 0;
}
