// The counting engine: results in the order paths came, identical to
// counting one file after another; notes in their place; Stop leaves a
// prefix; Update through it equals TreeRecountAll.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "addfiles/ctr_dir_traverser_array.h"
#include "engine/count_engine.h"
#include "engine/drive_engine.h"
#include "model/readable_file.h"
#include "tests/support/scratch_dir.h"

namespace {

// A tree of `files` source files of varied sizes in nested folders, with a
// link to a device (which the walk passes over) and a dangling link (which
// it offers, and which cannot be counted).
std::string MakeTree(const ScratchDir& dir, int files) {
    std::mt19937 rng(7);
    for (int i = 0; i < files; ++i) {
        std::string text;
        int lines = static_cast<int>(rng() % 400);
        for (int l = 0; l < lines; ++l) text += l % 3 == 0 ? "/* note */ int a;\n" : l % 3 == 1 ? "// c\n" : "x = \"s\";\n";
        dir.Write("t/d" + std::to_string(i % 7) + "/e" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".c", text);
    }
    EXPECT_EQ(symlink("/dev/zero", (dir.path() + "/t/d0/zero.c").c_str()), 0);
    EXPECT_EQ(symlink("nowhere.c", (dir.path() + "/t/d1/dangling.c").c_str()), 0);
    return dir.path() + "/t";
}

std::vector<std::string> WalkOrder(const std::string& folder) {
    std::vector<std::string> paths;
    TraverseDirectory(folder, "*.c", [&](const std::string& p) { paths.push_back(p); }, nullptr);
    return paths;
}

// Every entry as "KIND path size/loc/lloc/comml", in list order.
std::vector<std::string> Entries(ProjectTree* tree) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        const FileStats* s = TreeStatsAt(tree, i);
        std::string scratch;
        out.push_back(std::string(TreeTypeAt(tree, i) == NODE_DIR ? "D " : "F ") + TreePathAt(tree, i, &scratch) + " " +
                      std::to_string(s->size) + "/" + std::to_string(s->loc) + "/" + std::to_string(s->lloc) + "/" +
                      std::to_string(s->comml));
    }
    return out;
}

// Runs the engine to the end with `threads`, taking results in small bites.
std::vector<CountedItem> RunAll(const std::vector<std::string>& paths, unsigned threads) {
    CountEngine engine(threads, [&](CountEngine* e) {
        for (const std::string& p : paths) e->Push(p);
    });
    std::vector<CountedItem> items;
    while (!engine.Done()) {
        engine.Wait(std::chrono::milliseconds(5));
        engine.Take(&items, 13);
    }
    return items;
}

TEST(CountEngine, ResultsInOrderAndEqualToCountingOneByOne) {
    ScratchDir dir;
    std::vector<std::string> paths = WalkOrder(MakeTree(dir, 400));
    ASSERT_EQ(paths.size(), 401u);
    for (unsigned threads : {1u, 2u, 8u}) {
        std::vector<CountedItem> items = RunAll(paths, threads);
        ASSERT_EQ(items.size(), paths.size()) << threads;
        for (size_t i = 0; i < paths.size(); ++i) {
            FileStats plain;
            int8_t result = CountFile(&plain, const_cast<char*>(paths[i].c_str()));
            EXPECT_EQ(items[i].path, paths[i]);
            EXPECT_EQ(items[i].kind, ITEM_FILE);
            EXPECT_EQ(items[i].result, result) << paths[i];
            EXPECT_EQ(items[i].stats.size, plain.size) << paths[i];
            EXPECT_EQ(items[i].stats.loc, plain.loc) << paths[i];
            EXPECT_EQ(items[i].stats.lloc, plain.lloc) << paths[i];
            EXPECT_EQ(items[i].stats.comml, plain.comml) << paths[i];
            EXPECT_EQ(items[i].stats.path, nullptr);
        }
    }
}

