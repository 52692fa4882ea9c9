// Comparing two projects: a table of small pairs of trees, each with the
// bases that must be chosen and every row that must come out, then the
// counts and deltas, the sort orders and the printed forms.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "compare/compare_entries.h"
#include "compare/compare_report.h"
#include "compare/compare_sort.h"
#include "compare/project_compare.h"

namespace {

// One file of a small tree; its line count is the number from which Fill derives the other counts.
struct File {
    std::string path;
    uint64_t loc;
};

// Derives a whole record from the line count: loc 7 becomes size 70, loc 7, lloc 7, comml 3
// (integer division) and the ratio of 3 to 7. The sizes and ratios expected further down rest on
// these factors.
void Fill(ProjectTree* tree, const std::vector<File>& files) {
    for (const File& f : files) {
        // The path goes in as a strdup copy, and nothing here frees it after the insert.
        FileStats record{f.loc * 10, f.loc, f.loc, f.loc / 2, strdup(f.path.c_str()), StatsRatio(f.loc / 2, f.loc)};
        // ASSERT_EQ returns from Fill alone, so after a refused insert the calling test goes on
        // with a tree that lacks the remaining files.
        ASSERT_EQ(TreeInsert(tree, &record), TREE_OK) << f.path;
    }
}

std::string NameOf(const Comparison& c, CompareEntry e) {
    std::string scratch;
    // The result becomes a std::string before scratch is destroyed, so a name that points into
    // scratch is still copied in time.
    return CompareEntryName(c.names, e, &scratch);
}

// An entry as "status TYPE name loc ±loc".
std::string Text(const Comparison& c, CompareEntry e) {
    const CompareRow& r = *e.row;
    // A type other than NODE_DIR is shown as FILE. A file that grew from 5 lines to 8 reads
    // "changed FILE grow.c 8 +3"; a delta of 0 has no sign.
    return std::string(CompareStatusText(r.status)) + (r.type == NODE_DIR ? " DIR " : " FILE ") + NameOf(c, e) + " " +
           std::to_string(r.loc) + " " + SignedText(r.locDelta);
}

// Every entry of the rows as Text shows it.
std::vector<std::string> Texts(const Comparison& c, const std::vector<CompareRow>& rows) {
    std::vector<std::string> texts;
    // An entry is a row together with a number, so the loop goes by the Count() of CompareEntries
    // and not by rows.size().
    const CompareEntries entries(rows);
    for (size_t i = 0; i < entries.Count(); ++i) texts.push_back(Text(c, entries.At(i)));
    return texts;
}

// Two trees compared: the bases chosen and every row.
struct PairCase {
    const char* what;
    std::vector<File> oldFiles, newFiles;
    // Folder of the old side that the row "." stands for and that the other names start from. It
    // is empty for an empty side and for relative paths that share no folder.
    const char* oldBase;
    const char* newBase;
    std::vector<std::string> rows;  // in name order
};

void ExpectPairs(const std::vector<PairCase>& cases) {
    for (const PairCase& c : cases) {
        // The trees are declared before the result, so both still exist while its names are read.
        ProjectTree oldTree, newTree;
        Fill(&oldTree, c.oldFiles);
        Fill(&newTree, c.newFiles);
        Comparison result = CompareProjects(&oldTree, &newTree);
        EXPECT_EQ(result.oldBase, c.oldBase) << c.what;
        EXPECT_EQ(result.newBase, c.newBase) << c.what;
        EXPECT_EQ(Texts(result, result.rows), c.rows) << c.what;
    }
}

// A folder's counts are the sums of its files: in the second case the old side has 10+5+3+4 = 22
// lines and the new one 10+8+2+4 = 24, so "." reads "24 +2". A removed row shows 0 lines and its
// old count as a negative delta. Equal totals do not make a folder "same": sub/ holds 10 lines on
// both sides, but a.c goes from 5 to 6 and b.c from 5 to 4, so it is changed with delta 0.
TEST(CompareProjects, StatusesOfFilesAndFolders) {
    // Files pair up by their path below the two bases, so both fork.c files become kernel/fork.c.
    // A side that holds just kernel/ still gets the folder above it as its base; otherwise its
    // fork.c would be paired with nothing in the whole tree. A name that is a file on one side and
    // a folder on the other gives two rows, the folder first.
    ExpectPairs({
        {"nothing changed",
         {{"/a/p/x.c", 10}, {"/a/p/s/y.c", 5}},
         {{"/a/p/x.c", 10}, {"/a/p/s/y.c", 5}},
         "/a/p",
         "/a/p",
         {"same DIR . 15 0", "same DIR s 5 0", "same FILE s/y.c 5 0", "same FILE x.c 10 0"}},
        {"every status of a file, under other folders on each side",
         {{"/o/p/keep.c", 10}, {"/o/p/grow.c", 5}, {"/o/p/gone.c", 3}, {"/o/p/sub/z.c", 4}},
         {{"/n/q/keep.c", 10}, {"/n/q/grow.c", 8}, {"/n/q/new.c", 2}, {"/n/q/sub/z.c", 4}},
         "/o/p",
         "/n/q",
         {"changed DIR . 24 +2", "removed FILE gone.c 0 -3", "changed FILE grow.c 8 +3", "same FILE keep.c 10 0",
          "added FILE new.c 2 +2", "same DIR sub 4 0", "same FILE sub/z.c 4 0"}},
        {"a folder with the same totals changed by what is below it",
         {{"/p/sub/a.c", 5}, {"/p/sub/b.c", 5}, {"/p/c.c", 1}},
         {{"/p/sub/a.c", 6}, {"/p/sub/b.c", 4}, {"/p/c.c", 1}},
         "/p",
         "/p",
         {"changed DIR . 11 0", "same FILE c.c 1 0", "changed DIR sub 10 0", "changed FILE sub/a.c 6 +1",
          "changed FILE sub/b.c 4 -1"}},
        {"added and removed folders",
         {{"/p/keep.c", 1}, {"/p/old/deep/x.c", 2}},
         {{"/p/keep.c", 1}, {"/p/new/y.c", 3}},
         "/p",
         "/p",
         {"changed DIR . 4 +1", "same FILE keep.c 1 0", "added DIR new 3 +3", "added FILE new/y.c 3 +3",
          "removed DIR old 0 -2", "removed DIR old/deep 0 -2", "removed FILE old/deep/x.c 0 -2"}},
        {"the old side's kernel/ against the new side's whole tree",
         {{"/src/linux-6.1/kernel/fork.c", 7}, {"/src/linux-6.1/kernel/exit.c", 3}},
         {{"/home/ann/linux-6.12/kernel/fork.c", 7}, {"/home/ann/linux-6.12/mm/mmap.c", 9}},
         "/src/linux-6.1",
         "/home/ann/linux-6.12",
         {"changed DIR . 16 +6", "changed DIR kernel 7 -3", "removed FILE kernel/exit.c 0 -3",
          "same FILE kernel/fork.c 7 0", "added DIR mm 9 +9", "added FILE mm/mmap.c 9 +9"}},
        {"the new side's kernel/ against the old side's whole tree",
         {{"/src/linux-6.1/kernel/fork.c", 7}, {"/src/linux-6.1/mm/mmap.c", 9}},
         {{"/home/ann/linux-6.12/kernel/fork.c", 8}, {"/home/ann/linux-6.12/kernel/pid.c", 1}},
         "/src/linux-6.1",
         "/home/ann/linux-6.12",
         {"changed DIR . 9 -7", "changed DIR kernel 9 +2", "changed FILE kernel/fork.c 8 +1",
          "added FILE kernel/pid.c 1 +1", "removed DIR mm 0 -9", "removed FILE mm/mmap.c 0 -9"}},
        {"an old project of src/ against a new tree with include/ too",
         {{"/x/old/src/a.c", 4}, {"/x/old/src/b.c", 2}},
         {{"/y/new/src/a.c", 4}, {"/y/new/include/a.h", 1}},
         "/x/old",
         "/y/new",
         {"changed DIR . 5 -1", "added DIR include 1 +1", "added FILE include/a.h 1 +1", "changed DIR src 4 -2",
          "same FILE src/a.c 4 0", "removed FILE src/b.c 0 -2"}},
        {"a file replaced by a folder of the same name",
         {{"/p/a.c", 1}, {"/p/util", 2}},
         {{"/p/a.c", 1}, {"/p/util/u.c", 2}},
         "/p",
         "/p",
         {"changed DIR . 3 0", "same FILE a.c 1 0", "added DIR util 2 +2", "removed FILE util 0 -2",
          "added FILE util/u.c 2 +2"}},
    });
}

// Two empty sides give no rows at all, not even ".". Sides with no file in common still share the
// row ".": 1 line against 2 reads "2 +1", beside one removed and one added file. Relative paths
// under src/ and include/ have no folder above them, so both bases are empty and the names stay as
// they were given.
TEST(CompareProjects, EmptySidesBasesChainsAndNames) {
    // In the tie, /x with /y, /x/a with /y/a and /x/a/a with /y/a would each match one file; the
    // last pair is taken, so f.c is the same and a/f.c is added. Names sort as whole paths without
    // regard to case, and exact bytes settle what is then equal: A, a, A/b, a/b. A folder's
    // contents therefore need not follow it directly: a-z.c stands between a and a/b because '-'
    // sorts before '/'.
    ExpectPairs({
        {"an empty old side",
         {},
         {{"/p/a.c", 1}, {"/p/s/b.c", 2}},
         "",
         "/p",
         {"added DIR . 3 +3", "added FILE a.c 1 +1", "added DIR s 2 +2", "added FILE s/b.c 2 +2"}},
        {"an empty new side",
         {{"/p/a.c", 1}, {"/p/b.c", 2}},
         {},
         "/p",
         "",
         {"removed DIR . 0 -3", "removed FILE a.c 0 -1", "removed FILE b.c 0 -2"}},
        {"two empty sides", {}, {}, "", "", {}},
        {"nothing in common",
         {{"/a/x.c", 1}},
         {{"/b/y.c", 2}},
         "/a",
         "/b",
         {"changed DIR . 2 +1", "removed FILE x.c 0 -1", "added FILE y.c 2 +2"}},
        {"relative paths with several first segments",
         {{"src/a.c", 1}, {"include/a.h", 2}},
         {{"src/a.c", 1}, {"include/a.h", 3}},
         "",
         "",
         {"changed DIR . 4 +1", "changed DIR include 3 +1", "changed FILE include/a.h 3 +1", "same DIR src 1 0",
          "same FILE src/a.c 1 0"}},
        {"a tie between bases takes the deepest pair",
         {{"/x/a/a/f.c", 1}},
         {{"/y/a/f.c", 1}, {"/y/a/a/f.c", 1}},
         "/x/a/a",
         "/y/a",
         {"changed DIR . 2 +1", "added DIR a 1 +1", "added FILE a/f.c 1 +1", "same FILE f.c 1 0"}},
        {"a chain of single folders lists each folder, with what sorts between its top and the next",
         {{"/p/a/b/c/x.c", 2}, {"/p/a-z.c", 1}},
         {{"/p/a/b/c/x.c", 3}, {"/p/a-z.c", 1}},
         "/p",
         "/p",
         {"changed DIR . 4 +1", "changed DIR a 3 +1", "same FILE a-z.c 1 0", "changed DIR a/b 3 +1",
          "changed DIR a/b/c 3 +1", "changed FILE a/b/c/x.c 3 +1"}},
        {"a chain on one side alone, and chains that part",
         {{"/p/k.c", 1}, {"/p/s/t/u/v.c", 2}},
         {{"/p/k.c", 1}, {"/p/s/t/w/v.c", 2}, {"/p/n/e/w.c", 4}},
         "/p",
         "/p",
         {"changed DIR . 7 +4", "same FILE k.c 1 0", "added DIR n 4 +4", "added DIR n/e 4 +4",
          "added FILE n/e/w.c 4 +4", "changed DIR s 2 0", "changed DIR s/t 2 0", "removed DIR s/t/u 0 -2",
          "removed FILE s/t/u/v.c 0 -2", "added DIR s/t/w 2 +2", "added FILE s/t/w/v.c 2 +2"}},
        {"chains below folders equal once folded sort among each other",
         {{"/p/A/b/c/x.c", 1}, {"/p/a/b/d/y.c", 1}},
         {{"/p/A/b/c/x.c", 1}, {"/p/a/b/d/y.c", 1}},
         "/p",
         "/p",
         {"same DIR . 2 0", "same DIR A 1 0", "same DIR a 1 0", "same DIR A/b 1 0", "same DIR a/b 1 0",
          "same DIR A/b/c 1 0", "same FILE A/b/c/x.c 1 0", "same DIR a/b/d 1 0", "same FILE a/b/d/y.c 1 0"}},
        {"names that differ in case sort together, the exact bytes decide",
         {{"/p/B.c", 1}, {"/p/a.c", 1}},
         {{"/p/b.c", 1}, {"/p/a.c", 1}},
         "/p",
         "/p",
         {"changed DIR . 2 0", "same FILE a.c 1 0", "removed FILE B.c 0 -1", "added FILE b.c 1 +1"}},
    });
}

// Every count and its delta, past 32 bits, and both ratios.
TEST(CompareProjects, CountsDeltasAndRatios) {
    ProjectTree oldTree, newTree;
    // Above 2^32 = 4294967296: a count kept in 32 bits would come out as 705032704.
    const uint64_t big = 5000000000ull;
    FileStats before{big, 100, 80, 20, strdup("/p/a.c"), StatsRatio(20, 80)};
    FileStats after{7, big + 3, 40, 40, strdup("/p/a.c"), StatsRatio(40, 40)};
    ASSERT_EQ(TreeInsert(&oldTree, &before), TREE_OK);
    ASSERT_EQ(TreeInsert(&newTree, &after), TREE_OK);
    Comparison result = CompareProjects(&oldTree, &newTree);
    // Row 0 is the folder ".", so the file is row 1; the size is asserted before that index is
    // used.
    ASSERT_EQ(result.rows.size(), 2u);
    const CompareRow& a = result.rows[1];
    EXPECT_EQ(NameOf(result, CompareEntry{&a, 0}), "a.c");
    EXPECT_EQ(a.status, COMPARE_CHANGED);
    EXPECT_EQ(a.size, 7u);
    // The cast comes before the subtraction to keep it signed: 7 - 5000000000 = -4999999993, which
    // would wrap round in uint64_t.
    EXPECT_EQ(a.sizeDelta, 7 - static_cast<int64_t>(big));
    EXPECT_EQ(a.loc, big + 3);
    EXPECT_EQ(a.locDelta, static_cast<int64_t>(big + 3 - 100));
    EXPECT_EQ(a.llocDelta, -40);
    EXPECT_EQ(a.commlDelta, 20);
    // The new side has 40 comment lines to 40 lloc, the old one 20 to 80, which gives 1.0 and
    // 0.25.
    EXPECT_FLOAT_EQ(a.ratio, 1.0f);
    EXPECT_FLOAT_EQ(a.ratioOld, 0.25f);
    // A pair counts as matched by its name, although the contents differ here.
    EXPECT_EQ(result.matchedFiles, 1u);
}

// A file one side could not count is "unreadable" with the other side's
// counts and no change, never added or removed; one that is really new or
// gone stays so.
TEST(CompareProjects, FilesASideCouldNotCountAreUnreadable) {
    ProjectTree oldTree, newTree;
    Fill(&oldTree, {{"/o/p/kept.c", 5}, {"/o/p/lost.c", 7}, {"/o/p/gone.c", 2}});
    Fill(&newTree, {{"/n/p/kept.c", 5}, {"/n/p/grown.c", 9}, {"/n/p/new.c", 3}});
    // At this point grown.c looks added and lost.c removed, as each is in one tree alone.
    // MarkUnreadable then takes full paths on the side that failed: /o/p/grown.c lies below the
    // old base /o/p and names the row grown.c, while /elsewhere/x.c lies outside it and changes no
    // row.
    Comparison result = CompareProjects(&oldTree, &newTree);
    // grown.c could not be read in the old project, lost.c in the new one.
    MarkUnreadable(&result, {"/o/p/grown.c", "/elsewhere/x.c"}, {"/n/p/lost.c"});
    // The row "." keeps the sums of the trees: 5+9+3 = 17 against 5+7+2 = 14. Its +3 still
    // contains the +9 of grown.c and the -7 of lost.c, though their own rows now show 0.
    EXPECT_EQ(Texts(result, result.rows),
              (std::vector<std::string>{"changed DIR . 17 +3", "removed FILE gone.c 0 -2", "unreadable FILE grown.c 9 0",
                                        "same FILE kept.c 5 0", "unreadable FILE lost.c 7 0", "added FILE new.c 3 +3"}));
    const CompareRow& lost = result.rows[4];
    // The old side's size, 7 lines times the 10 that Fill uses.
    EXPECT_EQ(lost.size, 70u);
    EXPECT_EQ(lost.sizeDelta, 0);
    EXPECT_FLOAT_EQ(lost.ratio, StatsRatio(3, 7));
}

// Lines go from 5 to 8 in a.c, stay at 5 in b.c, fall from 5 to 2 in c.c; d.c (9) is removed and
// e.c (5) added. The folder falls from 24 to 20, so its delta of -4 sorts between c.c and d.c.
TEST(CompareSort, KeysAndOrders) {
    ProjectTree oldTree, newTree;
    Fill(&oldTree, {{"/p/a.c", 5}, {"/p/b.c", 5}, {"/p/c.c", 5}, {"/p/d.c", 9}});
    Fill(&newTree, {{"/p/a.c", 8}, {"/p/b.c", 5}, {"/p/c.c", 2}, {"/p/e.c", 5}});
    Comparison comparison = CompareProjects(&oldTree, &newTree);
    std::vector<CompareRow>& rows = comparison.rows;
    auto names = [&]() {
        std::string text;
        // Built anew at each call, since a sort has moved the rows in between.
        const CompareEntries entries(rows);
        for (size_t i = 0; i < entries.Count(); ++i) text += NameOf(comparison, entries.At(i)) + " ";
        return text;
    };
    struct Case {
        uint8_t key, order;
        const char* names;  // after this sort, from the one before
    } cases[] = {
        {KEY_NAME, ORDER_DESCENDING, "e.c d.c c.c b.c a.c . "},
        {KEY_LOC_DELTA, ORDER_DESCENDING, "e.c a.c b.c c.c . d.c "},
        {KEY_LOC_DELTA, ORDER_ASCENDING, "d.c . c.c b.c a.c e.c "},
        {KEY_STATUS, ORDER_ASCENDING, "e.c . c.c a.c d.c b.c "},
        {KEY_NAME, ORDER_ASCENDING, ". a.c b.c c.c d.c e.c "},
        {KEY_LOC, ORDER_ASCENDING, "d.c c.c b.c e.c a.c . "},
        {KEY_LOC, ORDER_DESCENDING, ". a.c e.c b.c c.c d.c "},
    };
    // The sequence of cases matters, because ties depend on the order before. Ascending keeps it:
    // by status, ". c.c a.c" stay as the previous sort left them. Descending turns it round: b.c
    // and e.c both have 5 lines and stand as b, e after the ascending sort, then as e, b.
    for (const Case& c : cases) {
        SortCompareRows(&rows, c.order, c.key);
        // The casts print the keys as numbers; a uint8_t would go out as a character.
        EXPECT_EQ(names(), c.names) << int(c.key) << "/" << int(c.order);
    }
}

// One set of rows in three forms. Deltas carry a plus sign in the table but not in CSV or JSON,
// CSV lines end in \r\n, and JSON holds the ratios as strings. The comma in b,c.c makes CSV put
// that name in quotes. The folder's ratio comes from its sums: 3/7 = 0.43, before 3/6 = 0.50.
TEST(CompareReport, TableCsvAndJson) {
    ProjectTree oldTree, newTree;
    Fill(&oldTree, {{"/p/a.c", 4}, {"/p/b,c.c", 2}});
    Fill(&newTree, {{"/p/a.c", 6}, {"/p/new.c", 1}});
    const Comparison comparison = CompareProjects(&oldTree, &newTree);
    const std::vector<CompareRow>& rows = comparison.rows;
    struct Case {
        ReportFormat format;
        // The exact bytes expected. The table's header literal is split before "CommL" because its
        // C would be read as one more hex digit of the \xb1 escape.
        const char* text;
    } cases[] = {
        {FORMAT_TABLE,
         "#  Status   Type  Name   Size  \xc2\xb1Size  LOC  \xc2\xb1LOC  LLOC  \xc2\xb1LLOC  CommL  \xc2\xb1"
         "CommL  Ratio  Old ratio\n"
         "1  changed  DIR   .        70    +10    7    +1     7     +1      3       0   0.43       0.50\n"
         "2  changed  FILE  a.c      60    +20    6    +2     6     +2      3      +1   0.50       0.50\n"
         "3  removed  FILE  b,c.c     0    -20    0    -2     0     -2      0      -1   0.00       0.50\n"
         "4  added    FILE  new.c    10    +10    1    +1     1     +1      0       0   0.00       0.00\n"},
        {FORMAT_CSV,
         "index,name,type,status,size,size_delta,loc,loc_delta,lloc,lloc_delta,comml,comml_delta,ratio,ratio_old\r\n"
         "1,.,DIR,changed,70,10,7,1,7,1,3,0,0.43,0.50\r\n"
         "2,a.c,FILE,changed,60,20,6,2,6,2,3,1,0.50,0.50\r\n"
         "3,\"b,c.c\",FILE,removed,0,-20,0,-2,0,-2,0,-1,0.00,0.50\r\n"
         "4,new.c,FILE,added,10,10,1,1,1,1,0,0,0.00,0.00\r\n"},
        {FORMAT_JSON,
         "[\n"
         "  {\"index\": 1, \"name\": \".\", \"type\": \"DIR\", \"status\": \"changed\", \"size\": 70, \"size_delta\": "
         "10, \"loc\": 7, \"loc_delta\": 1, \"lloc\": 7, \"lloc_delta\": 1, \"comml\": 3, \"comml_delta\": 0, "
         "\"ratio\": \"0.43\", \"ratio_old\": \"0.50\"},\n"
         "  {\"index\": 2, \"name\": \"a.c\", \"type\": \"FILE\", \"status\": \"changed\", \"size\": 60, "
         "\"size_delta\": 20, \"loc\": 6, \"loc_delta\": 2, \"lloc\": 6, \"lloc_delta\": 2, \"comml\": 3, "
         "\"comml_delta\": 1, \"ratio\": \"0.50\", \"ratio_old\": \"0.50\"},\n"
         "  {\"index\": 3, \"name\": \"b,c.c\", \"type\": \"FILE\", \"status\": \"removed\", \"size\": 0, "
         "\"size_delta\": -20, \"loc\": 0, \"loc_delta\": -2, \"lloc\": 0, \"lloc_delta\": -2, \"comml\": 0, "
         "\"comml_delta\": -1, \"ratio\": \"0.00\", \"ratio_old\": \"0.50\"},\n"
         "  {\"index\": 4, \"name\": \"new.c\", \"type\": \"FILE\", \"status\": \"added\", \"size\": 10, "
         "\"size_delta\": 10, \"loc\": 1, \"loc_delta\": 1, \"lloc\": 1, \"lloc_delta\": 1, \"comml\": 0, "
         "\"comml_delta\": 0, \"ratio\": \"0.00\", \"ratio_old\": \"0.00\"}\n"
         "]\n"},
    };
    for (const Case& c : cases) {
        char* text = nullptr;
        size_t length = 0;
        FILE* out = open_memstream(&text, &length);
        ASSERT_TRUE(WriteCompareReport(rows, comparison.names, c.format, out));
        // A memory stream sets text and length when it is flushed or closed, so the close has to
        // come before the comparison; the buffer then belongs to the caller, who frees it.
        fclose(out);
        EXPECT_EQ(std::string(text, length), c.text) << int(c.format);
        free(text);
    }
}

}  // namespace
