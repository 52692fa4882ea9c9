/*
 * Gives a test its own folder on disk and reads back what the test produced. The constructor makes
 * the folder, the other methods build their paths from m_path, and the destructor removes the
 * tree. Making the over-long chain and removing it both step from one open folder to the next,
 * since a full path would fail there.
 */
#include "tests/support/scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes `name` inside the open folder `parent`, relative to it all the
// way down, so trees deeper than the longest path are removed too.
void RemoveAt(int parent, const char* name) {
    struct stat st;
    // A link is looked at itself, not followed, so removing it leaves its target alone.
    if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        fchmodat(parent, name, 0700, 0);  // a test may have taken the permissions away
        int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (fd >= 0) {
            DIR* dir = fdopendir(fd);
            while (struct dirent* e = readdir(dir)) {
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") RemoveAt(fd, e->d_name);
            }
            // closedir also closes fd, which the recursion above needed as its parent; the folder
            // can be removed only once it is empty.
            closedir(dir);
        }
        unlinkat(parent, name, AT_REMOVEDIR);
    } else {
        unlinkat(parent, name, 0);
    }
}

}  // namespace

ScratchDir::ScratchDir() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorvel-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

ScratchDir::~ScratchDir() {
    RemoveAt(AT_FDCWD, m_path.c_str());
}

std::string ScratchDir::MakeDir(const std::string& name) const {
    std::string full = m_path;
    size_t start = 0;
    while (start < name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        full += "/" + name.substr(start, slash - start);
        // The result is ignored because the folder may already exist: "a/b" makes "a", then "a/b",
        // and a second call returns the same path.
        mkdir(full.c_str(), 0755);
        start = slash + 1;
    }
    return full;
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) MakeDir(name.substr(0, slash));
    std::string full = m_path + "/" + name;
    FILE* f = fopen(full.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + full);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return full;
}

std::string ReadFileBytes(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return "<missing>";
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
    return text;
}

std::string ScratchDir::MakeTooDeep(const std::string& name) const {
    const std::string top = MakeDir(name);
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY);
    const std::string segment(200, 'd');
    // Each step adds 201 bytes: from a top of 50 bytes, 21 folders reach 4271, past Linux's
    // PATH_MAX of 4096.
    for (size_t length = top.size(); fd >= 0 && length <= 4200; length += segment.size() + 1) {
        mkdirat(fd, segment.c_str(), 0755);
        int next = openat(fd, segment.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
    }
    if (fd >= 0) close(fd);
    return top;
}

std::string PageBlock(const std::string& page, const std::string& id) {
    const std::string open = "<script type=\"application/json\" id=\"" + id + "\">";
    const size_t start = page.find(open);
    if (start == std::string::npos) return "<none>";
    const size_t from = start + open.size();
    // Without a closing tag the count is huge and substr takes the rest of the page.
    std::string text = page.substr(from, page.find("</script>", from) - from);
    for (size_t at = text.find("\\u003c"); at != std::string::npos; at = text.find("\\u003c", at + 1)) {
        text.replace(at, 6, "<");
    }
    return text;
}