// The project an Add builds through the engine is the one TreeAddFile
// builds file by file in walk order: same rows, same order, same counts.
TEST(CountEngine, AddingThroughTheEngineBuildsTheSameProject) {
    ScratchDir dir;
    std::string folder = MakeTree(dir, 300);
    ProjectTree plain;
    for (const std::string& p : WalkOrder(folder)) TreeAddFile(&plain, p.c_str());

    ProjectTree engined;
    std::vector<std::string> failed;
    CountEngine engine(CountingThreads(), [&](CountEngine* e) {
        TraverseDirectory(folder, "*.c", [&](const std::string& p) { e->Push(p); }, nullptr);
    });
    std::vector<CountedItem> ready;
    while (!engine.Done()) {
        engine.Wait(std::chrono::milliseconds(5));
        ready.clear();
        engine.Take(&ready);
        InsertCounted(&engined, &ready, [&](const CountedItem& item) { failed.push_back(item.path); });
    }
    EXPECT_EQ(Entries(&engined), Entries(&plain));
    EXPECT_EQ(failed, (std::vector<std::string>{folder + "/d1/dangling.c"}));
}

TEST(CountEngine, NotesKeepTheirPlace) {
    ScratchDir dir;
    std::string a = dir.Write("a.c", "int a;\n"), b = dir.Write("b.c", "int b;\n");
    std::vector<CountedItem> items;
    CountEngine engine(2, [&](CountEngine* e) {
        e->Push(a);
        e->PushNote("/nowhere", 3, ENOENT);
        e->Push(b);
    });
    while (!engine.Done()) {
        engine.Wait(std::chrono::milliseconds(5));
        engine.Take(&items);
    }
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].path, a);
    EXPECT_EQ(items[1].kind, ITEM_NOTE);
    EXPECT_EQ(items[1].result, 3);
    EXPECT_EQ(items[1].error, ENOENT);
    EXPECT_EQ(items[2].path, b);
    EXPECT_EQ(items[2].stats.loc, 1u);
}

// A note is ready as soon as it is pushed, so the consumer may take it
// before any worker has passed over it; the next file must still be
// counted from its own slot.
TEST(CountEngine, ANoteTakenBeforeTheWorkersPassItLeavesThemInStep) {
    ScratchDir dir;
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) files.push_back(dir.Write("f" + std::to_string(i) + ".c", std::string(i + 1, '\n')));
    CountEngine engine(1);
    std::vector<CountedItem> items;
    auto takeUntil = [&](size_t count) {
        while (items.size() < count) {
            engine.Wait(std::chrono::milliseconds(5));
            engine.Take(&items);
        }
    };
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(engine.Push(files[i]));
    takeUntil(4);
    ASSERT_TRUE(engine.PushNote("/gone", 1, ENOENT));
    takeUntil(5);
    ASSERT_TRUE(engine.Push(files[4]));
    engine.Close();
    takeUntil(6);
    EXPECT_EQ(items[4].kind, ITEM_NOTE);
    EXPECT_EQ(items[5].path, files[4]);
    EXPECT_EQ(items[5].result, COUNT_OK);
    EXPECT_EQ(items[5].stats.loc, 5u);
}

// DriveEngine hands every result on in order and shows progress; a Stop
// from the view keeps a prefix of the order.
TEST(DriveEngine, DeliversInOrderAndStopsWhenTheViewSaysSo) {
    ScratchDir dir;
    const std::vector<std::string> paths = WalkOrder(MakeTree(dir, 300));
    for (bool stop : {false, true}) {
        CountEngine engine(2, [&paths](CountEngine* e) { PushPaths(e, paths); });
        std::vector<std::string> delivered;
        size_t shown = 0;
        bool finished = DriveEngine(
            &engine,
            [&](std::vector<CountedItem>* batch) {
                for (const CountedItem& item : *batch) delivered.push_back(item.path);
            },
            [&](size_t taken, const CountedItem*) {
                shown = taken;
                return !stop;
            });
        EXPECT_EQ(finished, !stop);
        ASSERT_LE(delivered.size(), paths.size());
        EXPECT_TRUE(std::equal(delivered.begin(), delivered.end(), paths.begin())) << "a prefix, in order";
        if (!stop) {
            EXPECT_EQ(delivered.size(), paths.size());
        }
        EXPECT_LE(shown, delivered.size());
    }
}

