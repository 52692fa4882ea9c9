// The colours of the project map: a file's comment ratio on a continuous
// scale that people with colour-vision deficiency read well (the viridis
// ramp, from dark violet at 0 to yellow at 1 and above), files without
// logical lines in a neutral grey.
#ifndef QUORVEL_TREEMAP_MAP_COLOUR_H
#define QUORVEL_TREEMAP_MAP_COLOUR_H

#include <cstdint>

struct MapColour {
    uint8_t red, green, blue;
};

// The colour of a ratio from 0 to 1 (above 1 as 1, below 0 as 0).
MapColour RatioColour(double ratio);

// The colour of a file: RatioColour of its ratio, or grey without LLOC.
MapColour FileColour(float ratio, uint64_t lloc);

// The bands of complexity colours: up to the warning limit, to twice it,
// to four times it, and above.
const int kComplexityBands = 4;

// The colour of a file's highest complexity against the warning `limit`,
// in steps that read as a warning (green up to the limit, yellow to twice
// it, orange to four times it, dark red above); grey for a file without
// functions (0).
MapColour ComplexityColour(uint32_t complexity, uint32_t limit);

// The colour of band `band` (0 to kComplexityBands - 1), and the highest
// complexity in it (UINT32_MAX for the last).
MapColour ComplexityBandColour(int band);
uint32_t ComplexityBandTop(int band, uint32_t limit);

// The colour of a score from 1 up to `top` on a log scale that reads as a
// warning (pale yellow, orange, dark red); grey for 0 (no change).
MapColour ScoreColour(uint64_t score, uint64_t top);

// The colour of a folder's background and band.
MapColour FolderColour();

// The colour of a name drawn on `fill`: dark on light fills (the yellows,
// the greys), white on dark ones (the violets and blues).
MapColour LabelColour(MapColour fill);

#endif
