/*
 * Turns the metrics of functions into report rows and orders, prints and limits them.
 * ListFunctionRows gathers small rows that point into the caller's FunctionFiles, which must
 * therefore outlive them; WriteFunctionRows then hands them one by one to WriteReportRows, with
 * FunctionValues filling the cells. A column's number is its position in FunctionColumns, and the
 * layout, the tips and FunctionColumnValue depend on that same order, so they change together. The
 * summary takes another path: it looks up totals by path for each entry of the tree. The limit
 * checks use the same keys as the sorting.
 */
#include "functions/function_name.h"
#include "report/function_report.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "functions/function_totals.h"
#include "model/tree_sort.h"
#include "report/report_writer.h"

// The three number lists give the column order of the table, CSV and JSON in turn. Each names all
// 13 columns, so a new column needs its number in every list to appear in every form.
const ReportLayout& FunctionLayout() {
    static const ReportLayout layout = {
        FunctionColumns(),
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
    };
    return layout;
}

namespace {

// The columns stand in the order in which WriteFunctionSummary fills its values, so a change to
// one must be made in the other.
const ReportLayout& SummaryLayout() {
    static const ReportLayout layout = {
        {
            {"Name", "Name", "name", CELL_NAME, false},
            {"Functions", "Functions", "functions", CELL_NUMBER, true},
            {"CCN_Max", "CCN_Max", "ccn_max", CELL_NUMBER, true},
            {"CCN_Mean", "CCN_Mean", "ccn_mean", CELL_NUMBER, true},
            {"Over", "Over", "over", CELL_NUMBER, true},
            {"CogC_Max", "CogC_Max", "cogc_max", CELL_NUMBER, true},
            {"CogC_Mean", "CogC_Mean", "cogc_mean", CELL_NUMBER, true},
        },
        {0, 1, 2, 3, 4, 5, 6},
        {0, 1, 2, 3, 4, 5, 6},
        {0, 1, 2, 3, 4, 5, 6},
    };
    return layout;
}

}  // namespace

const std::vector<ReportColumn>& FunctionColumns() {
    // Positions matter beyond this list: File at 0 and Function at 3 hold text and are handled
    // apart by FunctionValues, while every other position must have its number in
    // FunctionColumnValue.
    static const std::vector<ReportColumn> columns = {
        {"File", "File", "file", CELL_NAME, false},
        {"Line", "Line", "line", CELL_NUMBER, true},
        {"End", "End", "end", CELL_NUMBER, true},
        {"Function", "Function", "function", CELL_NAME, false},
        {"Length", "Length", "length", CELL_NUMBER, true},
        {"LLOC", "LLOC", "lloc", CELL_NUMBER, true},
        {"CCN", "CCN", "ccn", CELL_NUMBER, true},
        {"CCN_Modified", "CCN_Modified", "ccn_modified", CELL_NUMBER, true},
        {"Depth", "Depth", "depth", CELL_NUMBER, true},
        {"Params", "Params", "params", CELL_NUMBER, true},
        {"CogC", "CogC", "cogc", CELL_NUMBER, true},
        {"CommL", "CommL", "comml", CELL_NUMBER, true},
        {"Doc", "Doc", "doc", CELL_NUMBER, true},
    };
    return columns;
}

const std::vector<const char*>& FunctionColumnTips() {
    // One tip per column, matched by position. The empty ones hold the places of File and
    // Function, so that tips[6] stays the one for CCN. The two adjacent literals of CogC join into
    // a single entry.
    static const std::vector<const char*> tips = {
        "",
        "Line: the line of the function's name",
        "End: the line of its closing brace",
        "",
        "Length: its lines, from the head's first line to End",
        "LLOC: its lines with a letter outside comments",
        "CCN: cyclomatic complexity, 1 + each if, for, while, case, catch, &&, || and ?",
        "CCN_Modified: CCN with a switch counting 1 in place of its cases",
        "Depth: the deepest nesting of braces in its body",
        "Params: its parameters",
        "CogC: cognitive complexity, 1 for each if, else, ?:, switch, loop, catch, goto and run of "
        "&& or ||, nested ones weighing more",
        "CommL: its comment lines",
        "Doc: the comment lines of the comment right above its head",
    };
    return tips;
}

void FunctionValues(const std::string& path, const FileFunctions& file, const FunctionMetrics& f,
                    std::vector<std::string>* values) {
    const size_t columns = FunctionColumns().size();
    // Resizing leaves existing strings in place, so a vector passed again can reuse their storage.
    values->resize(columns);
    (*values)[0] = path;
    FunctionNameInto(file, f, &(*values)[3]);
    for (size_t c = 1; c < columns; ++c) {
        // Column 3 already holds the name written above and has no number.
        if (c != 3) (*values)[c] = UnsignedText(FunctionColumnValue(f, c));
    }
}

