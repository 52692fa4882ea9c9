// The project map's layout: a table of small trees, each checked for exact
// tiling, no overlaps, areas in proportion, and what gets no rectangle.
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "model/tree_sort.h"
#include "treemap/map_colour.h"
#include "treemap/map_layout.h"
#include "treemap/map_svg.h"

namespace {

struct File {
    std::string path;
    uint64_t loc;
};

void Fill(ProjectTree* tree, const std::vector<File>& files) {
    for (const File& f : files) {
        FileStats record{f.loc * 10, f.loc, f.loc, 0, strdup(f.path.c_str()), 0.0f};
        ASSERT_EQ(TreeInsert(tree, &record), TREE_OK) << f.path;
    }
}

bool Inside(const MapRect& inner, const MapRect& outer) {
    const double e = 1e-6;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

double Overlap(const MapRect& a, const MapRect& b) {
    double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::string Name(const MapEntry& e) { return std::string(PlaceSegment(e.place)); }

// Checks the invariants of every folder's children: inside the folder below
// its band, no overlaps, areas in proportion to LOC, and together the whole
// of the folder's inner area when every child was drawn.
void CheckLayout(const std::vector<MapEntry>& entries, const std::string& what) {
    using Key = std::pair<const ProjectNode*, uint32_t>;
    const auto key = [](TreePlace p) { return Key(p.node, p.level); };
    std::map<Key, const MapEntry*> byPlace, rests;
    for (const MapEntry& e : entries) (e.rest ? rests : byPlace)[key(e.place)] = &e;
    std::map<Key, std::vector<const MapEntry*>> children;
    for (const MapEntry& e : entries) {
        if (e.depth > 0 && !e.rest) children[key(PlaceParent(e.place))].push_back(&e);
    }
    // A folder's rest lies below its band, beside its children, and is
    // there only for files too small to draw.
    for (const auto& [folder, rest] : rests) {
        const MapEntry* parent = byPlace[folder];
        ASSERT_NE(parent, nullptr) << what << ": a rest without its folder";
        EXPECT_GT(parent->tooSmall, 0u) << what;
        EXPECT_EQ(rest->tooSmall, parent->tooSmall) << what;
        EXPECT_EQ(rest->depth, parent->depth + 1) << what;
        MapRect inner = parent->rect;
        if (parent->band) {
            inner.y += kBandHeight;
            inner.height -= kBandHeight;
        }
        EXPECT_TRUE(Inside(rest->rect, inner)) << what;
        for (const MapEntry* k : children[folder]) EXPECT_LT(Overlap(k->rect, rest->rect), 1e-6) << what << " " << Name(*k);
    }
    for (const auto& [folder, kids] : children) {
        const MapEntry* parent = byPlace[folder];
        ASSERT_NE(parent, nullptr) << what << ": a child is drawn without its folder";
        MapRect inner = parent->rect;
        if (parent->band) {
            inner.y += kBandHeight;
            inner.height -= kBandHeight;
        }
        double drawn = 0;
        uint64_t drawnLoc = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            EXPECT_TRUE(Inside(kids[i]->rect, inner)) << what << " " << Name(*kids[i]);
            EXPECT_EQ(kids[i]->depth, parent->depth + 1) << what;
            for (size_t j = i + 1; j < kids.size(); ++j) {
                EXPECT_LT(Overlap(kids[i]->rect, kids[j]->rect), 1e-6)
                    << what << " " << Name(*kids[i]) << " / " << Name(*kids[j]);
            }
            drawn += kids[i]->rect.width * kids[i]->rect.height;
            drawnLoc += kids[i]->place.node->stats.loc;
        }
        for (const MapEntry* k : kids) {
            double share = k->rect.width * k->rect.height / drawn;
            EXPECT_NEAR(share, double(k->place.node->stats.loc) / double(drawnLoc), 1e-6) << what << " " << Name(*k);
        }
        // The children and the rest together fill the folder: no empty box.
        const double rest = rests.count(folder) ? rests[folder]->rect.width * rests[folder]->rect.height : 0;
        if (drawnLoc == folder.first->stats.loc || rest > 0) {
            EXPECT_NEAR(drawn + rest, inner.width * inner.height, 1e-6 * inner.width * inner.height) << what;
        }
    }
}

TEST(MapLayout, SmallTrees) {
    std::string deep = "/d";
    for (int i = 0; i < 40; ++i) deep += "/level" + std::to_string(i);
    struct Case {
        const char* what;
        std::vector<File> files;
        size_t drawn;         // entries with a rectangle
        const char* base;     // path of the base, or "" for none
    } cases[] = {
        {"one file", {{"/p/a.c", 10}}, 2, "/p"},
        {"two files", {{"/p/a.c", 10}, {"/p/b.c", 30}}, 3, "/p"},
        {"zero measure gets no rectangle", {{"/p/a.c", 10}, {"/p/empty.c", 0}}, 2, "/p"},
        {"only zero measures", {{"/p/a.c", 0}}, 0, "/p"},
        {"nested folders", {{"/p/a.c", 5}, {"/p/s/b.c", 7}, {"/p/s/t/c.c", 9}, {"/p/u/d.c", 3}}, 8, "/p"},
        {"a deep chain", {{deep + "/x.c", 4}, {deep + "/y.c", 6}}, 3, ""},
        {"very unequal sizes", {{"/p/huge.c", 100000000}, {"/p/tiny.c", 1}, {"/p/mid.c", 1000}}, 4, "/p"},
        {"two first segments", {{"/a/x.c", 3}, {"D:/y.c", 5}}, 5, ""},
        {"many equal files", {}, 0, "/m"},
    };
    for (int i = 0; i < 500; ++i) cases[8].files.push_back({"/m/f" + std::to_string(i) + ".c", 7});
    cases[8].drawn = 501;
    cases[5].base = nullptr;
    for (Case& c : cases) {
        ProjectTree tree;
        Fill(&tree, c.files);
        const MapRect area{0, 0, 1600, 1000};
        std::vector<MapEntry> entries = LayoutProjectMap(&tree, area, Measure::Loc);
        EXPECT_EQ(entries.size(), c.drawn) << c.what;
        if (c.base != nullptr) {
            const TreePlace base = TreeBase(&tree);
            std::string scratch;
            const char* path = base.node == nullptr ? nullptr : PlacePath(base, &scratch);
            EXPECT_EQ(std::string(path == nullptr ? "" : path), c.base) << c.what;
        }
        for (const MapEntry& e : entries) EXPECT_TRUE(Inside(e.rect, area)) << c.what;
        CheckLayout(entries, c.what);
        // The same tree, area and key give the same layout.
        std::vector<MapEntry> again = LayoutProjectMap(&tree, area, Measure::Loc);
        ASSERT_EQ(again.size(), entries.size()) << c.what;
        for (size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i].place, entries[i].place) << c.what;
            EXPECT_EQ(memcmp(&again[i].rect, &entries[i].rect, sizeof(MapRect)), 0) << c.what;
        }
    }
}

