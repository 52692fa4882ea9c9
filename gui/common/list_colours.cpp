/*
 * Takes the system's list colours, falls back to black on white when either is unset or the two
 * are too close to read, and then picks the added and removed shades by how light the chosen
 * background is.
 */
#include "gui/common/list_colours.h"

#include <algorithm>
#include <cmath>

#include <wx/settings.h>

namespace {

// Undoes the sRGB curve of one channel, giving linear light from 0 to 1; luminance may only be
// summed from linear values.
double Channel(unsigned char value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const wxColour& c) {
    return 0.2126 * Channel(c.Red()) + 0.7152 * Channel(c.Green()) + 0.0722 * Channel(c.Blue());
}

}  // namespace

double ContrastRatio(const wxColour& a, const wxColour& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour is the numerator, so the arguments may come in either order: black and
    // white give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ListColours ListColoursFor(const wxWindow*) {
    ListColours colours;
    colours.text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
    colours.background = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    if (!colours.text.IsOk() || !colours.background.IsOk() || ContrastRatio(colours.text, colours.background) < 4.5) {
        colours.text = *wxBLACK;
        colours.background = *wxWHITE;
    }
    // A dark green and red on a light background, light ones on a dark one.
    const bool dark = Luminance(colours.background) < 0.18;
    colours.added = dark ? wxColour(0x8f, 0xf0, 0xa4) : wxColour(0x1a, 0x7f, 0x37);
    colours.removed = dark ? wxColour(0xff, 0xa3, 0x9e) : wxColour(0xc0, 0x1c, 0x28);
    return colours;
}
