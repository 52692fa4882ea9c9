// The producer of every Add: entries in order, folders that cannot be read
// as notes in their place, and a Stop that ends a walk at once.
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "addfiles/add_producer.h"
#include "engine/count_engine.h"
#include "tests/support/scratch_dir.h"

namespace {

// Runs an Add of `entries` to its end; each result as "F path" for a file
// counted, "N path tag error" for a note.
std::vector<std::string> RunAdd(const std::vector<AddEntry>& entries, const std::string& masks,
                                const ExcludeRules* rules = nullptr) {
    CountEngine engine(2, [&](CountEngine* e) { ProduceAdd(e, entries, masks, nullptr, rules); });
    std::vector<CountedItem> items;
    while (!engine.Done()) {
        engine.Wait(std::chrono::milliseconds(5));
        engine.Take(&items);
    }
    std::vector<std::string> out;
    for (const CountedItem& item : items) {
        out.push_back(item.kind == ITEM_FILE ? "F " + item.path
                                             : "N " + item.path + " " + std::to_string(item.result) + " " +
                                                   std::to_string(item.error));
    }
    return out;
}

TEST(ProduceAdd, EntriesInOrderWithNotesInTheirPlace) {
    ScratchDir dir;
    const std::string d = dir.path() + "/d";
    dir.Write("d/a.c", "int a;\n");
    dir.Write("d/skip.txt", "x\n");
    const std::string deep = dir.MakeTooDeep("too");
    const std::string f = dir.Write("f.h", "int f;\n");
    const std::vector<AddEntry> entries = {
        {d, ADD_WALK, 0, 0},
        {deep, ADD_WALK, 0, 0},
        {f, ADD_FILE, 0, 0},
        {"/missing", ADD_NOTE, NOTE_CANNOT_READ, ENOENT},
    };
    const std::vector<std::string> got = RunAdd(entries, "*.c;*.h");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "F " + d + "/a.c");
    EXPECT_EQ(got[1].rfind("N " + deep + "/", 0), 0u) << got[1];
    EXPECT_NE(got[1].find(" 1 " + std::to_string(ENAMETOOLONG)), std::string::npos) << got[1];
    EXPECT_EQ(got[2], "F " + f);
    EXPECT_EQ(got[3], "N /missing 0 " + std::to_string(ENOENT));
}

// The stop is asked before every entry and every folder and file of a
// walk: once it answers true nothing more is walked or handed in.
TEST(ProduceAdd, AStopEndsAWalkOfNonMatchingFilesAtOnce) {
    ScratchDir dir;
    for (int f = 0; f < 20; ++f) {
        for (int i = 0; i < 50; ++i) dir.Write("t/" + std::to_string(f) + "/" + std::to_string(i) + ".txt", "");
    }
    const std::string after = dir.Write("after.c", "int z;\n");
    for (int stopAt : {1, 2, 30, 500}) {
        CountEngine engine(1);
        int asked = 0;
        ProduceAdd(&engine, {{dir.path() + "/t", ADD_WALK, 0, 0}, {after, ADD_FILE, 0, 0}}, "*.c",
                   [&]() { return ++asked >= stopAt; });
        // The walk ends at the first true answer; the next entry asks once more.
        EXPECT_LE(asked, stopAt + 1) << "nothing is walked after the stop";
        EXPECT_EQ(engine.Pushed(), 0u) << stopAt << ": the file after the walk is not handed in";
    }
}

// Exclusions: a pattern without '/' matches names, one with '/' the path
// below the walked folder, a trailing '/' folders only; a folder left out
// is not entered; a file asked for as itself is always counted.
TEST(ProduceAdd, ExclusionsLeaveOutWhatTheyMatch) {
    ScratchDir dir;
    const std::string p = dir.path() + "/p";
    for (const char* name : {"p/src/a.c", "p/src/gen/g.c", "p/src/gen/keep.h", "p/build/b.c", "p/src/build/c.c",
                             "p/third_party/t.c", "p/src/x.pb.h", "p/src/third_party", "p/notes/build.c"}) {
        dir.Write(name, "int x;\n");
    }
    const struct {
        std::vector<std::string> patterns;
        std::vector<std::string> kept;  // below p, in walk order sorted
    } cases[] = {
        {{}, {"build/b.c", "notes/build.c", "src/a.c", "src/build/c.c", "src/gen/g.c", "src/gen/keep.h",
              "src/x.pb.h", "third_party/t.c"}},
        {{"build"}, {"notes/build.c", "src/a.c", "src/gen/g.c", "src/gen/keep.h", "src/x.pb.h", "third_party/t.c"}},
        {{"build/"},
         {"notes/build.c", "src/a.c", "src/build/c.c", "src/gen/g.c", "src/gen/keep.h", "src/x.pb.h",
          "third_party/t.c"}},
        {{"*.pb.h;build.c"},
         {"build/b.c", "src/a.c", "src/build/c.c", "src/gen/g.c", "src/gen/keep.h", "third_party/t.c"}},
        {{"src/gen/*.c", "third_party/"},
         {"build/b.c", "notes/build.c", "src/a.c", "src/build/c.c", "src/gen/keep.h", "src/x.pb.h"}},
        {{"/build/"},
         {"notes/build.c", "src/a.c", "src/build/c.c", "src/gen/g.c", "src/gen/keep.h", "src/x.pb.h",
          "third_party/t.c"}},
        {{"src"}, {"build/b.c", "notes/build.c", "third_party/t.c"}},
    };
    for (const auto& c : cases) {
        ExcludeRules rules;
        std::string bad;
        ASSERT_TRUE(ParseExcludes(c.patterns, &rules.patterns, &bad));
        std::vector<std::string> got;
        for (const std::string& line : RunAdd({{p, ADD_WALK, 0, 0}}, "*.c;*.h", &rules)) {
            got.push_back(line.substr(2 + p.size() + 1));
        }
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.kept) << ::testing::PrintToString(c.patterns);
    }
    // A file named as itself is counted whatever the rules say.
    ExcludeRules all;
    std::string bad;
    ASSERT_TRUE(ParseExcludes({"*"}, &all.patterns, &bad));
    EXPECT_EQ(RunAdd({{p + "/build/b.c", ADD_FILE, 0, 0}}, "*.c", &all), std::vector<std::string>{"F " + p + "/build/b.c"});
    EXPECT_FALSE(ParseExcludes({"a;//"}, &all.patterns, &bad));
    EXPECT_EQ(bad, "//");
}

}  // namespace
