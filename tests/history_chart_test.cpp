// The history chart's value axis: from zero, or from a round value below
// the lowest point; every point inside the plot area either way.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "history/history_chart.h"
#include "model/tree_sort.h"

namespace {

std::vector<HistoryRow> RowsOf(const std::vector<uint64_t>& locs) {
    std::vector<HistoryRow> rows;
    for (uint64_t loc : locs) rows.push_back(HistoryRow{"r", "c", "2022-01-01T00:00:00Z", 0, "/p", 1, 0, loc, 0, 0, 0});
    return rows;
}

TEST(HistoryChart, TheValueAxisStartsBelowTheLowestPointOrAtZero) {
    struct Case {
        std::vector<uint64_t> locs;
        bool fromZero;
        const char* firstTick;  // the value axis's lowest label
    } cases[] = {
        {{1000, 1010, 1030}, true, "0"},
        {{1000, 1010, 1030}, false, "990"},
        {{1004, 1010, 1030}, false, "1000"},
        {{500, 500}, false, "490"},
        {{0, 40}, false, "0"},
        {{7}, false, "6"},
    };
    for (const Case& c : cases) {
        ChartStyle style;
        style.fromZero = c.fromZero;
        const ChartLayout layout = LayoutHistoryChart(RowsOf(c.locs), 1, Measure::Loc, 800, 400, style);
        ASSERT_FALSE(layout.valueTicks.empty());
        EXPECT_EQ(layout.valueTicks.front().text, c.firstTick) << c.locs.front() << " " << c.fromZero;
        for (const ChartPoint& p : layout.lines[0].points) {
            EXPECT_GE(p.y, layout.top - 1e-9) << c.locs.front();
            EXPECT_LE(p.y, layout.bottom + 1e-9) << c.locs.front();
        }
    }
}

// Larger text takes more room: the plot area shrinks to leave it.
TEST(HistoryChart, LargerTextLeavesMoreRoom) {
    ChartStyle large;
    large.textScale = 1.5;
    const ChartLayout normal = LayoutHistoryChart(RowsOf({10, 20}), 1, Measure::Loc, 800, 400);
    const ChartLayout scaled = LayoutHistoryChart(RowsOf({10, 20}), 1, Measure::Loc, 800, 400, large);
    EXPECT_EQ(normal.textScale, 1.0);
    EXPECT_GT(scaled.top, normal.top);
    EXPECT_LT(scaled.bottom, normal.bottom);
    EXPECT_GT(scaled.left, normal.left);
}

}  // namespace