// After Stop nothing more is counted: what was ready is still handed out,
// everything taken is a prefix of the order, and the producer learns of the
// stop at its next push.
TEST(CountEngine, StopLeavesAPrefix) {
    ScratchDir dir;
    std::vector<std::string> paths = WalkOrder(MakeTree(dir, 300));
    bool producerStopped = false;
    CountEngine engine(2, [&](CountEngine* e) {
        for (int round = 0; round < 1000 && !producerStopped; ++round) {
            for (const std::string& p : paths) {
                if (!e->Push(p)) {
                    producerStopped = true;
                    break;
                }
            }
        }
    });
    std::vector<CountedItem> items;
    while (items.size() < 50) {
        engine.Wait(std::chrono::milliseconds(5));
        engine.Take(&items, 50 - items.size());
    }
    engine.Stop();
    EXPECT_TRUE(engine.Done());
    engine.Take(&items);
    EXPECT_EQ(engine.Take(&items), 0u) << "nothing more is ready after Stop";
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].path, paths[i % paths.size()]);
    EXPECT_FALSE(engine.Push(paths[0]));
}

// Update through the engine, whole or stopped part way: the files reached
// have new counts, the rest keep theirs.
TEST(CountEngine, RecountEqualsTreeRecountAllAndStopKeepsOldCounts) {
    ScratchDir dir;
    std::string folder = MakeTree(dir, 120);
    std::vector<std::string> paths = WalkOrder(folder);
    ProjectTree plain, engined;
    for (const std::string& p : paths) {
        TreeAddFile(&plain, p.c_str());
        TreeAddFile(&engined, p.c_str());
    }
    for (const std::string& p : paths) {
        if (p.find("/f1") != std::string::npos) dir.Write(p.substr(dir.path().size() + 1), "int changed;\n");
    }
    TreeRecountAll(&plain);
    RecountList list = ListFilesToRecount(&engined);
    CountEngine engine(CountingThreads(), [&](CountEngine* e) {
        for (const std::string& p : list.paths) e->Push(p);
    });
    std::vector<CountedItem> ready;
    while (!engine.Done()) {
        engine.Wait(std::chrono::milliseconds(5));
        ready.clear();
        engine.Take(&ready);
        ApplyRecounted(&list, &ready, nullptr);
    }
    EXPECT_EQ(list.applied, list.nodes.size());
    EXPECT_EQ(Entries(&engined), Entries(&plain));

    // Stopped after the first 10 results.
    ProjectTree before;
    for (const std::string& p : paths) TreeAddFile(&before, p.c_str());
    RecountList part = ListFilesToRecount(&before);
    std::vector<uint64_t> oldLoc;
    for (ProjectNode* node : part.nodes) oldLoc.push_back(node->stats.loc);
    for (const std::string& p : paths) dir.Write(p.substr(dir.path().size() + 1), "int again;\n");
    CountEngine stopped(2, [&](CountEngine* e) {
        for (const std::string& p : part.paths) e->Push(p);
    });
    ready.clear();
    while (ready.size() < 10) {
        stopped.Wait(std::chrono::milliseconds(5));
        stopped.Take(&ready, 10 - ready.size());
    }
    stopped.Stop();
    ApplyRecounted(&part, &ready, nullptr);
    for (size_t i = 0; i < part.nodes.size(); ++i) {
        const FileStats& s = part.nodes[i]->stats;
        EXPECT_EQ(s.loc, i < 10 ? 1u : oldLoc[i]) << s.path;
    }
}

}  // namespace