// The deepest folder holding every file is the base: it fills the area.
TEST(MapLayout, TheBaseFillsTheArea) {
    ProjectTree tree;
    Fill(&tree, {{"/home/u/src/a.c", 3}, {"/home/u/src/lib/b.c", 5}});
    std::vector<MapEntry> entries = LayoutProjectMap(&tree, MapRect{10, 20, 300, 200}, Measure::Loc);
    ASSERT_FALSE(entries.empty());
    std::string scratch;
    EXPECT_STREQ(PlacePath(entries[0].place, &scratch), "/home/u/src");
    EXPECT_EQ(entries[0].depth, 0);
    EXPECT_DOUBLE_EQ(entries[0].rect.x, 10);
    EXPECT_DOUBLE_EQ(entries[0].rect.width, 300);
    EXPECT_TRUE(entries[0].band);
}

// A file far smaller than a pixel gets no rectangle; its measure still
// counts in its folder, whose other children keep their proportions.
// An entry smaller than a pixel gets no rectangle of its own: its room is
// its folder's rest, which counts the files in it (a folder too small
// counts every file below it).
TEST(MapLayout, EntriesSmallerThanAPixelAreLeftOut) {
    ProjectTree tree;
    Fill(&tree, {{"/p/big.c", 10000000}, {"/p/small.c", 1}, {"/p/s/one.c", 1}, {"/p/s/two.c", 1}});
    std::vector<MapEntry> entries = LayoutProjectMap(&tree, MapRect{0, 0, 100, 100}, Measure::Loc);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].place.node->stats.loc, 10000003u);
    EXPECT_EQ(entries[0].tooSmall, 3u);
    EXPECT_EQ(Name(entries[1]), "big.c");
    EXPECT_TRUE(entries[2].rest);
    EXPECT_EQ(entries[2].place, entries[0].place);
    EXPECT_EQ(entries[2].tooSmall, 3u);
    CheckLayout(entries, "one pixel");
}

