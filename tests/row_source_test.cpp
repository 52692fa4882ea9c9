// The rows the desktop program's lists show: each source's cells are the
// values its report prints under the same column, blank where a side has
// no value; sorts keep the reports' tie rules; narrowing by words and by
// the source's own rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compare/compare_report.h"
#include "compare/compare_rows.h"
#include "compare/function_compare.h"
#include "compare/function_compare_rows.h"
#include "functions/function_count.h"
#include "model/tree_sort.h"
#include "report/function_rows.h"
#include "report/project_report.h"
#include "report/project_rows.h"
#include "tests/support/csv_table.h"

namespace {

// Every line counts as logical and half of them, rounded down, as comment: a loc of 5 gives 2
// comment lines and a ratio of 2/5 = 0.40. ASSERT_EQ returns only from this helper, so the calling
// test goes on after a failed insert.
void Insert(ProjectTree* tree, const std::string& path, uint64_t size, uint64_t loc) {
    FileStats record{size, loc, loc, loc / 2, strdup(path.c_str()), StatsRatio(loc / 2, loc)};
    ASSERT_EQ(TreeInsert(tree, &record), TREE_OK);
}

// What `write` prints as CSV.
template <typename Write>
CsvTable CsvOf(Write write) {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    EXPECT_TRUE(write(out));
    // The stream must be closed before `text` and `size` are read, as they are only sure to be
    // current after a flush or close. The buffer is then this function's to free.
    fclose(out);
    CsvTable table = ReadCsv(std::string(text, size));
    free(text);
    return table;
}

// Every row of `source`, cell by cell under the report's CSV columns, is
// the CSV's row of the same place; an index column counts from 1. Cells
// the source leaves blank are checked by the caller.
void ExpectCellsAreTheReports(const RowSource& source, const CsvTable& csv, bool blanksAllowed) {
    const ReportLayout& layout = source.Layout();
    // The loops below index the CSV's rows by the source's row numbers, so a differing count has
    // to stop here.
    ASSERT_EQ(csv.rows.size(), source.RowCount());
    std::string text;
    for (size_t row = 0; row < source.RowCount(); ++row) {
        for (size_t k = 0; k < layout.csvOrder.size(); ++k) {
            // The CSV may order its columns otherwise than the layout: its k-th cell belongs to
            // layout column csvOrder[k].
            const size_t column = layout.csvOrder[k];
            if (layout.columns[column].cell == CELL_INDEX) {
                EXPECT_EQ(csv.rows[row][k], std::to_string(row + 1));
                continue;
            }
            source.Cell(row, column, &text);
            if (blanksAllowed && text.empty()) continue;
            EXPECT_EQ(text, csv.rows[row][k]) << "row " << row << ", " << layout.columns[column].csvTitle;
        }
    }
}

// Six rows by name: /, /p, /p/a.c, /p/b.c, /p/q and /p/q/c.c. The folders' LOC are sums, 70 for /
// and /p and 30 for /p/q, which gives the tests their ties. Sorting by name fixes the order that
// those ties start from.
struct Project {
    ProjectTree tree;
    Project() {
        Insert(&tree, "/p/a.c", 100, 10);
        Insert(&tree, "/p/b.c", 300, 30);
        Insert(&tree, "/p/q/c.c", 200, 30);
        TreeSort(&tree, ORDER_ASCENDING, KEY_NAME);
    }
    ~Project() { TreeClear(&tree); }
};

// Reads the rows in the source's present order, so a call after Sort shows what the sort did.
std::vector<std::string> Names(const RowSource& source, size_t column) {
    std::vector<std::string> names;
    std::string text;
    for (size_t row = 0; row < source.RowCount(); ++row) {
        source.Cell(row, column, &text);
        names.push_back(text);
    }
    return names;
}

TEST(ProjectRows, CellsAreTheReportsAndSortsAreTheTrees) {
    Project p;
    ProjectRowSource source(&p.tree);
    ExpectCellsAreTheReports(source, CsvOf([&](FILE* out) { return WriteReport(&p.tree, FORMAT_CSV, out); }), false);
    EXPECT_FALSE(source.FirstDescending(PROJECT_COLUMN_NAME));
    EXPECT_TRUE(source.FirstDescending(PROJECT_COLUMN_LOC));
    EXPECT_FALSE(source.Sorts(PROJECT_COLUMN_INDEX));
    // Equal LOC (the root and /p; b.c, q and q/c.c): descending puts them in the reverse of
    // their order before, as the tree's sort does.
    source.Sort(PROJECT_COLUMN_LOC, true);
    // The LOC behind these names are 70, 70, 30, 30, 30 and 10.
    EXPECT_EQ(Names(source, PROJECT_COLUMN_NAME),
              (std::vector<std::string>{"/p", "/", "/p/q/c.c", "/p/q", "/p/b.c", "/p/a.c"}));
    EXPECT_EQ(source.ListColumns().size(), 7u);
    // 100 + 300 + 200, the size of / and /p. The files' sizes have three digits too, so this also
    // fixes which of several equally wide cells is given.
    EXPECT_EQ(source.WidestCell(PROJECT_COLUMN_SIZE), "600");
}

TEST(ProjectRows, FunctionTotalsAreColumnsWhileShown) {
    Project p;
    ProjectRowSource source(&p.tree);
    FunctionTotals hard;
    hard.functions = 2;
    hard.ccnSum = 25;
    hard.ccnMax = 20;
    // Only /p/b.c gets totals: its mean is 25 / 2 = 12.50, and its maximum of 20 sorts it above
    // all paths without totals, the folders that contain it included.
    source.ShowTotals({{"/p/b.c", hard}});
    EXPECT_EQ(source.ListColumns().back(), PROJECT_COLUMN_COGC_MAX);
    source.Sort(PROJECT_COLUMN_CCN_MAX, true);
    std::string text;
    source.Cell(0, PROJECT_COLUMN_NAME, &text);
    EXPECT_EQ(text, "/p/b.c");
    source.Cell(0, PROJECT_COLUMN_CCN_MEAN, &text);
    EXPECT_EQ(text, "12.50");
    source.Cell(1, PROJECT_COLUMN_FUNCTIONS, &text);
    EXPECT_EQ(text, "0") << "a path without totals has none";
    source.HideTotals();
    EXPECT_EQ(source.ListColumns().size(), 7u);
}

TEST(ProjectRows, WordsAreLookedForBelowTheBase) {
    Project p;
    ProjectRowSource source(&p.tree);
    // The stale 7 shows that ShownRows empties the list even when it returns false, its answer for
    // "no narrowing, show every row".
    std::vector<uint32_t> rows = {7};
    EXPECT_FALSE(source.ShownRows(RowFilter(), &rows)) << "every row";
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(source.ShownRows(MakeRowFilter("q", false), &rows));
    EXPECT_EQ(Names(source, PROJECT_COLUMN_NAME)[rows.at(0)], "/p/q");
    // /p/q itself and /p/q/c.c below it.
    EXPECT_EQ(rows.size(), 2u);
    // True with an empty list means that nothing matches, unlike the false above, which means that
    // everything is shown.
    EXPECT_TRUE(source.ShownRows(MakeRowFilter("p", false), &rows));
    EXPECT_TRUE(rows.empty()) << "the base /p matches no word";
}

// The old side has a.c, b.c and q/c.c, the new one b.c, d.c and q/c.c: one file added, one
// removed, the others the same.
TEST(CompareRows, CellsAreTheReportsWithASideMissingBlank) {
    Project before, after;
    Insert(&after.tree, "/p/d.c", 50, 5);
    TreeSort(&after.tree, ORDER_ASCENDING, KEY_NAME);
    const std::vector<std::string> names = Names(ProjectRowSource(&after.tree), PROJECT_COLUMN_NAME);
    // A row's number in the freshly sorted list serves as the entry's index in the tree, so the
    // names must be read after the sort and before anything moves.
    TreeRemoveAt(&after.tree, static_cast<uint32_t>(std::find(names.begin(), names.end(), "/p/a.c") - names.begin()));
    TreeCompact(&after.tree);
    TreeSort(&after.tree, ORDER_ASCENDING, KEY_NAME);
    Comparison comparison = CompareProjects(&before.tree, &after.tree);
    CompareRowSource source(comparison.rows, comparison.names);
    ExpectCellsAreTheReports(source, CsvOf([&](FILE* out) {
                                 return WriteCompareReport(comparison.rows, comparison.names, FORMAT_CSV, out);
                             }),
                             true);
    std::string text;
    // SIZE_MAX stands for "not found"; the asserts below stop the test before it could be used as
    // a row.
    size_t added = SIZE_MAX, removed = SIZE_MAX;
    for (size_t row = 0; row < source.RowCount(); ++row) {
        if (source.RowMark(row) == ROW_ADDED) added = row;
        if (source.RowMark(row) == ROW_REMOVED) removed = row;
    }
    ASSERT_NE(added, SIZE_MAX);
    ASSERT_NE(removed, SIZE_MAX);
    source.Cell(added, 13, &text);  // Old ratio
    EXPECT_EQ(text, "");
    source.Cell(added, 12, &text);  // Ratio
    EXPECT_EQ(text, "0.40");
    // These columns hold the new side's values, which a removed row does not have.
    for (size_t column : {4, 6, 8, 10, 12}) {
        source.Cell(removed, column, &text);
        EXPECT_EQ(text, "") << column;
    }
    // A delta is printed even with one side missing, which then counts as zero: 0 - 10 = -10.
    source.Cell(removed, 7, &text);  // ±LOC
    EXPECT_EQ(text, "-10");

    // Changed only keeps what is not the same, whatever the words.
    std::vector<uint32_t> rows;
    EXPECT_FALSE(source.ShownRows(RowFilter(), &rows));
    source.SetChangedOnly(true);
    // The source's own rule is enough to narrow the list, so the answer is now true though no
    // words are given.
    EXPECT_TRUE(source.ShownRows(RowFilter(), &rows));
    for (uint32_t row : rows) EXPECT_NE(source.EntryAt(row).row->status, COMPARE_SAME);
    // b.c, q and q/c.c are the same on both sides, so some rows must drop out.
    EXPECT_LT(rows.size(), source.RowCount());
}

// Runs the real counter over a source text and keeps just its function list; the line counts go to
// a local record that is dropped.
std::shared_ptr<const FileFunctions> Scan(const std::string& text) {
    auto functions = std::make_shared<FileFunctions>();
    FileStats stats{};
    CountBytesFunctions(&stats, reinterpret_cast<const uint8_t*>(text.data()), text.size(), functions.get());
    return functions;
}

TEST(FunctionRows, CellsAreTheReportsAndSortsKeepFileOrderForTies) {
    std::vector<ListedFile> files = {
        {"/w/src/a.c", Scan("int one(void) { return 1; }\nint two(int x) { if (x) return 2; return 0; }\n")},
        {"/w/src/b.c", Scan("int three(int x) { while (x) x--; return x; }\n")},
        {"/w/src/none.txt", nullptr},
    };
    // The base is given as a length, 6 here; the File cells show the path after it and its slash,
    // just as substr(7) cuts it for the report below.
    FunctionRowSource source(files, strlen("/w/src"));
    ExpectCellsAreTheReports(
        source, CsvOf([&](FILE* out) {
            return WriteFunctionRows(
                source.Rows(), [&](const FunctionFileRef& file) { return files[file.entry].path.substr(7); },
                FORMAT_CSV, out, false);
        }),
        false);
    EXPECT_EQ(Names(source, 3), (std::vector<std::string>{"one", "two", "three"}));
    source.Sort(6, true);  // CCN: two and three are 2, in file order
    EXPECT_EQ(Names(source, 3), (std::vector<std::string>{"two", "three", "one"}));
    source.Sort(0, true);  // File: the order by file and line, reversed
    EXPECT_EQ(Names(source, 3), (std::vector<std::string>{"three", "two", "one"}));
    // none.txt has no functions and so no row, yet its name counts for the column's width.
    EXPECT_EQ(source.WidestCell(0), "none.txt");
    // The limit itself is not over: one, with a CCN of 1, is left out, while two and three have 2.
    EXPECT_EQ(source.CountOver(1), 2u);

    std::vector<uint32_t> rows;
    source.SetOverLimit(1);
    EXPECT_TRUE(source.ShownRows(MakeRowFilter("b.c", false), &rows));
    // Shown rows are positions in the current order, which the last sort left as three, two, one.
    EXPECT_EQ(rows, (std::vector<uint32_t>{0})) << "three: over 1 and in b.c";
    source.SetOverLimit(0);
    // Words are looked for in function names as well as in file names: "tw" is found only in two,
    // at position 1.
    EXPECT_TRUE(source.ShownRows(MakeRowFilter("tw", false), &rows));
    EXPECT_EQ(rows, (std::vector<uint32_t>{1}));
}

TEST(FunctionCompareRows, CellsAreTheReportsAndDeltasSortByTheirMeasure) {
    // Both trees are alike, so the differences come from the function lists alone: grew changes,
    // gone is removed and born is added.
    Project before, after;
    FunctionFiles oldFunctions = {
        {"/p/a.c", Scan("int kept(int a) { return a; }\nint grew(int a) { return a; }\nint gone(void) { return 0; }\n")}};
    FunctionFiles newFunctions = {
        {"/p/a.c", Scan("int kept(int a) { return a; }\nint grew(int a) { if (a) { if (a) return 1; } return 0; }\n"
                        "int born(int a) { return a && a; }\n")}};
    Comparison files = CompareProjects(&before.tree, &after.tree);
    FunctionCompareRowSource source(CompareFunctions(files, oldFunctions, newFunctions, false), "/p", "/p");
    const std::vector<ReportColumn>& columns = source.Layout().columns;
    // Checks that the enum's numbers match the layout's positions, since the loop below uses one
    // number for both the source's column and the CSV's cell.
    EXPECT_STREQ(columns.at(FUNCTION_COMPARE_STATUS).csvTitle, "Status");
    EXPECT_STREQ(columns.at(FUNCTION_COMPARE_COGC_DELTA).csvTitle, "CogC_Delta");
    const CsvTable csv = CsvOf([&](FILE* out) { return WriteFunctionComparison(source.Comparison(), FORMAT_CSV, out, false); });
    ASSERT_EQ(csv.rows.size(), source.RowCount());
    std::string text;
    for (size_t row = 0; row < source.RowCount(); ++row) {
        for (size_t column = FUNCTION_COMPARE_STATUS; column < columns.size(); ++column) {
            source.Cell(row, column, &text);
            EXPECT_EQ(text, csv.rows[row][column]) << row << " " << columns[column].csvTitle;
        }
    }
    // The widest cells found from the measures are as wide as a scan of every cell finds.
    for (size_t column = 1; column < columns.size(); ++column) {
        if (column == 3) continue;
        // Widths are compared, not texts, as different cells can be equally wide. The qualified
        // call runs the base class's scan instead of the override.
        EXPECT_EQ(source.WidestCell(column).size(), source.RowSource::WidestCell(column).size()) << column;
    }
    source.Sort(FUNCTION_COMPARE_COGC_DELTA, true);
    // grew gains two nested ifs and rises more than born, which brings a single &&; kept does not
    // change.
    EXPECT_EQ(Names(source, 3), (std::vector<std::string>{"grew", "born", "kept", "gone"}));
    EXPECT_TRUE(source.FirstDescending(FUNCTION_COMPARE_COGC_DELTA));
    EXPECT_FALSE(source.FirstDescending(FUNCTION_COMPARE_STATUS));
}

}  // namespace
