#include "treemap/map_svg.h"

#include <algorithm>
#include <cmath>
#include <functional>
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


// How an entry is written: for a picture on its own, or for a page whose
// script shows each entry's counts on hover and can switch the colours.
struct EntryForm {
    const MapComplexity* complexity;  // the colours are complexities; null for comment ratios
    bool cognitive;                   // those complexities are CogC Max
    const MapComplexity* alternate;   // in a page: the complexities, for data-c and data-m; else null
    const ProjectTree* tree;          // in a page: the tree, for each rect's entry (data-i); else null
    const MapScores* scores;          // the colours are hotspot scores (before complexities); else null
    uint32_t limit;                   // the warning limit the complexity colours step at
};

uint64_t ScoreAt(const MapScores& scores, const char* path) {
    auto found = path == nullptr ? scores.byPath.end() : scores.byPath.find(path);
    return found == scores.byPath.end() ? 0 : found->second;
}

// The counts of an entry's title, one a line.
std::string TitleCounts(const MapEntry& e, const MapComplexity* complexity, bool cognitive, uint32_t ccnMax) {
    const FileStats& s = e.place.node->stats;
    char counts[260];
    int length = snprintf(counts, sizeof counts, "\nSize %llu\nLOC %llu\nLLOC %llu\nCommL %llu\nComment ratio %.2f",
                          static_cast<unsigned long long>(s.size), static_cast<unsigned long long>(s.loc),
                          static_cast<unsigned long long>(s.lloc), static_cast<unsigned long long>(s.comml), s.ratio);
    if (complexity != nullptr && length > 0 && static_cast<size_t>(length) < sizeof counts) {
        length += snprintf(counts + length, sizeof counts - static_cast<size_t>(length), "\n%s %u",
                           MapComplexityName(cognitive), ccnMax);
    }
    if (e.tooSmall > 0 && length > 0 && static_cast<size_t>(length) < sizeof counts) {
        snprintf(counts + length, sizeof counts - static_cast<size_t>(length), "\nand %llu %s too small to draw",
                 static_cast<unsigned long long>(e.tooSmall), e.tooSmall == 1 ? "file" : "files");
    }
    return counts;
}

void AppendEntry(const MapEntry& e, const EntryForm& form, std::string* svg) {
    const FileStats& s = e.place.node->stats;
    std::string scratch;
    const char* path = PlacePath(e.place, &scratch);
    bool folder = e.place.node->type == NODE_DIR;
    const bool folderFill = folder && !e.rest;
    // A folder's files too small to draw are filled in the colour of the
    // folder's counts taken together.
    const MapComplexity* complexity = form.complexity != nullptr ? form.complexity : form.alternate;
    const uint32_t ccnMax = complexity != nullptr ? MapComplexityAt(*complexity, path, form.cognitive) : 0;
    const uint64_t score = form.scores != nullptr ? ScoreAt(*form.scores, path) : 0;
    MapColour fill = folderFill                   ? FolderColour()
                     : form.scores != nullptr     ? ScoreColour(score, form.scores->top)
                     : form.complexity != nullptr ? ComplexityColour(ccnMax, form.limit)
                                                  : FileColour(s.ratio, s.lloc);
    *svg += "<rect x=\"" + SvgNumber(e.rect.x) + "\" y=\"" + SvgNumber(e.rect.y) + "\" width=\"" + SvgNumber(e.rect.width) +
            "\" height=\"" + SvgNumber(e.rect.height) + "\" fill=\"" + SvgColour(fill) + "\"";
    if (folderFill) *svg += " class=\"d\"";
    MapColour other = fill;
    if (form.tree != nullptr) {
        // The page's script tells the counts from the entry's row.
        *svg += " data-i=\"" + std::to_string(PlaceIndex(form.tree, e.place)) + "\"";
        if (e.tooSmall > 0) *svg += " data-r=\"" + std::to_string(e.tooSmall) + "\"";
        if (form.alternate != nullptr) {
            *svg += " data-m=\"" + std::to_string(ccnMax) + "\"";
            other = folderFill ? fill : ComplexityColour(ccnMax, form.limit);
            if (!folderFill) *svg += " data-c=\"" + SvgColour(other) + "\"";
        }
        *svg += "/>\n";
    } else {
        std::string counts = TitleCounts(e, form.complexity, form.cognitive, ccnMax);
        if (form.scores != nullptr) counts += "\nHotspot score " + std::to_string(score);
        *svg += "><title>" + SvgText(DisplayName(path)) + counts + "</title></rect>\n";
    }
    if (e.rest) return;
    // A folder's name goes in its band; a file's on its own colour, where
    // it fits (a folder without a band is covered by what it holds).
    if (folder ? !e.band : e.rect.height < kBandHeight) return;
    std::string name = DisplayName(LastSegment(path).c_str());
    if ((name.size() + 1) * kCharWidth > e.rect.width) return;
    *svg += "<text x=\"" + SvgNumber(e.rect.x + 3) + "\" y=\"" + SvgNumber(e.rect.y + 11) + "\"";
    if (!folder) *svg += " fill=\"" + SvgColour(LabelColour(fill)) + "\"";
    if (!folder && form.alternate != nullptr) *svg += " data-c=\"" + SvgColour(LabelColour(other)) + "\"";
    *svg += ">" + SvgText(name) + "</text>\n";
}