// Zoomed into a folder, that folder fills the area; a point finds the
// deepest entry under it, and nothing outside the map.
TEST(MapLayout, ZoomAndPointing) {
    ProjectTree tree;
    Fill(&tree, {{"/p/a.c", 50}, {"/p/s/b.c", 30}, {"/p/s/c.c", 20}});
    const MapRect area{0, 0, 400, 300};
    std::vector<MapEntry> whole = LayoutProjectMap(&tree, area, Measure::Loc);
    const MapEntry* s = nullptr;
    for (const MapEntry& e : whole) {
        if (Name(e) == "s") s = &e;
    }
    ASSERT_NE(s, nullptr);
    std::vector<MapEntry> zoomed = LayoutFolderMap(&tree, s->place, area, Measure::Loc);
    ASSERT_EQ(zoomed.size(), 3u);
    EXPECT_EQ(zoomed[0].place, s->place);
    EXPECT_EQ(zoomed[0].depth, 0);
    EXPECT_EQ(memcmp(&zoomed[0].rect, &area, sizeof area), 0);
    CheckLayout(zoomed, "zoomed");

    struct Point {
        double x, y;
        const char* name;  // the entry found, or null
    } points[] = {
        {1, 1, "p"},                                      // the base's band
        {s->rect.x + 1, s->rect.y + 1, "s"},              // the folder's band
        {-1, 5, nullptr},                                 // left of the map
        {400, 5, nullptr},                                // the right edge is outside
    };
    for (const Point& pt : points) {
        const MapEntry* hit = MapEntryAt(whole, pt.x, pt.y);
        if (pt.name == nullptr) {
            EXPECT_EQ(hit, nullptr) << pt.x << "," << pt.y;
        } else {
            ASSERT_NE(hit, nullptr) << pt.name;
            EXPECT_EQ(Name(*hit), pt.name);
        }
    }
    // The middle of every file's rectangle finds that file.
    for (const MapEntry& e : whole) {
        if (e.place.node->type != NODE_FILE) continue;
        const MapEntry* hit = MapEntryAt(whole, e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->place, e.place);
    }
}

// Whether `text` holds only characters XML 1.0 allows: TAB, LF, CR,
// U+0020-U+D7FF, U+E000-U+FFFD, U+10000-U+10FFFF, in valid UTF-8.
bool OnlyXmlCharacters(const std::string& text, std::string* bad) {
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > text.size()) {
            *bad = "a byte outside UTF-8 at " + std::to_string(i);
            return false;
        }
        uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                       (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
        if (!allowed) {
            *bad = "U+" + std::to_string(cp) + " at " + std::to_string(i);
            return false;
        }
        i += n;
    }
    return true;
}

// The SVG of the map of `tree`, or "" when it could not be written.
std::string SvgOf(ProjectTree* tree, Measure measure, int width, int height) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    if (out == nullptr) return std::string();
    MapView view;
    view.measure = measure;
    view.width = width;
    view.height = height;
    const bool written = WriteMapSvg(tree, view, out);
    fclose(out);
    std::string svg = written ? std::string(buffer, size) : std::string();
    free(buffer);
    return svg;
}

// The picture is well-formed whatever the names hold: noncharacters,
// control bytes, bytes that are no UTF-8, markup.
TEST(MapSvg, AnyNameMakesWellFormedXml) {
    ProjectTree tree;
    Fill(&tree, {{"/n/\xEF\xBF\xBE.c", 40}, {"/n/\xEF\xBF\xBF\xEF\xBF\xBE/x.c", 30}, {"/n/\x01\x1f\x7f.c", 20},
                 {"/n/\xff\xfe\xc0\xaf.c", 20}, {"/n/<&\"'>]]>.c", 20}, {"/n/\xed\xa0\x80.c", 10}});
    const std::string svg = SvgOf(&tree, Measure::Loc, 1600, 1000);
    std::string bad;
    EXPECT_TRUE(OnlyXmlCharacters(svg, &bad)) << bad;
    EXPECT_NE(svg.find("<title>/n/\\xef\\xbf\\xbe.c\n"), std::string::npos);
    EXPECT_NE(svg.find("<title>/n/\\xef\\xbf\\xbf\\xef\\xbf\\xbe\n"), std::string::npos);
    EXPECT_NE(svg.find("<title>/n/&lt;&amp;&quot;'&gt;]]&gt;.c\n"), std::string::npos);
}

