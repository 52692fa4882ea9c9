// Kept copies of unsaved projects: where they go, their names, and which
// the Recover menu lists.
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/readable_file.h"
#include "projectfile/project_file.h"
#include "projectfile/unsaved_copy.h"
#include "tests/support/scratch_dir.h"

namespace {

// Sets an environment variable for one scope, or unsets it for null.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* was = getenv(name);
        m_had = was != nullptr;
        if (m_had) m_was = was;
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name, m_was.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;  // the variable
    bool m_had;          // it was set before
    std::string m_was;   // its value then
};

TEST(UnsavedCopy, TheFolderFollowsTheStateHome) {
    struct Case {
        const char* state;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/s", "/h", "/s/quorvel/"},
        {nullptr, "/h", "/h/.local/state/quorvel/"},
        {"relative", "/h", "/h/.local/state/quorvel/"},
        {"", "/h", "/h/.local/state/quorvel/"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv state("XDG_STATE_HOME", c.state);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UnsavedFolder(), c.folder) << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST(UnsavedCopy, NamesTellTimeAndProject) {
    ScopedEnv zone("TZ", "UTC");
    tzset();
    const std::time_t when = 1797500000;  // 2026-12-17T09:33:20Z
    struct Case {
        const char* projectPath;
        const char* name;
        const char* original;
    } cases[] = {
        {"", "2026-12-17T09-33-20 unsaved.qvp", ""},
        {"/home/u/kernel.qvp", "2026-12-17T09-33-20 kernel.qvp", "kernel.qvp"},
        {"/home/u/my proj.qvp", "2026-12-17T09-33-20 my proj.qvp", "my proj.qvp"},
        {"/home/u/notes", "2026-12-17T09-33-20 notes.qvp", "notes.qvp"},
    };
    for (const Case& c : cases) {
        const std::string name = UnsavedCopyName(when, c.projectPath);
        EXPECT_EQ(name, c.name) << c.projectPath;
        EXPECT_EQ(OriginalNameOf("/state/quorvel/" + name), c.original) << c.projectPath;
    }
    EXPECT_EQ(OriginalNameOf("/x/kernel.qvp"), "") << "not a kept copy";
    EXPECT_EQ(OriginalNameOf("/x/2026-12-17T09-33-20-2 a b.qvp"), "a b.qvp");
}

// Copies kept in one second do not replace each other; the list gives the
// newest three, newest first, and passes over other files.
TEST(UnsavedCopy, KeepingAndListing) {
    ScratchDir dir;
    ScopedEnv state("XDG_STATE_HOME", (dir.path() + "/deep/state").c_str());
    ScopedEnv zone("TZ", "UTC");
    tzset();
    ProjectTree tree;
    FileStats record{1, 1, 1, 0, strdup("/p/a.c"), 0.0f};
    ASSERT_EQ(TreeInsert(&tree, &record), TREE_OK);
    std::vector<std::string> written;
    for (std::time_t when : {1797500000, 1797500000, 1797500060, 1797500000}) {
        std::string path;
        ASSERT_EQ(KeepUnsavedProject(&tree, "/w/k.qvp", when, &path), 0);
        written.push_back(path);
    }
    dir.Write("deep/state/quorvel/notes.txt", "x");
    dir.Write("deep/state/quorvel/2026-12-17T09-33-20.qvp", "no blank, no name");
    const std::string folder = dir.path() + "/deep/state/quorvel/";
    EXPECT_EQ(written[1], folder + "2026-12-17T09-33-20-2 k.qvp");
    EXPECT_EQ(ListUnsavedCopies(3), (std::vector<std::string>{folder + "2026-12-17T09-34-20 k.qvp",
                                                              folder + "2026-12-17T09-33-20-3 k.qvp",
                                                              folder + "2026-12-17T09-33-20-2 k.qvp"}));
    ProjectTree loaded;
    EXPECT_TRUE(LoadedWhole(LoadProjectFile(&loaded, written[0].c_str())));
    EXPECT_EQ(TreeCount(&loaded), 3u);
}

// The copies are the user's alone: their folder is made 0700 (also when it
// was more open), each copy 0600; a folder that is a link, or another
// user's, is refused; HOME is never made.
TEST(UnsavedCopy, TheFolderIsTheUsersAlone) {
    ScratchDir dir;
    ProjectTree tree;
    std::string path;
    struct stat st;
    {
        ScopedEnv state("XDG_STATE_HOME", nullptr);
        ScopedEnv home("HOME", (dir.path() + "/home").c_str());
        EXPECT_EQ(KeepUnsavedProject(&tree, "", 1797500000, &path), ENOENT);
        EXPECT_NE(stat((dir.path() + "/home").c_str(), &st), 0) << "HOME was made";
        ASSERT_EQ(mkdir((dir.path() + "/home").c_str(), 0755), 0);
        ASSERT_EQ(KeepUnsavedProject(&tree, "", 1797500000, &path), 0);
        ASSERT_EQ(stat((dir.path() + "/home/.local/state/quorvel").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
    ScopedEnv state("XDG_STATE_HOME", (dir.path() + "/open").c_str());
    const std::string folder = dir.path() + "/open/quorvel";
    ASSERT_EQ(mkdir((dir.path() + "/open").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(KeepUnsavedProject(&tree, "/w/k.qvp", 1797500000, &path), 0);
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "an open folder is closed";
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(stat((path + ".from").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // A link in the folder's place, to a folder another user could read.
    ASSERT_EQ(rename(folder.c_str(), (dir.path() + "/elsewhere").c_str()), 0);
    ASSERT_EQ(symlink((dir.path() + "/elsewhere").c_str(), folder.c_str()), 0);
    EXPECT_EQ(KeepUnsavedProject(&tree, "/w/k.qvp", 1797500060, &path), ERROR_NOT_OWN_FOLDER);
    ASSERT_EQ(unlink(folder.c_str()), 0);
    // A folder of another user.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), 12345, 12345), 0);
        EXPECT_EQ(KeepUnsavedProject(&tree, "/w/k.qvp", 1797500060, &path), ERROR_NOT_OWN_FOLDER);
    }
}

// A copy notes the path it was kept from, which a copy's name alone cannot
// hold; a note that names another file is not believed.
TEST(UnsavedCopy, TheOriginalPathIsNotedBesideTheCopy) {
    ScratchDir dir;
    ScopedEnv state("XDG_STATE_HOME", dir.path().c_str());
    ProjectTree tree;
    std::string saved, unnamed;
    ASSERT_EQ(KeepUnsavedProject(&tree, "/home/ann/work/kernel.qvp", 1797500000, &saved), 0);
    ASSERT_EQ(KeepUnsavedProject(&tree, "", 1797500000, &unnamed), 0);
    EXPECT_EQ(OriginalPathOf(saved), "/home/ann/work/kernel.qvp");
    EXPECT_EQ(OriginalPathOf(unnamed), "");
    dir.Write("quorvel/2026-12-17T09-33-20 a.qvp", "");
    EXPECT_EQ(OriginalPathOf(dir.path() + "/quorvel/2026-12-17T09-33-20 a.qvp"), "a.qvp") << "no note";
    dir.Write("quorvel/2026-12-17T09-33-20 a.qvp.from", "/elsewhere/b.qvp");
    EXPECT_EQ(OriginalPathOf(dir.path() + "/quorvel/2026-12-17T09-33-20 a.qvp"), "a.qvp") << "a note of another file";
}

// Writing a copy removes the copies of the same project name beyond the
// newest ten, but never one younger than a week; other names are left.
TEST(UnsavedCopy, OldCopiesBeyondTheNewestTenAreRemoved) {
    ScratchDir dir;
    ScopedEnv state("XDG_STATE_HOME", dir.path().c_str());
    ScopedEnv zone("TZ", "UTC");
    tzset();
    ProjectTree tree;
    const std::time_t base = 1797500000, day = 24 * 60 * 60;
    std::vector<std::string> kept;
    for (int i = 0; i < 14; ++i) {
        std::string path;
        ASSERT_EQ(KeepUnsavedProject(&tree, i < 2 ? "/w/other.qvp" : "/w/k.qvp", base + i * 60, &path), 0);
        kept.push_back(path);
    }
    // The copies of k.qvp: kept[2] (young) and kept[3] onwards; all but
    // kept[2] a month old.
    for (size_t i = 0; i < kept.size(); ++i) {
        const std::time_t age = i == 2 ? day : 30 * day;
        const struct timeval times[2] = {{base - age, 0}, {base - age, 0}};
        ASSERT_EQ(utimes(kept[i].c_str(), times), 0);
    }
    std::string newest;
    ASSERT_EQ(KeepUnsavedProject(&tree, "/w/k.qvp", base + 14 * 60, &newest), 0);
    std::vector<std::string> left = ListUnsavedCopies(100);
    std::vector<std::string> want = {newest};
    for (size_t i = 13; i >= 5; --i) want.push_back(kept[i]);  // the newest ten of k.qvp
    want.push_back(kept[2]);                                   // younger than a week
    want.push_back(kept[1]);                                   // another name
    want.push_back(kept[0]);
    EXPECT_EQ(left, want);
    struct stat st;
    EXPECT_NE(stat((kept[3] + ".from").c_str(), &st), 0) << "a removed copy's note goes with it";
    EXPECT_EQ(stat((kept[5] + ".from").c_str(), &st), 0);
}

}  // namespace
