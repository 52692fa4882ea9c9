// The project map: a squarified treemap of the project tree. Every file is
// a rectangle whose area follows a measure (size, LOC, LLOC or CommL),
// nested in its folder's rectangle; folders keep a band for their name
// where it fits. No GUI: the desktop program draws the rectangles, and
// quorvel-cli writes them as SVG.
#ifndef QUORVEL_TREEMAP_MAP_LAYOUT_H
#define QUORVEL_TREEMAP_MAP_LAYOUT_H

#include <cstdint>
#include <functional>
#include <vector>

#include "model/measure.h"
#include "model/project_tree.h"
#include "model/tree_place.h"

// A rectangle in pixels, with fractions; x and y are its top left corner.
struct MapRect {
    double x, y;           // top left corner
    double width, height;  // both >= 0
};

// One drawn entry.
// Invariant: rect lies inside the rect of the entry's folder below that
// folder's band, and does not overlap the rect of any sibling.
// A folder's children too small to draw are not entries of their own: the
// room they leave is one rest entry of the folder, drawn in the folder's
// block, so a large project's map shows no empty boxes.
struct MapEntry {
    TreePlace place;  // the folder or file; valid while the tree does not change
    MapRect rect;     // where it is drawn
    uint16_t depth;   // 0 for the base folder, 1 for its children, ...
    bool band;        // a folder whose name band is drawn (the top kBandHeight pixels)
    uint64_t tooSmall = 0;  // a folder: the files below it too small to draw; a file: 0
    bool rest = false;      // the room of the folder's files too small to draw, not the folder itself
};

// Height of a folder's name band, where the folder is large enough for it.
const double kBandHeight = 14.0;

// Entries and rectangles smaller than this many square pixels get no
// rectangle (their measure still counts in their folder, and their room is
// the folder's rest entry).
const double kSmallestArea = 1.0;

// Lays out every entry at or below the base in `area`, by `measure`: the base
// fills the area; children tile the rest of their folder; among the
// children of a folder areas are proportional to the measure (the
// squarified layout keeps them near square). Entries with measure 0 or
// smaller than kSmallestArea get no rectangle. Same tree, area and measure
// give the same entries in the same order (each folder before what is in
// it). Folder totals are brought up to date first.
std::vector<MapEntry> LayoutProjectMap(ProjectTree* tree, MapRect area, Measure measure);

// The same layout with `folder` (a folder of `tree`) filling the area in
// place of the base: the map zoomed into that folder.
std::vector<MapEntry> LayoutFolderMap(ProjectTree* tree, TreePlace folder, MapRect area, Measure measure);

// Either layout (`top` a folder, or no place for the whole project) with
// each entry handed to `emit` as it is placed, in the same order, rather
// than kept: a writer that needs each entry once holds none of them, which
// for a project of deep folders is most of the map's memory.
void LayoutMapInto(ProjectTree* tree, TreePlace top, MapRect area, Measure measure,
                   const std::function<void(const MapEntry&)>& emit);

// The deepest entry whose rectangle holds the point (x, y), or null. A
// point on a shared edge belongs to the entry to its right or below.
const MapEntry* MapEntryAt(const std::vector<MapEntry>& entries, double x, double y);

#endif
