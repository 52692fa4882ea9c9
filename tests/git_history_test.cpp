// The history of a repository's folders: which revisions a range or list names, and
// that each distinct content is read and counted once in a run.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "history/history_choice.h"
#include "counting/run_count.h"
#include "gitrev/revision_counter.h"
#include "history/history_rows.h"
#include "tests/support/git_repo.h"
#include "tests/support/scratch_dir.h"

namespace {

// Counts a history of `paths` with the masks "*.c", its listener made of
// `show` and `failed` (either may be empty).
int8_t CountTestHistory(const WorkTree& work, const std::vector<Revision>& revisions,
                        const std::vector<std::string>& paths, BlobCounts* counts,
                        std::function<bool(size_t revision, size_t taken, const CountedItem* last)> show,
                        std::function<void(const CountedItem& item)> failed, std::vector<HistoryRow>* rows,
                        RevError* error) {
    struct Listener : HistoryListener {
        std::function<bool(size_t, size_t, const CountedItem*)> show;
        std::function<void(const CountedItem&)> failed;
        bool Show(size_t revision, size_t taken, const CountedItem* last) override {
            return !show || show(revision, taken, last);
        }
        void Failed(const CountedItem& item) override {
            if (failed) failed(item);
        }
    } listener;
    listener.show = std::move(show);
    listener.failed = std::move(failed);
    HistoryRequest request;
    request.work = &work;
    request.revisions = revisions;
    request.paths = paths;
    request.masks = "*.c";
    request.blobs = counts;
    return CountHistory(request, &listener, rows, error);
}

}  // namespace

namespace {

std::vector<std::string> Positions(size_t count, size_t step) {
    std::vector<Revision> revisions(count);
    for (size_t i = 0; i < count; ++i) revisions[i].time = static_cast<int64_t>(i);
    KeepEveryStep(&revisions, step);
    std::vector<std::string> kept;
    for (const Revision& r : revisions) kept.push_back(std::to_string(r.time));
    return kept;
}

TEST(History, EveryStepKeepsTheFirstAndTheLast) {
    struct Case {
        size_t count, step;
        std::vector<std::string> kept;
    } cases[] = {
        {5, 1, {"0", "1", "2", "3", "4"}},
        {5, 2, {"0", "2", "4"}},
        {6, 2, {"0", "2", "4", "5"}},
        {6, 10, {"0", "5"}},
        {1, 3, {"0"}},
        {0, 3, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Positions(c.count, c.step), c.kept) << c.count << " " << c.step;
}

TEST(History, EachBlobIsCountedOncePerRun) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    // Two files of one content, then one of them changed, then back.
    root.Write("repo/a.c", "int same;\n");
    root.Write("repo/b.c", "int same;\n");
    CommitAll(repo, "one", 0);
    root.Write("repo/b.c", "int other;\n");
    CommitAll(repo, "two", 1);
    root.Write("repo/b.c", "int same;\n");
    root.Write("repo/sub/c.c", "int same;\n");
    CommitAll(repo, "three", 2);

    WorkTree work;
    RevError error;
    ASSERT_EQ(OpenWorkTree(repo, &work, &error), REV_OK);
    std::vector<Revision> revisions;
    ASSERT_EQ(ListHistoryRevisions(work, "HEAD~2..", &revisions, &error), REV_OK);
    ASSERT_EQ(revisions.size(), 3u);
    BlobCounts counts;
    std::vector<HistoryRow> rows;
    size_t failures = 0;
    ASSERT_EQ(CountTestHistory(work, revisions, {repo, repo + "/sub"}, &counts,
                  [](size_t, size_t, const CountedItem*) { return true; },
                  [&failures](const CountedItem&) { ++failures; }, &rows, &error),
              REV_OK);
    EXPECT_EQ(failures, 0u);
    EXPECT_EQ(counts.counted, 2u);  // "int same;\n" and "int other;\n"
    ASSERT_EQ(rows.size(), 6u);
    const uint64_t files[] = {2, 0, 2, 0, 3, 1};
    const uint64_t sizes[] = {20, 0, 21, 0, 30, 10};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].files, files[i]) << i;
        EXPECT_EQ(rows[i].size, sizes[i]) << i;
    }
    EXPECT_EQ(rows[0].date, "2022-01-01T00:00:00Z");

    // A second run counts again: nothing is kept between runs.
    BlobCounts again;
    std::vector<HistoryRow> more;
    ASSERT_EQ(CountTestHistory(work, {revisions.back()}, {repo}, &again,
                           [](size_t, size_t, const CountedItem*) { return true; }, nullptr, &more, &error),
              REV_OK);
    EXPECT_EQ(again.counted, 1u);
}

