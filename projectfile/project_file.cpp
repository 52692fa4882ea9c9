#include "projectfile/project_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/readable_file.h"
#include "projectfile/item_record.h"
#include "projectfile/project_reader.h"
#include "projectfile/project_writer.h"

namespace {

// The reader and the writer keep their state in one set of process-wide
// records (the parser, the record registry, the staging area). One save or
// load holds them at a time, from any thread, and leaves no tree bound when
// it ends, so a second project (the old side of a comparison) can be loaded
// beside the current one and freed again without harm.
std::mutex g_projectIo;

class ProjectIoSession {
public:
    explicit ProjectIoSession(ProjectTree* tree) : m_lock(g_projectIo) {
        BeginProjectIo();
        BindProject(tree);
    }
    ~ProjectIoSession() {
        ClearItemStaging();  // a path it holds is the tree's, or its own
        g_item.tree = nullptr;
    }
    ProjectIoSession(const ProjectIoSession&) = delete;
    ProjectIoSession& operator=(const ProjectIoSession&) = delete;

private:
    std::lock_guard<std::mutex> m_lock;  // held for the whole save or load
};

const size_t kFirstChunk = 256;
const size_t kLargestChunk = 1u << 24;  // far above any entry a path can make
const size_t kReadBlock = 128;
const int kMaxLinks = 40;               // links followed before a save gives up (ELOOP)

// The temporary file of the save in progress, for RemoveUnfinishedSave,
// which may run in a signal handler: a fixed buffer, and a flag set only
// while the buffer holds a whole name.
char g_unfinished[8192];
volatile sig_atomic_t g_unfinishedSet = 0;

void NoteUnfinished(const std::string& temporary) {
    g_unfinishedSet = 0;
    if (temporary.size() >= sizeof g_unfinished) return;
    memcpy(g_unfinished, temporary.c_str(), temporary.size() + 1);
    g_unfinishedSet = 1;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save to `path` writes: links are followed (a chain of them,
// and a dangling link names the file to create), so the project lands in
// the file the user sees and the link stays a link. 0, or why the save is
// refused: a folder (EISDIR), a device, FIFO or socket (ERROR_NOT_REGULAR),
// a loop of links (ELOOP), or what lstat said.
int ResolveSaveTarget(const std::string& path, std::string* target) {
    *target = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st;
        if (lstat(target->c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (S_ISREG(st.st_mode)) return 0;
        if (S_ISDIR(st.st_mode)) return EISDIR;
        if (!S_ISLNK(st.st_mode)) return ERROR_NOT_REGULAR;
        std::vector<char> link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        ssize_t n = readlink(target->c_str(), link.data(), link.size());
        if (n < 0) return errno;
        if (static_cast<size_t>(n) >= link.size()) return ENAMETOOLONG;  // it grew meanwhile
        std::string next(link.data(), static_cast<size_t>(n));
        *target = !next.empty() && next[0] == '/' ? next : FolderOf(*target) + next;
    }
    return ELOOP;
}

// A temporary file beside `path`: ".NAME.XXXXXX", with NAME cut so that
// the whole fits the folder's name limit. It gets the mode a new file there
// would get, or the mode, owner and group of the file it replaces (owner
// and group where the process may set them). -1 with errno on failure.
int CreateTemporary(const std::string& path, std::string* temporary) {
    std::string dir = FolderOf(path);
    std::string base = path.substr(dir.size());
    long limit = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = 255;
    const size_t decoration = 8;  // the leading '.' and ".XXXXXX"
    if (base.size() + decoration > static_cast<size_t>(limit)) {
        base.resize(static_cast<size_t>(limit) > decoration ? static_cast<size_t>(limit) - decoration : 1);
    }
    *temporary = dir + "." + base + ".XXXXXX";
    // An interrupt between the file's creation and NoteUnfinished would
    // leave it behind: the signals that end a program wait until both are
    // done.
    sigset_t fatal, before;
    sigemptyset(&fatal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&fatal, signal);
    pthread_sigmask(SIG_BLOCK, &fatal, &before);
    int fd = mkstemp(&(*temporary)[0]);
    int error = errno;
    if (fd >= 0) NoteUnfinished(*temporary);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (fd < 0) {
        errno = error;
        return -1;
    }
    struct stat st;
    mode_t mode;
    if (stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Not permitted: the file becomes the saver's, as any new file.
        }
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);  // after fchown, which may clear set-id bits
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

void RemoveUnfinishedSave() {
    if (g_unfinishedSet) unlink(g_unfinished);
}

int WriteProjectStream(ProjectTree* tree, FILE* out) {
    if (tree == nullptr || out == nullptr) return EINVAL;
    ProjectIoSession session(tree);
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
    return error;
}

int WriteProjectFile(ProjectTree* tree, const char* path) {
    if (tree == nullptr || path == nullptr || *path == '\0') return EINVAL;
    std::string target;
    int refused = ResolveSaveTarget(path, &target);
    if (refused != 0) return refused;
    std::string temporary;
    int fd = CreateTemporary(target, &temporary);
    if (fd < 0) return errno;
    FILE* out = fdopen(fd, "wb");
    int error = 0;
    if (out == nullptr) {
        error = errno;
        close(fd);
    } else {
        error = WriteProjectStream(tree, out);
        if (error == 0 && fsync(fileno(out)) != 0) error = errno;
        if (fclose(out) != 0 && error == 0) error = errno;
    }
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
    g_unfinishedSet = 0;
    return error;
}

LoadOutcome LoadProjectStream(ProjectTree* tree, FILE* in) {
    LoadOutcome outcome{LOAD_COMPLETE, 0, 0, 0, 0, 0};
    ProjectIoSession session(tree);
    TreeClear(tree);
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
    const ReadReport report = ProjectReadReport();
    if (rejected && report.refused) outcome.offset = report.refusedAt;
    if (!rejected) {
        if (ferror(in)) {
            outcome.status = LOAD_READ_FAILED;
            outcome.error = errno != 0 ? errno : EIO;
        } else if (!report.blank && FinishProjectIo() != 0) {
            outcome.status = LOAD_INCOMPLETE;
        }
    }
    // A file that yields no entry is an empty project only when it is blank
    // or `{}`; anything else is some other file, not a project read short.
    const bool empty = !rejected && (report.blank || (outcome.status == LOAD_COMPLETE && report.emptyObject));
    if (!report.sawEntry && !empty && outcome.status != LOAD_READ_FAILED) outcome.status = LOAD_NOT_PROJECT;
    outcome.skipped = report.skipped;
    outcome.firstSkipped = report.firstSkipped;
    outcome.files = CountFiles(tree);
    return outcome;
}

bool LoadedWhole(const LoadOutcome& outcome) { return outcome.status == LOAD_COMPLETE && outcome.skipped == 0; }

std::string SkippedText(const LoadOutcome& outcome) {
    if (outcome.skipped == 0) return std::string();
    char text[96];
    snprintf(text, sizeof text, "%u %s could not be used (the first at byte %llu)", outcome.skipped,
             outcome.skipped == 1 ? "entry" : "entries", static_cast<unsigned long long>(outcome.firstSkipped));
    return text;
}

// The file is opened without blocking (a FIFO would wait for a writer) and
// what was opened is checked before the project is emptied: a folder, a
// device, a FIFO or a file of /proc is refused and the project stays.
LoadOutcome LoadProjectFile(ProjectTree* tree, const char* path) {
    if (path == nullptr) return LoadOutcome{LOAD_OPEN_FAILED, 0, 0, EINVAL, 0, 0};
    int fd = open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LoadOutcome{LOAD_OPEN_FAILED, 0, 0, errno, 0, 0};
    struct stat st;
    int refused = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : CheckReadableFile(fd);
    FILE* in = refused == 0 ? fdopen(fd, "rb") : nullptr;
    if (in == nullptr) {
        if (refused == 0) refused = errno;
        close(fd);
        return LoadOutcome{LOAD_OPEN_FAILED, 0, 0, refused, 0, 0};
    }
    LoadOutcome outcome = LoadProjectStream(tree, in);
    fclose(in);
    return outcome;
}

bool IsProjectFileName(const std::string& path) {
    static const std::string kEnding = ".qvp";
    return path.size() > kEnding.size() && path.compare(path.size() - kEnding.size(), kEnding.size(), kEnding) == 0;
}
