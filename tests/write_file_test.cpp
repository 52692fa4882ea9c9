// The safe write every output goes through: writes at once on several
// threads each keep their own temporary file, so an ending signal removes
// every one of them and a finished write never clears another's.
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <dirent.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace
