#include "treemap/map_layout.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "model/tree_sort.h"

namespace {

// A child to place: its node and its share of the folder's area.
struct Share {
    TreePlace place;
    double area;  // square pixels
};

// The worst aspect ratio of a row of shares laid along a side of `side`
// pixels, given their total and extremes (the squarified rule).
double Worst(double total, double smallest, double largest, double side) {
    double s2 = side * side, t2 = total * total;
    return std::max(s2 * largest / t2, t2 / (s2 * smallest));
}

class Layout {
public:
    Layout(Measure measure, const std::function<void(const MapEntry&)>& emit) : m_measure(measure), m_emit(emit) {}

    // Places `top` filling `area`, unless there is nothing to draw.
    void PlaceTop(TreePlace top, MapRect area) {
        if (StatsMeasure(top.node->stats, m_measure) > 0 && area.width * area.height >= kSmallestArea) Place(top, area, 0);
    }

    // Places `node` in `rect` and everything below it.
    void Place(TreePlace place, MapRect rect, uint16_t depth) {
        bool folder = place.node->type == NODE_DIR;
        bool band = folder && rect.height >= 2 * kBandHeight && rect.width >= 2 * kBandHeight;
        if (!folder) {
            m_emit(MapEntry{place, rect, depth, band});
            return;
        }
        MapRect inner = rect;
        if (band) {
            inner.y += kBandHeight;
            inner.height -= kBandHeight;
        }
        uint64_t tooSmall = 0;
        const std::vector<Share> shares = Shares(place, inner, &tooSmall);
        m_emit(MapEntry{place, rect, depth, band, tooSmall});
        Squarify(shares, inner, static_cast<uint16_t>(depth + 1), place, tooSmall);
    }

    // The children of `folder` squarified into `rect`.
    void PlaceChildren(TreePlace folder, MapRect rect, uint16_t depth) {
        uint64_t tooSmall = 0;
        const std::vector<Share> shares = Shares(folder, rect, &tooSmall);
        Squarify(shares, rect, depth, folder, tooSmall);
    }

    // The shares of the children of `folder` large enough to draw in
    // `rect`, largest first; `tooSmall` counts the files below the rest.
    std::vector<Share> Shares(TreePlace folder, MapRect rect, uint64_t* tooSmall) {
        std::vector<Share> shares;
        double total = 0;
        std::vector<TreePlace> kids;
        PlaceForEachChild(folder, [&](TreePlace child) {
            uint64_t m = StatsMeasure(child.node->stats, m_measure);
            if (m == 0) return;
            kids.push_back(child);
            total += static_cast<double>(m);
        });
        double area = rect.width * rect.height;
        if (kids.empty()) return shares;
        if (area <= 0) {
            for (TreePlace child : kids) *tooSmall += FilesBelow(child);
            return shares;
        }
        // Largest first; equal measures by name, so the layout never
        // depends on the order of insertion.
        std::sort(kids.begin(), kids.end(), [this](TreePlace a, TreePlace b) {
            uint64_t ma = StatsMeasure(a.node->stats, m_measure), mb = StatsMeasure(b.node->stats, m_measure);
            if (ma != mb) return ma > mb;
            return PlaceSegment(a) < PlaceSegment(b);
        });
        for (TreePlace child : kids) {
            double share = area * static_cast<double>(StatsMeasure(child.node->stats, m_measure)) / total;
            if (share < kSmallestArea) break;  // sorted: every later one is smaller still
            shares.push_back(Share{child, share});
        }
        for (size_t i = shares.size(); i < kids.size(); ++i) *tooSmall += FilesBelow(kids[i]);
        return shares;
    }

    // The files of `place` and below it that have a share of the measure.
    uint64_t FilesBelow(TreePlace place) const {
        uint64_t files = 0;
        std::vector<TreePlace> open = {place};
        while (!open.empty()) {
            const TreePlace at = open.back();
            open.pop_back();
            if (at.node->type != NODE_DIR) {
                ++files;
                continue;
            }
            PlaceForEachChild(at, [&](TreePlace child) {
                if (StatsMeasure(child.node->stats, m_measure) > 0) open.push_back(child);
            });
        }
        return files;
    }

    // Lays the shares out row by row along the shorter side of `rect`; the
    // room left for the children too small to draw is the folder's rest
    // entry, so the drawn ones keep their proportions and nothing is empty.
    void Squarify(const std::vector<Share>& shares, MapRect rect, uint16_t depth, TreePlace folder,
                  uint64_t tooSmall) {
        size_t next = 0;
        while (next < shares.size()) {
            double side = std::min(rect.width, rect.height);
            if (side <= 0) break;
            size_t end = next + 1;
            double total = shares[next].area, largest = shares[next].area, smallest = shares[next].area;
            while (end < shares.size()) {
                double a = shares[end].area;
                if (Worst(total + a, a, largest, side) > Worst(total, smallest, largest, side)) break;
                total += a;
                smallest = a;
                ++end;
            }
            // The row takes a strip of the rectangle as thick as its area
            // needs, along the shorter side.
            double thickness = total / side;
            bool vertical = rect.width >= rect.height;  // the strip is a column at the left
            double along = 0;
            for (size_t i = next; i < end; ++i) {
                double length = shares[i].area / thickness;
                MapRect r = vertical ? MapRect{rect.x, rect.y + along, thickness, length}
                                     : MapRect{rect.x + along, rect.y, length, thickness};
                along += length;
                Place(shares[i].place, r, depth);
            }
            if (vertical) {
                rect.x += thickness;
                rect.width = std::max(0.0, rect.width - thickness);
            } else {
                rect.y += thickness;
                rect.height = std::max(0.0, rect.height - thickness);
            }
            next = end;
        }
        if (tooSmall > 0 && rect.width > 0 && rect.height > 0) {
            m_emit(MapEntry{folder, rect, depth, false, tooSmall, true});
        }
    }

private:
    Measure m_measure;
    const std::function<void(const MapEntry&)>& m_emit;  // told each entry as it is placed
};

}  // namespace

void LayoutMapInto(ProjectTree* tree, TreePlace top, MapRect area, Measure measure,
                   const std::function<void(const MapEntry&)>& emit) {
    TreeUpdateTotals(tree);
    Layout layout(measure, emit);
    if (top.node != nullptr) {
        layout.PlaceTop(top, area);
        return;
    }
    const TreePlace base = TreeBase(tree);
    if (base.node != nullptr) {
        layout.PlaceTop(base, area);
    } else {
        layout.PlaceChildren(TreePlace{&tree->root, 0}, area, 0);
    }
}

std::vector<MapEntry> LayoutProjectMap(ProjectTree* tree, MapRect area, Measure measure) {
    std::vector<MapEntry> out;
    LayoutMapInto(tree, TreePlace{nullptr, 0}, area, measure, [&out](const MapEntry& e) { out.push_back(e); });
    return out;
}

std::vector<MapEntry> LayoutFolderMap(ProjectTree* tree, TreePlace folder, MapRect area, Measure measure) {
    std::vector<MapEntry> out;
    LayoutMapInto(tree, folder, area, measure, [&out](const MapEntry& e) { out.push_back(e); });
    return out;
}

const MapEntry* MapEntryAt(const std::vector<MapEntry>& entries, double x, double y) {
    // Every folder comes before what is in it and siblings do not overlap,
    // so the last entry that holds the point is the deepest one.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        const MapRect& r = e->rect;
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return &*e;
    }
    return nullptr;
}
