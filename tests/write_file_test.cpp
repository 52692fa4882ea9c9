// The safe write every output goes through: writes at once on several
// threads each keep their own temporary file, so an ending signal removes
// every one of them and a finished write never clears another's.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <dirent.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/readable_file.h"
#include "model/write_file.h"
#include "tests/support/scratch_dir.h"

namespace {

// The temporary files in `folder`: names starting with '.'.
std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (struct dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name[0] == '.' && name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

// Two writes that wait inside their writer until released.
class HeldWrites {
public:
    HeldWrites(const std::string& first, const std::string& second) {
        for (const std::string& path : {first, second}) {
            m_threads.emplace_back([this, path]() {
                int error = WriteFileWith(path.c_str(), [this](FILE* out) {
                    fputs("new", out);
                    std::unique_lock<std::mutex> lock(m_mutex);
                    ++m_inside;
                    m_changed.notify_all();
                    m_changed.wait(lock, [this]() { return m_released; });
                    return true;
                });
                std::lock_guard<std::mutex> lock(m_mutex);
                m_results.push_back(error);
            });
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this]() { return m_inside == 2; });
    }
    // Lets both writes finish; their results.
    std::vector<int> Release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        for (std::thread& t : m_threads) t.join();
        return m_results;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_inside = 0;
    bool m_released = false;
    std::vector<int> m_results;
    std::vector<std::thread> m_threads;
};

TEST(WriteFile, AnEndingSignalRemovesEveryWriteInProgress) {
    ScratchDir dir;
    const std::string a = dir.Write("a.qvp", "old a"), b = dir.Write("b.qvp", "old b");
    HeldWrites writes(a, b);
    EXPECT_EQ(Temporaries(dir.path()).size(), 2u);
    RemoveUnfinishedWrites();  // what the handler of an ending signal does
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
    for (int error : writes.Release()) EXPECT_EQ(error, ENOENT) << "the removed write fails";
    EXPECT_EQ(ReadFileBytes(a), "old a");
    EXPECT_EQ(ReadFileBytes(b), "old b");
}

TEST(WriteFile, WritesAtOnceFinishEachOnItsOwn) {
    ScratchDir dir;
    const std::string a = dir.path() + "/a.svg", b = dir.path() + "/b.svg";
    HeldWrites writes(a, b);
    for (int error : writes.Release()) EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadFileBytes(a), "new");
    EXPECT_EQ(ReadFileBytes(b), "new");
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
    dir.Write(".kept", "not ours");
    RemoveUnfinishedWrites();
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{".kept"}) << "finished writes are no longer noted";
}

// A temporary file left by a process of this host that is gone (killed
// outright) is removed at the next write into its folder; one of a live
// process, of another host, or not in our form stays.
TEST(WriteFile, StaleTemporariesOfDeadWritersAreRemoved) {
    ScratchDir dir;
    char host[256] = "";
    gethostname(host, sizeof host - 1);
    std::string hostPart;
    for (const char* c = host; *c != '\0' && hostPart.size() < 32; ++c) {
        hostPart += *c == '/' || *c == '.' || *c == '-' ? '_' : *c;
    }
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string dead = ".p.qvp.quorvel-" + hostPart + "-" + std::to_string(gone) + ".Ab12Cd";
    const std::string live = ".p.qvp.quorvel-" + hostPart + "-" + std::to_string(getppid()) + ".Ab12Cd";
    const std::string elsewhere = ".p.qvp.quorvel-otherhost-" + std::to_string(gone) + ".Ab12Cd";
    const std::string notOurs = ".p.qvp.Ab12Cd";
    for (const std::string& name : {dead, live, elsewhere, notOurs}) dir.Write(name, "half a project");
    ASSERT_EQ(WriteFileWith((dir.path() + "/p.qvp").c_str(), [](FILE* out) { return fputs("{}", out) >= 0; }), 0);
    std::vector<std::string> left = Temporaries(dir.path());
    std::sort(left.begin(), left.end());
    std::vector<std::string> want = {live, elsewhere, notOurs};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
}

// A link in a sticky folder every user may write, owned by another user,
// is not followed (another user could aim it at the user's own files); the
// user's own link there is.
TEST(WriteFile, ALinkOfAnotherUserInASharedFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "making a link of another user needs root";
    ScratchDir dir;
    const std::string shared = dir.MakeDir("shared");
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string victim = dir.Write("victim", "secret");
    const std::string theirs = shared + "/theirs.qvp", mine = shared + "/mine.qvp";
    ASSERT_EQ(symlink(victim.c_str(), theirs.c_str()), 0);
    ASSERT_EQ(lchown(theirs.c_str(), 12345, 12345), 0);
    ASSERT_EQ(symlink(victim.c_str(), mine.c_str()), 0);
    auto write = [](const std::string& path) {
        return WriteFileWith(path.c_str(), [](FILE* out) { return fputs("project", out) >= 0; });
    };
    EXPECT_EQ(write(theirs), ERROR_SHARED_LINK);
    EXPECT_EQ(ReadFileBytes(victim), "secret");
    EXPECT_EQ(write(mine), 0);
    EXPECT_EQ(ReadFileBytes(victim), "project");
    // Outside a sticky folder the same link is followed, as before.
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    EXPECT_EQ(write(theirs), 0);
}

}  // namespace
