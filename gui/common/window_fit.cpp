#include "gui/common/window_fit.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/settings.h>

namespace {

// Room kept for the window manager's frame (title bar and borders) around
// a window whose frame is not known yet: the program asks for the size
// inside it.
const wxSize kFrameAllowance(16, 48);

// The work area of the display that holds `window`; while it is not shown
// yet, of the display that holds its parent, else of the first display.
wxRect WorkAreaFor(const wxWindow* window) {
    const wxWindow* holder = window;
    if (holder != nullptr && !holder->IsShown() && holder->GetParent() != nullptr) holder = holder->GetParent();
    int index = holder != nullptr ? wxDisplay::GetFromWindow(holder) : wxNOT_FOUND;
    wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    return display.GetClientArea();
}

// `wanted` (an outer size) shrunk to fit `area`, and no smaller than
// `smallest` where `area` has room for it.
wxSize SizeWithin(const wxRect& area, const wxSize& wanted, const wxSize& smallest) {
    wxSize size(std::max(wanted.x, smallest.x), std::max(wanted.y, smallest.y));
    return wxSize(std::min(size.x, area.width), std::min(size.y, area.height));
}

// A rectangle of `size` inside `area`, centred on `centre` and moved the
// least needed to lie wholly inside.
wxRect PlaceWithin(const wxRect& area, const wxSize& size, const wxPoint& centre) {
    int x = centre.x - size.x / 2, y = centre.y - size.y / 2;
    x = std::max(area.x, std::min(x, area.GetRight() + 1 - size.x));
    y = std::max(area.y, std::min(y, area.GetBottom() + 1 - size.y));
    return wxRect(wxPoint(x, y), size);
}

}  // namespace

void FitToWorkArea(wxTopLevelWindow* window, const wxSize& wanted) {
    const wxRect screen = WorkAreaFor(window);
    const wxRect area(screen.x + kFrameAllowance.x / 2, screen.y + kFrameAllowance.y / 2,
                      std::max(1, screen.width - kFrameAllowance.x), std::max(1, screen.height - kFrameAllowance.y));
    wxSize smallest = window->GetMinSize();
    if (smallest.x > area.width || smallest.y > area.height) {
        smallest = SizeWithin(area, smallest, wxDefaultSize);
        window->SetMinSize(smallest);
    }
    const wxSize size = SizeWithin(area, wanted, smallest);
    const wxWindow* parent = window->GetParent();
    wxPoint centre(area.x + area.width / 2, area.y + area.height / 2);
    if (parent != nullptr && parent->IsShown()) {
        // Cascaded from the owner's corner by a title bar for each of its
        // windows already open, so the owner's title and list stay in sight
        // and no window hides another wholly.
        const wxRect owner = parent->GetScreenRect();
        int step = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, parent);
        if (step <= 0) step = kFrameAllowance.y - 20;
        int open = 1;
        for (const wxWindow* child : parent->GetChildren()) {
            open += child != window && child->IsTopLevel() && child->IsShown() ? 1 : 0;
        }
        centre = wxPoint(owner.x + step * open + size.x / 2, owner.y + step * open + size.y / 2);
    }
    window->SetSize(PlaceWithin(area, size, centre));
}

wxSize WorkAreaSize(const wxWindow* window) { return WorkAreaFor(window).GetSize(); }