// The width a legend's title takes at 11 pixels (wide letters counted
// wide), so that its scale starts after it.
double LegendTitleWidth(const std::string& title) {
    double width = 0;
    for (const char c : title) width += c == 'C' || c == 'M' || c == 'G' || c == 'O' ? 8.5 : c == ' ' ? 3.5 : 6.5;
    return width;
}

// The legend of comment ratios: the colour scale from 0 to 1 and above,
// and the grey of files without logical lines.
// The legend of complexities: a swatch for each band of the warning limit
// (1-15, 16-30, 31-60, above 60), then the grey of files without functions.
void AppendComplexityLegend(int top, bool cognitive, uint32_t limit, std::string* svg) {
    const std::string title = MapComplexityLegend(cognitive);
    double x = std::max(120.0, 6 + LegendTitleWidth(title) + 12);
    *svg += "<text x=\"6\" y=\"" + std::to_string(top + 20) + "\">" + title + "</text>\n";
    uint32_t low = 1;
    for (int band = 0; band < kComplexityBands; ++band) {
        const uint32_t high = ComplexityBandTop(band, limit);
        const std::string label = high == UINT32_MAX ? "above " + std::to_string(low - 1)
                                                     : std::to_string(low) + "-" + std::to_string(high);
        *svg += "<rect x=\"" + SvgNumber(x) + "\" y=\"" + std::to_string(top + 8) +
                "\" width=\"16\" height=\"16\" fill=\"" + SvgColour(ComplexityBandColour(band)) + "\"/>\n";
        *svg += "<text x=\"" + SvgNumber(x + 22) + "\" y=\"" + std::to_string(top + 20) + "\">" + label + "</text>\n";
        x += 22 + LegendTitleWidth(label) + 16;
        low = high == UINT32_MAX ? low : high + 1;
    }
    *svg += "<rect x=\"" + SvgNumber(x) + "\" y=\"" + std::to_string(top + 8) +
            "\" width=\"16\" height=\"16\" fill=\"" + SvgColour(FileColour(0.0f, 0)) + "\"/>\n";
    *svg += "<text x=\"" + SvgNumber(x + 22) + "\" y=\"" + std::to_string(top + 20) + "\">no functions</text>\n";
}

