// The walk of a chosen folder: masks, hidden entries, order, links, odd
// names and folders that cannot be read.
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

#include "addfiles/ctr_dir_traverser_array.h"
#include "model/readable_file.h"
#include "tests/support/scratch_dir.h"

namespace {

using Paths = std::vector<std::string>;

struct Walk {
    Paths accepted;                 // what reached the callback, in order
    Paths unreadable;               // folders that could not be read
    bool ok;                        // whether the chosen folder opened
};

Walk WalkFolder(const std::string& folder, const std::string& masks = "*.c;*.cpp;*.h") {
    Walk w;
    w.ok = TraverseDirectory(
        folder, masks, [&](const std::string& p) { w.accepted.push_back(p); },
        [&](const std::string& d, int) { w.unreadable.push_back(d); });
    return w;
}

// The visible names of a folder in enumeration order.
Paths Enumerate(const std::string& folder) {
    Paths names;
    DIR* d = opendir(folder.c_str());
    while (struct dirent* e = readdir(d)) {
        if (e->d_name[0] != '.') names.push_back(e->d_name);
    }
    closedir(d);
    return names;
}

Paths Sorted(Paths p) {
    std::sort(p.begin(), p.end());
    return p;
}

TEST(DirWalk, MasksAreCaseSensitiveAndMatchTheWholePath) {
    ScratchDir dir;
    for (const char* name : {"a.c", "b.cpp", "c.h", "d.txt", "X.H", "e.c.bak", "noext"}) dir.Write(std::string("F/") + name, "x");
    std::string f = dir.path() + "/F";
    EXPECT_EQ(Sorted(WalkFolder(f).accepted), (Paths{f + "/a.c", f + "/b.cpp", f + "/c.h"}));
    EXPECT_EQ(WalkFolder(f, "").accepted, Paths{}) << "no masks, nothing accepted";
    EXPECT_EQ(WalkFolder(f, "a*").accepted, Paths{}) << "a mask not starting with * matches from the first byte";
    EXPECT_EQ(WalkFolder(f, f + "/?.h").accepted, Paths{f + "/c.h"});
    EXPECT_EQ(Sorted(WalkFolder(f, "*").accepted).size(), 7u);
}

TEST(DirWalk, HiddenEntriesAreSkippedEverywhere) {
    ScratchDir dir;
    dir.Write("F/.hidden.c", "x");
    dir.Write("F/.git/a.c", "x");
    dir.Write("F/sub/.secret/b.c", "x");
    dir.Write("F/sub/.c", "x");
    dir.Write("F/sub/ok.c", "x");
    EXPECT_EQ(WalkFolder(dir.path() + "/F").accepted, (Paths{dir.path() + "/F/sub/ok.c"}));
}

TEST(DirWalk, DeeperFilesComeBeforeTheFilesOfTheirFolder) {
    ScratchDir dir;
    dir.Write("F/a.c", "x");
    dir.Write("F/sub/x.c", "x");
    dir.Write("F/sub/deep/y.c", "x");
    dir.Write("F/sub/w.c", "x");
    dir.Write("F/sub/deep2/z.c", "x");
    std::string f = dir.path() + "/F";
    // Below the top: every subfolder (in enumeration order) first, then the
    // files (in enumeration order).
    Paths sub;
    for (const std::string& n : Enumerate(f + "/sub")) {
        if (n.compare(0, 4, "deep") == 0) sub.push_back(f + "/sub/" + n + (n == "deep" ? "/y.c" : "/z.c"));
    }
    for (const std::string& n : Enumerate(f + "/sub")) {
        if (n.compare(0, 4, "deep") != 0) sub.push_back(f + "/sub/" + n);
    }
    // At the top: files and whole subtrees in enumeration order.
    Paths expected;
    for (const std::string& n : Enumerate(f)) {
        if (n == "a.c") expected.push_back(f + "/a.c");
        else expected.insert(expected.end(), sub.begin(), sub.end());
    }
    EXPECT_EQ(WalkFolder(f).accepted, expected);
    EXPECT_EQ(WalkFolder(f + "/").accepted, expected) << "a trailing '/' adds no empty segment";
}

TEST(DirWalk, LinksAreNeverFollowedIntoFolders) {
    ScratchDir dir;
    dir.Write("F/real.c", "x");
    dir.Write("G/other.c", "x");
    std::string f = dir.path() + "/F";
    ASSERT_EQ(symlink("..", (f + "/up").c_str()), 0);
    ASSERT_EQ(symlink(dir.path().c_str(), (f + "/top").c_str()), 0);
    ASSERT_EQ(symlink("loop2.c", (f + "/loop1.c").c_str()), 0);
    ASSERT_EQ(symlink("loop1.c", (f + "/loop2.c").c_str()), 0);
    ASSERT_EQ(symlink("real.c", (f + "/alias.c").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.c", (f + "/dangling.c").c_str()), 0);
    ASSERT_EQ(symlink("../G", (f + "/g").c_str()), 0);
    // A link to a file is a file; a dangling or looping link is a file that
    // cannot be counted; links to folders are not walked.
    EXPECT_EQ(Sorted(WalkFolder(f).accepted),
              (Paths{f + "/alias.c", f + "/dangling.c", f + "/loop1.c", f + "/loop2.c", f + "/real.c"}));
}

TEST(DirWalk, FifosAndOddNamesKeepTheirBytes) {
    ScratchDir dir;
    std::string f = dir.MakeDir("F");
    ASSERT_EQ(mkfifo((f + "/pipe.c").c_str(), 0600), 0);
    const std::string odd[] = {"new\nline.c", "quote\".c", "back\\slash.c", "bad\xff\xfe.c", "tab\t.c", "sp ace.c"};
    for (const std::string& n : odd) dir.Write("F/" + n, "x");
    Paths expected;
    for (const std::string& n : odd) expected.push_back(f + "/" + n);
    EXPECT_EQ(Sorted(WalkFolder(f).accepted), Sorted(expected));
}

TEST(DirWalk, FoldersThatCannotBeReadAreReportedAndSkipped) {
    ScratchDir dir;
    dir.Write("F/a.c", "x");
    // A chain of folders deeper than the longest path the system opens.
    std::string f = dir.path() + "/F";
    int fd = open(f.c_str(), O_RDONLY | O_DIRECTORY);
    std::string name(200, 'd');
    std::string deepest = f;
    for (int level = 0; level < 25; ++level) {
        ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
        int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        deepest += "/" + name;
    }
    close(fd);
    Walk w = WalkFolder(f);
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.accepted, (Paths{f + "/a.c"}));
    ASSERT_EQ(w.unreadable.size(), 1u);
    EXPECT_GT(w.unreadable[0].size(), 4000u);

    Walk missing = WalkFolder(dir.path() + "/nothing");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.unreadable, (Paths{dir.path() + "/nothing"}));
    Walk file = WalkFolder(f + "/a.c");
    EXPECT_FALSE(file.ok) << "a file is not a folder to walk";
    EXPECT_FALSE(WalkFolder("").ok);
}

}  // namespace

