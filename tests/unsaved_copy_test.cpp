// Kept copies of unsaved projects: where they go, their names, and which
// the Recover menu lists.
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

}  // namespace
