/*
 * Turns the map's numbers into fill and label colours. Ratios and scores become a position between
 * fixed points, blended channel by channel, while complexities step through bands whose tops
 * double from the limit. Zero counts share the one grey in FileColour.
 */
#include "treemap/map_colour.h"

#include <algorithm>

#include <cmath>

namespace {

// Points of the viridis ramp at 0, 1/8, ..., 1; between them the colour
// is interpolated.
const MapColour kRamp[] = {
    {68, 1, 84},    {71, 44, 122},  {59, 81, 139},  {44, 113, 142}, {33, 144, 141},
    {39, 173, 129}, {92, 200, 99},  {170, 220, 50}, {253, 231, 37},
};
// One less than the number of points in kRamp, as it is also the last index; change both together.
const int kSteps = 8;

// The difference is taken as int, so a falling channel works: 71 to 59 at 0.5 gives 65.
uint8_t Mix(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

}  // namespace

MapColour RatioColour(double ratio) {
    if (!(ratio > 0)) ratio = 0;  // NaN too
    if (ratio > 1) ratio = 1;
    double at = ratio * kSteps;
    // A ratio of 0.3 gives 2.4, so the colour lies 0.4 of the way from point 2 to point 3.
    int low = static_cast<int>(at);
    // A ratio of 1 lands on the last point, which has no next one to blend with.
    if (low >= kSteps) return kRamp[kSteps];
    double t = at - low;
    const MapColour& a = kRamp[low];
    const MapColour& b = kRamp[low + 1];
    return MapColour{Mix(a.red, b.red, t), Mix(a.green, b.green, t), Mix(a.blue, b.blue, t)};
}

MapColour FileColour(float ratio, uint64_t lloc) {
    if (lloc == 0) return MapColour{158, 158, 158};
    return RatioColour(ratio);
}

MapColour ComplexityBandColour(int band) {
    static const MapColour kBands[kComplexityBands] = {{102, 189, 99}, {254, 224, 139}, {244, 109, 67}, {165, 0, 38}};
    return kBands[std::min(std::max(band, 0), kComplexityBands - 1)];
}

uint32_t ComplexityBandTop(int band, uint32_t limit) {
    // Shifting in 64 bits keeps a large limit from wrapping: 3000000000 doubled exceeds UINT32_MAX
    // and is capped below.
    const uint64_t top = uint64_t{limit == 0 ? 1u : limit} << band;  // the limit, 2x, 4x
    return band >= kComplexityBands - 1 || top > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(top);
}

MapColour ComplexityColour(uint32_t complexity, uint32_t limit) {
    if (complexity == 0) return FileColour(0.0f, 0);
    // With a limit of 15, a complexity of 31 passes the tops 15 and 30 and stops in band 2.
    int band = 0;
    while (band < kComplexityBands - 1 && complexity > ComplexityBandTop(band, limit)) ++band;
    return ComplexityBandColour(band);
}

MapColour ScoreColour(uint64_t score, uint64_t top) {
    if (score == 0) return FileColour(0.0f, 0);
    // Yellow, orange, red and dark red, as warnings are read.
    static const MapColour kWarm[] = {{255, 255, 178}, {254, 204, 92}, {253, 141, 60}, {240, 59, 32}, {189, 0, 38}};
    const int steps = static_cast<int>(sizeof kWarm / sizeof kWarm[0]) - 1;
    // The log of 1 is 0, so a top of 1 must not reach the division. A score of 10 with a top of
    // 100 gives 0.5.
    double ratio = top <= 1 ? 1.0 : std::log(static_cast<double>(score)) / std::log(static_cast<double>(top));
    ratio = std::min(1.0, std::max(0.0, ratio));
    const double at = ratio * steps;
    // At the full score low stays 3 and t becomes 1, which yields the last colour without reading
    // past it.
    const int low = std::min(steps - 1, static_cast<int>(at));
    const double t = at - low;
    const MapColour& a = kWarm[low];
    const MapColour& b = kWarm[low + 1];
    return MapColour{Mix(a.red, b.red, t), Mix(a.green, b.green, t), Mix(a.blue, b.blue, t)};
}

MapColour FolderColour() { return MapColour{238, 238, 236}; }

// Black and white text are compared by the contrast each has with the
// fill (relative luminance, as WCAG 2 measures it); the greater wins.
MapColour LabelColour(MapColour fill) {
    auto channel = [](uint8_t value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * channel(fill.red) + 0.7152 * channel(fill.green) + 0.0722 * channel(fill.blue);
    const MapColour dark{0x2e, 0x34, 0x36};
    const double darkLuminance = 0.2126 * channel(dark.red) + 0.7152 * channel(dark.green) + 0.0722 * channel(dark.blue);
    // This is the contrast of white text, whose luminance is 1; onLight is that of the dark text.
    // On a black fill onLight drops below 1, so white wins.
    const double onDark = (1.0 + 0.05) / (luminance + 0.05);
    const double onLight = (luminance + 0.05) / (darkLuminance + 0.05);
    return onLight >= onDark ? dark : MapColour{0xff, 0xff, 0xff};
}