TEST(History, StopKeepsTheRevisionsDone) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/a.c", "int a;\n");
    CommitAll(repo, "one", 0);
    root.Write("repo/b.c", "int b;\n");
    CommitAll(repo, "two", 1);
    WorkTree work;
    RevError error;
    ASSERT_EQ(OpenWorkTree(repo + "/a.c", &work, &error), REV_OK);
    std::vector<Revision> revisions;
    ASSERT_EQ(ListHistoryRevisions(work, "HEAD~1,HEAD", &revisions, &error), REV_OK);
    BlobCounts counts;
    std::vector<HistoryRow> rows;
    EXPECT_EQ(CountTestHistory(work, revisions, {repo}, &counts,
                           [](size_t revision, size_t, const CountedItem*) { return revision == 0; }, nullptr, &rows,
                           &error),
              REV_STOPPED);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].files, 1u);
}

}  // namespace

namespace {

// Folder totals kept from one revision to the next give the rows that
// counting each revision afresh gives: folders changed, unchanged, moved,
// with links whose targets change, and a PATH that comes and goes.
TEST(History, KeptFolderTotalsEqualFreshCounts) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/a/one.c", "int one;\n");
    root.Write("repo/a/deep/two.c", "// two\nint two;\n");
    root.Write("repo/b/three.c", "int three;\n");
    root.Write("repo/target.c", "int t;\n");
    EXPECT_EQ(symlink("../target.c", (repo + "/b/link.c").c_str()), 0);
    CommitAll(repo, "one", 0);
    root.Write("repo/target.c", "int t;\nint tt;\n");  // b's tree stays, its link's target grows
    CommitAll(repo, "two", 1);
    root.Write("repo/a/deep/two.c", "int two;\n");
    root.Write("repo/c/new.c", "int c;\n");
    CommitAll(repo, "three", 2);
    Git(repo, "mv a/deep c/deep");
    CommitAll(repo, "four", 3);
    Git(repo, "rm -q -r c");
    CommitAll(repo, "five", 4);
    WorkTree work;
    RevError error;
    ASSERT_EQ(OpenWorkTree(repo, &work, &error), REV_OK);
    std::vector<Revision> revisions;
    ASSERT_EQ(ListHistoryRevisions(work, "HEAD~4..", &revisions, &error), REV_OK);
    const std::vector<std::string> paths = {repo, repo + "/a", repo + "/b", repo + "/c"};
    const auto run = [&](const std::vector<Revision>& which, std::vector<HistoryRow>* rows) {
        BlobCounts counts;
        return CountTestHistory(work, which, paths, &counts,
                            [](size_t, size_t, const CountedItem*) { return true; }, nullptr, rows, &error);
    };
    std::vector<HistoryRow> together;
    ASSERT_EQ(run(revisions, &together), REV_OK);
    std::vector<HistoryRow> apart;
    for (const Revision& revision : revisions) ASSERT_EQ(run({revision}, &apart), REV_OK);
    ASSERT_EQ(together.size(), apart.size());
    for (size_t i = 0; i < together.size(); ++i) {
        EXPECT_EQ(together[i].files, apart[i].files) << i;
        EXPECT_EQ(together[i].size, apart[i].size) << i;
        EXPECT_EQ(together[i].loc, apart[i].loc) << i;
        EXPECT_EQ(together[i].comml, apart[i].comml) << i;
    }
    EXPECT_EQ(together[4 + 2].size, 11u + 15u);  // b at "two": three.c and the link to the longer target
    EXPECT_EQ(together[16 + 3].files, 0u);       // c is gone at "five"
}

}  // namespace

namespace {

TEST(History, TagsMatchingAPatternInDateOrder) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/a.c", "int a;\n");
    CommitAll(repo, "one", 0);
    Git(repo, "tag alpha");
    Git(repo, "tag rel-1");  // a second name of the same commit
    root.Write("repo/a.c", "int b;\n");
    CommitAll(repo, "two", 1);
    Git(repo, "tag -a -m annotated rel-0");  // older by name, newer by date
    Git(repo, "tag rel-tree HEAD^{tree}");    // names no commit
    WorkTree work;
    RevError error;
    ASSERT_EQ(OpenWorkTree(repo, &work, &error), REV_OK);
    struct Case {
        const char* pattern;
        size_t count;
    } cases[] = {{"rel-*", 2}, {"alpha", 1}, {"*", 2}, {"none*", 0}};
    for (const Case& c : cases) {
        std::vector<Revision> revisions;
        ASSERT_EQ(ListTagRevisions(work, c.pattern, &revisions, &error), REV_OK) << c.pattern;
        ASSERT_EQ(revisions.size(), c.count) << c.pattern;
        if (c.count == 2) {
            EXPECT_LT(revisions[0].time, revisions[1].time) << c.pattern;
        }
    }
    // Labels name the first tag of a commit in name order.
    const TagNames tags = ListTagNames(work);
    std::vector<Revision> first;
    ASSERT_EQ(ListTagRevisions(work, "rel-1", &first, &error), REV_OK);
    EXPECT_EQ(RevisionLabel(tags, first[0]), "alpha");
}

}  // namespace