void AppendLegend(int width, int top, bool complexity, bool cognitive, uint32_t limit, std::string* svg) {
    if (complexity) {
        AppendComplexityLegend(top, cognitive, limit, svg);
        return;
    }
    const int steps = 50;
    // The scale starts after the title, which no bar may cover.
    const std::string title = "Comment ratio";
    double x0 = std::max(120.0, 6 + LegendTitleWidth(title) + 12), span = std::max(100.0, width / 3.0);
    *svg += "<text x=\"6\" y=\"" + std::to_string(top + 20) + "\">" + title + "</text>\n";
    for (int i = 0; i < steps; ++i) {
        *svg += "<rect x=\"" + SvgNumber(x0 + span * i / steps) + "\" y=\"" + std::to_string(top + 8) + "\" width=\"" +
                SvgNumber(span / steps + 0.5) + "\" height=\"16\" fill=\"" + SvgColour(RatioColour(i / double(steps - 1))) +
                "\"/>\n";
    }
    *svg += "<text x=\"" + SvgNumber(x0) + "\" y=\"" + std::to_string(top + 34) + "\">0</text>\n";
    *svg += "<text x=\"" + SvgNumber(x0 + span - 30) + "\" y=\"" + std::to_string(top + 34) + "\">" +
            "1 and above</text>\n";
    double grey = x0 + span + 30;
    *svg += "<rect x=\"" + SvgNumber(grey) + "\" y=\"" + std::to_string(top + 8) + "\" width=\"16\" height=\"16\" fill=\"" +
            SvgColour(FileColour(0.0f, 0)) + "\"/>\n";
    *svg += "<text x=\"" + SvgNumber(grey + 22) + "\" y=\"" + std::to_string(top + 20) + "\">" +
            "no logical lines</text>\n";
}

// The legend of hotspot scores: the warm scale from 1 to the highest on a
// log scale, and the grey of files the range did not change.
void AppendScoreLegend(int width, int top, uint64_t highest, std::string* svg) {
    const int steps = 50;
    const double x0 = 120, span = std::max(100.0, width / 3.0);
    // The title stands above the scale, which starts after it.
    *svg += "<text x=\"6\" y=\"" + std::to_string(top + 20) + "\">Hotspot score</text>\n";
    for (int i = 0; i < steps; ++i) {
        const double at = highest <= 1 ? 1.0 : std::pow(static_cast<double>(highest), i / double(steps - 1));
        *svg += "<rect x=\"" + SvgNumber(x0 + span * i / steps) + "\" y=\"" + std::to_string(top + 8) +
                "\" width=\"" + SvgNumber(span / steps + 0.5) + "\" height=\"16\" fill=\"" +
                SvgColour(ScoreColour(static_cast<uint64_t>(at + 0.5), highest)) + "\"/>\n";
    }
    *svg += "<text x=\"" + SvgNumber(x0) + "\" y=\"" + std::to_string(top + 34) + "\">1</text>\n";
    *svg += "<text x=\"" + SvgNumber(x0 + span - 60) + "\" y=\"" + std::to_string(top + 34) + "\">" +
            std::to_string(highest) + " (log scale)</text>\n";
    const double grey = x0 + span + 30;
    *svg += "<rect x=\"" + SvgNumber(grey) + "\" y=\"" + std::to_string(top + 8) +
            "\" width=\"16\" height=\"16\" fill=\"" + SvgColour(ScoreColour(0, highest)) + "\"/>\n";
    *svg += "<text x=\"" + SvgNumber(grey + 22) + "\" y=\"" + std::to_string(top + 20) + "\">not changed</text>\n";
}

