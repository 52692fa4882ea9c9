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

// Lays out `tree` by `measure` in a picture of width x height pixels (the map
// between the title line and the legend) and writes it to `out`: the whole project, or with
// `top` (a folder of the tree) the map zoomed into that folder. Colours
// are comment ratios, or with `complexity` (function totals by path) each
// file's highest complexity. False when writing failed.
using MapComplexity = FunctionTotalsByPath;
bool WriteMapSvg(ProjectTree* tree, Measure measure, int width, int height, FILE* out, TreePlace top = {nullptr, 0},
                 const MapComplexity* complexity = nullptr);

// The whole project's map as an <svg> element of an HTML page (no XML
// prolog, no namespace), appended to `page`. The rects carry no title: each
// has its entry's index in the flat list (data-i), and a folder's files too
// small to draw their count (data-r), for the page's script to show. Colours
// are comment ratios; with `complexity`, each rect and file name also holds
// its complexity colour (data-c) and its highest complexity (data-m), and
// the title and legend of both colourings are there, classed "by-ratio" and
// "by-ccn".
void AppendMapSvgForPage(ProjectTree* tree, Measure measure, int width, int height, const MapComplexity* complexity,
                         std::string* page);

#endif