namespace {

// Tags and lists are charted in ancestry order, even where the committer
// dates say otherwise (a rebased or amended commit may be dated before its
// parent); a range keeps its own order.
TEST(History, ChosenTagsAndListsFollowAncestry) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/a.c", "int a;\n");
    CommitAll(repo, "first", 9);
    Git(repo, "tag first");
    root.Write("repo/b.c", "int b;\n");
    CommitAll(repo, "second, dated before the first", 3);
    Git(repo, "tag second");
    root.Write("repo/c.c", "int c;\n");
    CommitAll(repo, "third", 5);
    Git(repo, "tag third");

    WorkTree work;
    RevError error;
    ASSERT_EQ(OpenWorkTree(repo, &work, &error), REV_OK);
    TagNames tags = ListTagNames(work);
    struct Case {
        HistoryChoice choice;
        std::vector<std::string> labels;
    } cases[] = {
        {{CHOOSE_TAGS, 0, "*", "", Measure::Loc}, {"first", "second", "third"}},
        {{CHOOSE_RANGE, 0, "", "third,first,second", Measure::Loc}, {"first", "second", "third"}},
        {{CHOOSE_RANGE, 0, "", "first..third", Measure::Loc}, {"first", "second", "third"}},
        {{CHOOSE_LAST_COMMITS, 2, "", "", Measure::Loc}, {"second", "third"}},
    };
    for (const Case& c : cases) {
        std::vector<Revision> revisions;
        ASSERT_EQ(ListChosenRevisions(work, c.choice, &revisions, &error), REV_OK);
        std::vector<std::string> labels;
        for (const Revision& r : revisions) labels.push_back(RevisionLabel(tags, r));
        EXPECT_EQ(labels, c.labels) << c.choice.pattern << c.choice.range;
    }
}

}  // namespace

namespace {

// A large blob is read alone and, where the repository allows it (a loose
// object), streamed a block at a time: the counts are those of the blob
// read whole. Here every blob counts as large.
TEST(History, LargeBlobsStreamedCountAsWhole) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    std::string big;
    for (int i = 0; i < 40000; ++i) big += "int v" + std::to_string(i) + "; /* note */\r\n\"s\";\n";
    root.Write("repo/big.c", big);
    root.Write("repo/small.c", "// c\nint x;\n");
    CommitAll(repo, "one", 0);
    Git(repo, "gc -q");  // a packed copy: the pack is read whole, alone
    root.Write("repo/loose.c", big + "tail");
    CommitAll(repo, "two", 1);
    WorkTree work;
    RevError error;
    ASSERT_EQ(OpenWorkTree(repo, &work, &error), REV_OK);
    Revision head;
    ASSERT_EQ(ResolveRevision(work, "HEAD", &head, &error), REV_OK);
    auto count = [&](uint64_t largeBlob) {
        BlobCounts counts;
        counts.largeBlob = largeBlob;
        ProjectTree tree;
        CountRequest request;
        request.reads = READ_REVISION;
        request.work = &work;
        request.revision = &head;
        request.paths = {repo};
        request.masks = "*.c";
        request.blobs = &counts;
        struct FailNone : CountListener {
            bool Show(size_t, size_t, const CountedItem*) override { return true; }
            void Failed(const CountedItem& item) override { ADD_FAILURE() << item.path; }
        } listener;
        CountOutcome outcome;
        EXPECT_EQ(RunCount(request, &tree, nullptr, &listener, &outcome), REV_OK);
        std::vector<std::string> rows;
        std::string scratch;
        for (uint32_t i = 0; i < TreeCount(&tree); ++i) {
            const FileStats* s = TreeStatsAt(&tree, i);
            rows.push_back(std::string(TreePathAt(&tree, i, &scratch)) + " " + std::to_string(s->size) + " " +
                           std::to_string(s->loc) + " " + std::to_string(s->lloc) + " " + std::to_string(s->comml));
        }
        return rows;
    };
    const std::vector<std::string> whole = count(uint64_t{1} << 40), streamed = count(4);
    EXPECT_EQ(streamed, whole);
    EXPECT_EQ(std::count_if(whole.begin(), whole.end(),
                            [](const std::string& row) { return row.find(".c ") != std::string::npos; }),
              3);
}

}  // namespace
