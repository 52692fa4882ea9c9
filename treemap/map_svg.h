// The project map as a standalone SVG picture: a title line saying what it
// shows, one rect per drawn entry, with a title (shown on hover) whose
// first line is the entry's path and whose next lines give its counts, the
// names of folders and files where they fit, and the legend of the colour
// scale.
#ifndef QUORVEL_TREEMAP_MAP_SVG_H
#define QUORVEL_TREEMAP_MAP_SVG_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "functions/function_totals.h"
#include "model/measure.h"
#include "model/project_tree.h"
#include "model/tree_place.h"

// Height of the legend strip at the bottom of the picture.
const int kLegendHeight = 34;

using MapComplexity = FunctionTotalsByPath;

// Scores to colour files by (a hotspot's Commits x LLOC).
// Invariant: top is the highest value of byPath.
struct MapScores {
    std::unordered_map<std::string, uint64_t> byPath;  // a file's score, a folder's the highest below it
    uint64_t top = 0;                                  // the highest
};

// Adds `score` for the file at `path` (absolute) to `scores`, and to every
// folder above it.
void AddMapScore(MapScores* scores, const std::string& path, uint64_t score);

// What a picture of the map shows.
struct MapView {
    Measure measure = Measure::Loc;             // what the areas measure
    int width = 1600, height = 1000;            // the picture's size in pixels (the map lies between
                                                // the title line and the legend)
    TreePlace top = {nullptr, 0};               // a folder of the tree to zoom into, or the whole project
    const MapComplexity* complexity = nullptr;  // colours by each file's highest complexity (function
                                                // totals by path), or null for comment ratios
    bool cognitive = false;                     // that complexity is cognitive (CogC Max), not CCN Max
    uint32_t limit = 15;                        // the warning limit its colours step at (x1, x2, x4)
    const MapScores* scores = nullptr;          // colours by each file's hotspot score (before complexity),
                                                // or null
};

// The highest complexity of the functions at or below `path` (CogC Max
// with `cognitive`, else CCN Max), 0 for none.
uint32_t MapComplexityAt(const MapComplexity& complexity, const char* path, bool cognitive);

// What the colours show by complexity: "Complexity (CCN Max)" or
// "Cognitive complexity (CogC Max)"; and the measure alone, "CCN Max" or
// "CogC Max".
const char* MapComplexityLegend(bool cognitive);
const char* MapComplexityName(bool cognitive);

// Lays out `tree` as `view` says and writes the picture to `out`. False
// when writing failed.
bool WriteMapSvg(ProjectTree* tree, const MapView& view, FILE* out);

// The whole project's map as an <svg> element of an HTML page (no XML
// prolog, no namespace), appended to `page`. The rects carry no title: each
// has its entry's index in the flat list (data-i), and a folder's files too
// small to draw their count (data-r), for the page's script to show. Colours
// are comment ratios; with `complexity`, each rect and file name also holds
// its complexity colour (data-c) and its highest complexity (data-m), and
// the title and legend of both colourings are there, classed "by-ratio" and
// "by-ccn".
// The view's top is not used: a page shows the whole project.
void AppendMapSvgForPage(ProjectTree* tree, const MapView& view, std::string* page);

#endif