uint32_t FunctionColumnValue(const FunctionMetrics& f, size_t column) {
    // Doc, column 12, is the default case, so File, Function and numbers out of range would also
    // get the Doc count. Callers have to deal with the two text columns before they ask.
    switch (column) {
    case 1: return f.line;
    case 2: return f.end;
    case 4: return FunctionLength(f);
    case 5: return f.lloc;
    case 6: return f.ccn;
    case 7: return f.ccnModified;
    case 8: return f.depth;
    case 9: return f.params;
    case 10: return f.cogc;
    case 11: return f.comml;
    default: return f.doc;
    }
}

uint32_t FunctionKeyValue(const FunctionMetrics& f, uint8_t key) {
    // The keys for file and name have no measure and give 0; ListFunctionRows orders by those two
    // without coming here.
    switch (key) {
    case FUNCTION_BY_CCN: return f.ccn;
    case FUNCTION_BY_LENGTH: return FunctionLength(f);
    case FUNCTION_BY_LLOC: return f.lloc;
    case FUNCTION_BY_DEPTH: return f.depth;
    case FUNCTION_BY_PARAMS: return f.params;
    case FUNCTION_BY_COGC: return f.cogc;
    default: return 0;
    }
}

// Walks the tree rather than the map, since the tree gives the list order that breaks ties. Each
// file's rows are put in line order as they are added, and the sort by key runs last over the
// whole list.
FunctionRows ListFunctionRows(ProjectTree* tree, const FunctionFiles& files, uint8_t key, uint8_t order) {
    size_t total = 0;
    // Only a size to reserve: files that the tree does not hold are counted too, and a null entry
    // counts as none.
    for (const auto& file : files) total += file.second ? file.second->functions.size() : 0;
    FunctionRows list;
    list.rows.reserve(total);
    std::string scratch;
    for (uint32_t entry = 0; entry < TreeCount(tree); ++entry) {
        if (TreeTypeAt(tree, entry) != NODE_FILE) continue;
        const char* path = TreePathAt(tree, entry, &scratch);
        if (path == nullptr) continue;
        auto found = files.find(path);
        if (found == files.end() || !found->second || found->second->functions.empty()) continue;
        const FileFunctions* file = found->second.get();
        // The place in list.files, not the entry in the tree, as files without functions are left
        // out. If entry 0 is a folder, entry 1 a file without functions and entry 2 one with some,
        // the last gets place 0 and keeps entry 2.
        const uint32_t at = static_cast<uint32_t>(list.files.size());
        list.files.push_back(FunctionFileRef{entry, file});
        // Kept as an offset because the additions below may move the vector's storage, which would
        // invalidate an iterator.
        const auto first = list.rows.end() - list.rows.begin();
        for (uint32_t i = 0; i < file->functions.size(); ++i) list.rows.push_back(FunctionRow{at, i});
        const auto byLine = [file](const FunctionRow& a, const FunctionRow& b) {
            return file->functions[a.index].line < file->functions[b.index].line;
        };
        // Functions already in line order skip the sort. When it is needed it is stable, so
        // functions on the same line keep their order in the file.
        if (!std::is_sorted(list.rows.begin() + first, list.rows.end(), byLine)) {
            std::stable_sort(list.rows.begin() + first, list.rows.end(), byLine);
        }
    }
    std::vector<FunctionRow>& rows = list.rows;
    const bool descending = order == ORDER_DESCENDING;
    if (key == FUNCTION_BY_FILE) {
        // Turns round the lines within each file as well: A:10, A:20, B:5 becomes B:5, A:20, A:10.
        if (descending) std::reverse(rows.begin(), rows.end());
    } else if (key == FUNCTION_BY_NAME) {
        std::stable_sort(rows.begin(), rows.end(), [&list, descending](const FunctionRow& a, const FunctionRow& b) {
            const FileFunctions& fa = *list.files[a.file].functions;
            const FileFunctions& fb = *list.files[b.file].functions;
            // This order hides the parameter of the same name, whose direction was already taken
            // into descending.
            const int order = CompareFunctionNames(fa, fa.functions[a.index], fb, fb.functions[b.index]);
            return descending ? order > 0 : order < 0;
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [&list, key, descending](const FunctionRow& a, const FunctionRow& b) {
            const uint32_t x = FunctionKeyValue(RowMetrics(list, a), key), y = FunctionKeyValue(RowMetrics(list, b), key);
            // Descending swaps the comparison instead of reversing the result, so ties stay in
            // list order both ways. Values 5, 9, 5 become 9, the first 5, the second 5.
            return descending ? y < x : x < y;
        });
    }
    return list;
}

bool WriteFunctionReport(ProjectTree* tree, const FunctionRows& rows, ReportFormat format, FILE* out, bool terminal) {
    // Lives here because the lambda holds it by reference for the whole of the write.
    std::string scratch;
    return WriteFunctionRows(
        rows,
        [tree, &scratch](const FunctionFileRef& file) {
            const char* path = TreePathAt(tree, file.entry, &scratch);
            // Copied into a string of its own, since the next TreePathAt call may write over
            // scratch. A missing path becomes an empty cell.
            return std::string(path ? path : "");
        },
        format, out, terminal);
}

bool WriteFunctionRows(const FunctionRows& rows, const std::function<std::string(const FunctionFileRef& file)>& pathOf,
                       ReportFormat format, FILE* out, bool terminal) {
    // The lambda is mutable because it carries the last path and its file from row to row.
    // UINT32_MAX stands for no file yet, so the first row asks for its path.
    return WriteReportRows(
        FunctionLayout(), rows.rows.size(),
        [&rows, &pathOf, path = std::string(), pathFile = UINT32_MAX](size_t i,
                                                                     std::vector<std::string>* values) mutable {
            const FunctionRow& row = rows.rows[i];
            const FunctionFileRef& file = rows.files[row.file];
            const FunctionMetrics& f = file.functions->functions[row.index];
            // A file's functions follow each other: its path is made once.
            if (row.file != pathFile) {
                // Rows sorted by name or measure can jump between files, and each change asks
                // again: files A, B, A take three calls.
                path = pathOf(file);
                pathFile = row.file;
            }
            FunctionValues(path, *file.functions, f, values);
            return true;
        },
        format, out, terminal);
}

bool WriteFunctionSummary(ProjectTree* tree, const FunctionFiles& files, uint32_t ccnLimit, ReportFormat format,
                          FILE* out, bool terminal) {
    const std::unordered_map<std::string, FunctionTotals> totals = TotalsByPath(files, ccnLimit);
    return WriteReportRows(
        SummaryLayout(), TreeCount(tree),
        [tree, &totals, scratch = std::string()](size_t i, std::vector<std::string>* values) mutable {
            const char* path = TreePathAt(tree, static_cast<uint32_t>(i), &scratch);
            // An entry without a path fills in no values.
            if (path == nullptr) return false;
            auto found = totals.find(path);
            // An entry that has no totals still gets a row, from a default FunctionTotals.
            const FunctionTotals t = found == totals.end() ? FunctionTotals() : found->second;
            *values = {path,           UnsignedText(t.functions), UnsignedText(t.ccnMax), CcnMeanText(t),
                       UnsignedText(t.over), UnsignedText(t.cogcMax),  CogcMeanText(t)};
            return true;
        },
        format, out, terminal);
}

bool FunctionAllows(const FunctionMetrics& f, uint8_t key) {
    // The general mark exempts the function from every check, whatever its mask says.
    if (f.allowed) return true;
    // Without the general mark, only the bit of this key counts: a mask of ALLOW_DEPTH alone
    // exempts from the depth check but not from the one for CCN. The last case takes whatever key
    // is left, so the keys should be those FunctionChecks gives out.
    const uint8_t bit = key == FUNCTION_BY_CCN      ? ALLOW_CCN
                        : key == FUNCTION_BY_LENGTH ? ALLOW_LENGTH
                        : key == FUNCTION_BY_DEPTH  ? ALLOW_DEPTH
                        : key == FUNCTION_BY_PARAMS ? ALLOW_PARAMS
                                                    : ALLOW_COGC;
    return (f.allowMask & bit) != 0;
}

std::vector<FunctionCheck> FunctionChecks(const FunctionLimits& limits) {
    // All five checks are returned even where the limit is 0, so whoever runs them has to pass
    // over those.
    return {
        {FUNCTION_BY_CCN, limits.ccn, "has complexity"},
        {FUNCTION_BY_LENGTH, limits.length, "has length"},
        {FUNCTION_BY_DEPTH, limits.depth, "has nesting depth"},
        {FUNCTION_BY_PARAMS, limits.params, "has %u parameters"},
        {FUNCTION_BY_COGC, limits.cogc, "has cognitive complexity"},
    };
}