TEST(MapColour, RampAndGrey) {
    struct Case {
        double ratio;
        MapColour colour;
    } cases[] = {
        {0.0, {68, 1, 84}}, {-1.0, {68, 1, 84}}, {1.0, {253, 231, 37}}, {7.5, {253, 231, 37}}, {0.5, {33, 144, 141}},
    };
    for (const Case& c : cases) {
        MapColour got = RatioColour(c.ratio);
        EXPECT_EQ(got.red, c.colour.red) << c.ratio;
        EXPECT_EQ(got.green, c.colour.green) << c.ratio;
        EXPECT_EQ(got.blue, c.colour.blue) << c.ratio;
    }
    MapColour grey = FileColour(0.7f, 0);
    EXPECT_TRUE(grey.red == grey.green && grey.green == grey.blue) << "no logical lines: grey";
    MapColour quarter = RatioColour(0.25), half = RatioColour(0.5);
    EXPECT_GT(quarter.red + quarter.green + quarter.blue, 0);
    EXPECT_NE(quarter.green, half.green) << "the scale is continuous";
}

// Complexity colours step at the warning limit, twice it and four times
// it, so the high end reads as a warning whatever the largest value is;
// scores go from pale to dark red on a log scale.
TEST(MapColour, ComplexityStepsAtTheLimitAndScoresOnALogScale) {
    auto same = [](MapColour a, MapColour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; };
    struct Case {
        uint32_t complexity, limit;
        int band;  // -1: grey
    } cases[] = {
        {0, 15, -1}, {1, 15, 0},  {15, 15, 0}, {16, 15, 1}, {30, 15, 1},      {31, 15, 2},
        {60, 15, 2}, {61, 15, 3}, {1135, 15, 3}, {11, 10, 1}, {41, 10, 3}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        const MapColour expected = c.band < 0 ? FileColour(0.0f, 0) : ComplexityBandColour(c.band);
        EXPECT_TRUE(same(ComplexityColour(c.complexity, c.limit), expected)) << c.complexity << " of " << c.limit;
    }
    EXPECT_EQ(ComplexityBandTop(2, 15), 60u);
    EXPECT_EQ(ComplexityBandTop(3, 15), UINT32_MAX);
    EXPECT_TRUE(same(ScoreColour(0, 100), FileColour(0.0f, 0)));
    EXPECT_TRUE(same(ScoreColour(100, 100), MapColour{189, 0, 38}));
    EXPECT_TRUE(same(ScoreColour(1, 100), MapColour{255, 255, 178}));
    EXPECT_FALSE(same(ScoreColour(10, 100), ScoreColour(90, 100))) << "log scale: 10 lies halfway";
}

// A name on a file is drawn in the darker or the lighter text colour,
// whichever stands out more from the file's colour: on every colour of
// the scale (and the grey) it reads at least as well as large text must.
TEST(MapColour, LabelsContrastWithTheirFill) {
    auto luminance = [](MapColour c) {
        auto channel = [](uint8_t v) {
            double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    auto contrast = [&](MapColour a, MapColour b) {
        double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const MapColour dark{0x2e, 0x34, 0x36}, white{0xff, 0xff, 0xff};
    std::vector<MapColour> fills = {FileColour(0.5f, 0)};
    for (int i = 0; i <= 100; ++i) fills.push_back(RatioColour(i / 100.0));
    for (const MapColour& fill : fills) {
        const MapColour label = LabelColour(fill);
        const double best = std::max(contrast(fill, dark), contrast(fill, white));
        EXPECT_DOUBLE_EQ(contrast(fill, label), best) << int(fill.red) << "," << int(fill.green) << "," << int(fill.blue);
        EXPECT_GE(contrast(fill, label), 3.0);
    }
    EXPECT_EQ(LabelColour(RatioColour(0.0)).red, 0xff) << "white on the dark violet of 0";
    EXPECT_EQ(LabelColour(RatioColour(1.0)).red, 0x2e) << "dark on the yellow of 1";
}

// The picture says what it shows in a title line, names a file where its
// name fits (in the colour that reads on it) and leaves a narrow one bare.
TEST(MapSvg, TitleLineAndFileNames) {
    ProjectTree tree;
    Fill(&tree, {{"/p/src/wide_file.c", 900}, {"/p/src/x.c", 1}});
    const std::string svg = SvgOf(&tree, Measure::Lloc, 800, 400);
    EXPECT_NE(svg.find(">/p/src    Area: LLOC, colour: comment ratio</text>"), std::string::npos) << svg.substr(0, 600);
    const std::string label = "\" fill=\"#ffffff\">wide_file.c</text>";
    EXPECT_NE(svg.find(label), std::string::npos) << "a file's name, white on the violet of ratio 0";
    EXPECT_EQ(svg.find(">x.c</text>"), std::string::npos) << "a sliver has no room for its name";
    // The map lies between the title line and the legend.
    EXPECT_NE(svg.find("<rect x=\"0.00\" y=\"20.00\" width=\"800.00\" height=\"346.00\""), std::string::npos);
}

}  // namespace
