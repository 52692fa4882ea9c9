// The title line of a saved map, so that a picture on its own says what it
// shows: the folder the map fills and the measures of its area and colour,
// "/src/app    Area: LOC, colour: comment ratio".
#ifndef QUORVEL_TREEMAP_MAP_TITLE_H
#define QUORVEL_TREEMAP_MAP_TITLE_H

#include <cstdint>
#include <string>

#include "model/measure.h"
#include "model/project_tree.h"
#include "model/tree_place.h"

// Height of the title strip at the top of a saved picture.
const int kTitleHeight = 20;

// The title of the map of `tree` by `measure`, zoomed into `top` (no place for
// the whole project), as valid UTF-8.
// With `complexity` the colour is the functions' highest complexity (with
// `cognitive`, the highest cognitive complexity).
std::string MapTitle(ProjectTree* tree, TreePlace top, Measure measure, bool complexity = false,
                     bool cognitive = false);

// The title of a map coloured by hotspot score.
std::string MapScoreTitle(ProjectTree* tree, TreePlace top, Measure measure);

#endif