// A bind mount of /proc inside a scratch tree, undone when it goes (lazily,
// so the tree's removal never reaches into /proc).
class ProcMount {
public:
    explicit ProcMount(const std::string& at) : m_at(at) {
        m_mounted = mount("/proc", at.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~ProcMount() {
        if (m_mounted) umount2(m_at.c_str(), MNT_DETACH);
    }
    ProcMount(const ProcMount&) = delete;
    ProcMount& operator=(const ProcMount&) = delete;
    bool mounted() const { return m_mounted; }

private:
    std::string m_at;  // the mount point
    bool m_mounted;    // the bind mount was made
};

// Pseudo file systems are never walked: a chosen folder on one is an open
// error, and below a walk they are passed over, so adding "/" with a mask
// that takes every file ends, and offers no file of /proc or /sys. Shown on
// a small tree that holds a bind mount of /proc, not on all of "/".
TEST(DirWalk, PseudoFileSystemsAreNotWalked) {
    for (const char* pseudo : {"/proc", "/sys"}) {
        struct stat st;
        if (stat(pseudo, &st) != 0) continue;
        int error = 0;
        bool ok = TraverseDirectory(
            pseudo, "*", [&](const std::string& p) { ADD_FAILURE() << p; },
            [&](const std::string&, int e) { error = e; });
        EXPECT_FALSE(ok) << pseudo;
        EXPECT_EQ(error, ERROR_PSEUDO_FILE) << pseudo;
    }
    ScratchDir dir;
    dir.Write("t/a.c", "x");
    dir.Write("t/sub/b.c", "x");
    const std::string proc = dir.MakeDir("t/proc");
    ProcMount mounted(proc);
    if (!mounted.mounted()) GTEST_SKIP() << "a bind mount of /proc needs root: " << strerror(errno);
    struct statfs fs;
    ASSERT_EQ(statfs(proc.c_str(), &fs), 0);
    ASSERT_EQ(static_cast<unsigned long>(fs.f_type), 0x9fa0ul) << "the mount point is proc now";
    std::vector<std::string> files;
    std::vector<std::string> unreadable;
    TraverseDirectory(
        dir.path() + "/t", "*", [&](const std::string& p) { files.push_back(p); },
        [&](const std::string& d, int) { unreadable.push_back(d); });
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{dir.path() + "/t/a.c", dir.path() + "/t/sub/b.c"}));
    EXPECT_EQ(unreadable, std::vector<std::string>{}) << "passed over silently, as a link to a folder is";
}