// Lays out the map and hands its text to `write` a block at a time (after
// a failed write the rest is laid out but not written). `head` opens the
// picture; `complexity` colours the rects (picture) and `form` says how.
bool WriteMapText(ProjectTree* tree, const MapView& view, const EntryForm& form, std::string head,
                  const std::function<bool(const std::string&)>& write) {
    const Measure measure = view.measure;
    const int width = view.width, height = view.height;
    const TreePlace top = view.top;
    int mapHeight = std::max(0, height - kLegendHeight - kTitleHeight);
    const MapRect area{0, static_cast<double>(kTitleHeight), static_cast<double>(width), static_cast<double>(mapHeight)};
    std::string svg = std::move(head) +
                      "<style>text{font:11px sans-serif}text:not([fill]){fill:#2e3436}rect{stroke:#ffffff;stroke-width:0.3}"
                      "rect.d{stroke:#555753;stroke-width:0.5}text.t{font:bold 12px sans-serif}</style>\n";
    if (form.tree == nullptr && form.scores != nullptr) {
        svg += "<text x=\"6\" y=\"14\" class=\"t\">" + SvgText(MapScoreTitle(tree, top, measure)) + "</text>\n";
    } else if (form.tree == nullptr) {
        svg += "<text x=\"6\" y=\"14\" class=\"t\">" +
               SvgText(MapTitle(tree, top, measure, form.complexity != nullptr, form.cognitive)) + "</text>\n";
    } else {
        // A page shows the title and legend of the colours chosen.
        svg += "<text x=\"6\" y=\"14\" class=\"t by-ratio\">" + SvgText(MapTitle(tree, top, measure, false)) + "</text>\n";
        if (form.alternate != nullptr) {
            svg += "<text x=\"6\" y=\"14\" class=\"t by-ccn\">" + SvgText(MapTitle(tree, top, measure, true)) + "</text>\n";
        }
    }
    if (!write(svg)) return false;
    svg.clear();
    bool written = true;
    LayoutMapInto(tree, top, area, measure, [&](const MapEntry& e) {
        if (!written) return;
        AppendEntry(e, form, &svg);
        if (svg.size() > (1u << 16)) {
            written = write(svg);
            svg.clear();
        }
    });
    if (!written) return false;
    if (form.tree == nullptr && form.scores != nullptr) {
        AppendScoreLegend(width, kTitleHeight + mapHeight, form.scores->top, &svg);
    } else if (form.tree == nullptr) {
        AppendLegend(width, kTitleHeight + mapHeight, form.complexity != nullptr, form.cognitive, form.limit, &svg);
    } else {
        svg += "<g class=\"by-ratio\">\n";
        AppendLegend(width, kTitleHeight + mapHeight, false, false, form.limit, &svg);
        svg += "</g>\n";
        if (form.alternate != nullptr) {
            svg += "<g class=\"by-ccn\">\n";
            AppendLegend(width, kTitleHeight + mapHeight, true, false, form.limit, &svg);
            svg += "</g>\n";
        }
    }
    svg += "</svg>\n";
    return write(svg);
}

}  // namespace

void AddMapScore(MapScores* scores, const std::string& path, uint64_t score) {
    scores->top = std::max(scores->top, score);
    std::string at = path;
    for (;;) {
        uint64_t& kept = scores->byPath[at];
        kept = std::max(kept, score);
        const size_t slash = at.rfind('/');
        if (slash == std::string::npos || slash == 0) break;
        at.resize(slash);
    }
}

uint32_t MapComplexityAt(const MapComplexity& complexity, const char* path, bool cognitive) {
    auto found = path == nullptr ? complexity.end() : complexity.find(path);
    if (found == complexity.end()) return 0;
    return cognitive ? found->second.cogcMax : found->second.ccnMax;
}

const char* MapComplexityLegend(bool cognitive) {
    return cognitive ? "Cognitive complexity (CogC Max)" : "Complexity (CCN Max)";
}

const char* MapComplexityName(bool cognitive) { return cognitive ? "CogC Max" : "CCN Max"; }

bool WriteMapSvg(ProjectTree* tree, const MapView& view, FILE* out) {
    const int width = view.width, height = view.height;
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                             std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                             std::to_string(width) + " " + std::to_string(height) + "\">\n";
    const bool written =
        WriteMapText(tree, view, EntryForm{view.complexity, view.cognitive, nullptr, nullptr, view.scores, view.limit},
                     head,
                     [out](const std::string& text) { return fwrite(text.data(), 1, text.size(), out) == text.size(); });
    return written && fflush(out) == 0;
}

void AppendMapSvgForPage(ProjectTree* tree, const MapView& view, std::string* page) {
    const int width = view.width, height = view.height;
    MapView whole = view;
    whole.top = TreePlace{nullptr, 0};
    const std::string head = "<svg class=\"map\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
                             "\" data-width=\"" + std::to_string(width) + "\" data-height=\"" + std::to_string(height) +
                             "\">\n";
    WriteMapText(tree, whole, EntryForm{nullptr, false, view.complexity, tree, nullptr, view.limit}, head,
                 [page](const std::string& text) {
                     *page += text;
                     return true;
                 });
}
