// The pieces of text every SVG picture of the program is written with:
// names made safe for XML, colours, coordinates.
#ifndef QUORVEL_TREEMAP_SVG_TEXT_H
#define QUORVEL_TREEMAP_SVG_TEXT_H

#include <string>

#include "treemap/map_colour.h"

// Text for an element or attribute, from a name made printable by
// DisplayName (valid UTF-8, control bytes escaped).
std::string SvgText(const std::string& text);

// "#rrggbb".
std::string SvgColour(MapColour colour);

// A coordinate or size: "%.2f".
std::string SvgNumber(double value);


#endif
