#include "projectfile/project_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "projectfile/item_record.h"
#include "projectfile/project_reader.h"
#include "projectfile/project_writer.h"

namespace {

const size_t kFirstChunk = 256;
const size_t kLargestChunk = 1u << 24;  // far above any entry a path can make
const size_t kReadBlock = 128;

// A temporary file beside `path`, with the mode a new file there would get
// (or the mode of the file it replaces). -1 with errno on failure.
int CreateTemporary(const std::string& path, std::string* temporary) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    *temporary = dir + "." + base + ".XXXXXX";
    int fd = mkstemp(&(*temporary)[0]);
    if (fd < 0) return -1;
    struct stat st;
    mode_t mode;
    if (stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    return fd;
}

bool WriteAll(FILE* out, const char* text) {
    size_t n = strlen(text);
    return fwrite(text, 1, n, out) == n;
}

uint32_t CountFiles(const ProjectTree* tree) {
    uint32_t files = 0;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) files += TreeTypeAt(tree, i) == NODE_FILE;
    return files;
}

}  // namespace

int WriteProjectFile(ProjectTree* tree, const char* path) {
    if (tree == nullptr || path == nullptr || *path == '\0') return EINVAL;
    std::string temporary;
    int fd = CreateTemporary(path, &temporary);
    if (fd < 0) return errno;
    FILE* out = fdopen(fd, "wb");
    if (out == nullptr) {
        int error = errno;
        close(fd);
        unlink(temporary.c_str());
        return error;
    }
    BeginProjectIo();
    BindProject(tree);
    std::vector<char> chunk(kFirstChunk);
    int error = 0;
    for (;;) {
        int result = WriteNextEntry(chunk.data(), chunk.size());
        if (result == WRITE_TOO_LONG && chunk.size() < kLargestChunk) {
            chunk.resize(chunk.size() * 2);
            continue;
        }
        if (result == WRITE_TOO_LONG) {
            error = EOVERFLOW;
            break;
        }
        if (result != WRITE_ENTRY) break;
        if (!WriteAll(out, chunk.data())) {
            error = errno != 0 ? errno : EIO;
            break;
        }
    }
    if (error == 0 && fflush(out) != 0) error = errno;
    if (error == 0 && fsync(fileno(out)) != 0) error = errno;
    if (fclose(out) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
    ClearItemStaging();  // its path is the tree's
    return error;
}

LoadOutcome LoadProjectStream(ProjectTree* tree, FILE* in) {
    LoadOutcome outcome{LOAD_COMPLETE, 0, 0, 0};
    TreeClear(tree);
    BeginProjectIo();
    BindProject(tree);
    char block[kReadBlock];
    uint64_t total = 0;
    bool rejected = false;
    for (;;) {
        size_t got = fread(block, 1, sizeof block, in);
        size_t accepted = 0;
        if (got > 0 && FeedProjectText(block, got, &accepted) != 0) {
            outcome.status = LOAD_REJECTED;
            outcome.offset = total + accepted;
            rejected = true;
            break;
        }
        total += got;
        if (got < sizeof block) break;
    }
    if (!rejected) {
        if (ferror(in)) {
            outcome.status = LOAD_READ_FAILED;
            outcome.error = errno != 0 ? errno : EIO;
        } else if (total > 0 && FinishProjectIo() != 0) {
            outcome.status = LOAD_INCOMPLETE;
        }
    }
    outcome.files = CountFiles(tree);
    return outcome;
}

LoadOutcome LoadProjectFile(ProjectTree* tree, const char* path) {
    FILE* in = path == nullptr ? nullptr : fopen(path, "rb");
    if (in == nullptr) return LoadOutcome{LOAD_OPEN_FAILED, 0, 0, path == nullptr ? EINVAL : errno};
    // A folder opens like a file here; refuse it before the project is emptied.
    struct stat st;
    if (fstat(fileno(in), &st) == 0 && S_ISDIR(st.st_mode)) {
        fclose(in);
        return LoadOutcome{LOAD_OPEN_FAILED, 0, 0, EISDIR};
    }
    LoadOutcome outcome = LoadProjectStream(tree, in);
    fclose(in);
    return outcome;
}
