#include "model/write_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/readable_file.h"

const int kEndingSignals[11] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU};

namespace {

const int kMaxLinks = 40;  // links followed before a write gives up (ELOOP)

// The temporary file of one write in progress, for RemoveUnfinishedWrites,
// which may run in a signal handler: a fixed buffer, and a flag set only
// while the buffer holds a whole name. Each write takes a slot of its own,
// so writes on several threads never clear or remove each other's file.
struct UnfinishedSlot {
    std::atomic<bool> taken;     // a write owns the slot
    volatile sig_atomic_t set;   // name holds a whole name to remove
    char name[8192];             // the temporary file's path
};

// More writes at once than slots go untracked: an ending signal may then
// leave their temporary file behind, nothing worse.
UnfinishedSlot g_unfinished[16];

// A slot of its own for one write, given back when the write ends.
class UnfinishedNote {
public:
    UnfinishedNote() {
        for (UnfinishedSlot& slot : g_unfinished) {
            bool expected = false;
            if (slot.taken.compare_exchange_strong(expected, true)) {
                m_slot = &slot;
                return;
            }
        }
    }
    ~UnfinishedNote() {
        if (m_slot == nullptr) return;
        m_slot->set = 0;
        m_slot->taken.store(false);
    }
    UnfinishedNote(const UnfinishedNote&) = delete;
    UnfinishedNote& operator=(const UnfinishedNote&) = delete;

    void Note(const std::string& temporary) {
        if (m_slot == nullptr || temporary.size() >= sizeof m_slot->name) return;
        memcpy(m_slot->name, temporary.c_str(), temporary.size() + 1);
        m_slot->set = 1;
    }

private:
    UnfinishedSlot* m_slot = nullptr;  // null when every slot was taken
};

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether the link at `link` (lstat `st`) is one the kernel's
// protected-symlinks rule would not follow for this user: in a sticky
// folder that every user may write (/tmp), a link owned by neither the
// folder's owner nor the user may have been put there to redirect a write.
bool IsSharedFolderLink(const std::string& link, const struct stat& st) {
    const std::string folder = FolderOf(link);
    struct stat dir;
    if (stat(folder.empty() ? "." : folder.c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return shared && st.st_uid != dir.st_uid && st.st_uid != geteuid();
}

// What marks a temporary file as ours: ".NAME.quorvel-HOST-PID.XXXXXX",
// the host and process that write it, so that one left by a process that
// was killed outright (SIGKILL, a power cut) is known as stale later.
const char kTemporaryMark[] = ".quorvel-";

// This machine's name as temporary names carry it: at most 32 bytes, no
// '/', '.' or '-' (which end its parts).
std::string HostPart() {
    char host[256] = "";
    if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::string part;
    for (const char* c = host; *c != '\0' && part.size() < 32; ++c) {
        part += *c == '/' || *c == '.' || *c == '-' ? '_' : *c;
    }
    return part.empty() ? std::string("host") : part;
}

// Removes the temporary files in `dir` that a process of this host, gone
// now, left behind. Only files of this user, in our own form, are touched.
void RemoveStaleTemporaries(const std::string& dir, const std::string& host) {
    DIR* folder = opendir(dir.empty() ? "." : dir.c_str());
    if (folder == nullptr) return;
    const std::string mark = kTemporaryMark + host + "-";
    while (struct dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        const size_t at = name.rfind(mark);
        // ".NAME" + mark + digits + ".XXXXXX"
        if (name[0] != '.' || at == std::string::npos || at < 2 || name.size() < at + mark.size() + 8) continue;
        const std::string pid = name.substr(at + mark.size(), name.size() - 7 - at - mark.size());
        if (name[name.size() - 7] != '.' || pid.empty() || pid.size() > 9 ||
            pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t writer = static_cast<pid_t>(std::stol(pid));
        if (writer <= 0 || writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH) continue;
        const std::string path = dir + name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) unlink(path.c_str());
    }
    closedir(folder);
}

// The file a write to `path` replaces: links are followed (a chain of them,
// and a dangling link names the file to create), so the output lands in
// the file the user sees and the link stays a link. 0, or why the write is
// refused: a folder (EISDIR), a device, FIFO or socket (ERROR_NOT_REGULAR),
// a file the process may not write (EACCES, EROFS), a loop of links
// (ELOOP), a link the kernel's protected-symlinks rule would not follow
// (ERROR_SHARED_LINK), or what lstat said.
int ResolveTarget(const std::string& path, std::string* target) {
    *target = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st;
        if (lstat(target->c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (S_ISREG(st.st_mode)) {
            return faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
        }
        if (S_ISDIR(st.st_mode)) return EISDIR;
        if (!S_ISLNK(st.st_mode)) return ERROR_NOT_REGULAR;
        if (IsSharedFolderLink(*target, st)) return ERROR_SHARED_LINK;
        std::vector<char> link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        ssize_t n = readlink(target->c_str(), link.data(), link.size());
        if (n < 0) return errno;
        if (static_cast<size_t>(n) >= link.size()) return ENAMETOOLONG;  // it grew meanwhile
        std::string next(link.data(), static_cast<size_t>(n));
        *target = !next.empty() && next[0] == '/' ? next : FolderOf(*target) + next;
    }
    return ELOOP;
}

// A temporary file beside `path`: ".NAME.quorvel-HOST-PID.XXXXXX", with
// NAME cut so that the whole fits the folder's name limit, noted in `note`
// before any ending signal can strike. It gets the mode a new file there
// would get, or the mode, owner and group of the file it replaces (owner
// and group where the process may set them). -1 with errno on failure.
int CreateTemporary(const std::string& path, UnfinishedNote* note, std::string* temporary) {
    std::string dir = FolderOf(path);
    std::string base = path.substr(dir.size());
    const std::string host = HostPart();
    RemoveStaleTemporaries(dir, host);
    const std::string mark = kTemporaryMark + host + "-" + std::to_string(getpid());
    long limit = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = 255;
    const size_t decoration = 8 + mark.size();  // the leading '.', the mark and ".XXXXXX"
    if (base.size() + decoration > static_cast<size_t>(limit)) {
        base.resize(static_cast<size_t>(limit) > decoration ? static_cast<size_t>(limit) - decoration : 1);
    }
    *temporary = dir + "." + base + mark + ".XXXXXX";
    // A signal between the file's creation and its note would leave it
    // behind: the ending signals wait until both are done.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    int fd = mkstemp(&(*temporary)[0]);
    int error = errno;
    if (fd >= 0) note->Note(*temporary);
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
            // Not permitted: the file becomes the writer's, as any new file.
        }
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);  // after fchown, which may clear set-id bits
    return fd;
}

}  // namespace

int WriteFileWith(const char* path, const std::function<bool(FILE*)>& write) {
    if (path == nullptr || *path == '\0') return EINVAL;
    std::string target;
    int refused = ResolveTarget(path, &target);
    if (refused != 0) return refused;
    UnfinishedNote note;
    std::string temporary;
    int fd = CreateTemporary(target, &note, &temporary);
    if (fd < 0) return errno;
    FILE* out = fdopen(fd, "wb");
    int error = 0;
    if (out == nullptr) {
        error = errno;
        close(fd);
    } else {
        errno = 0;
        if (!write(out)) error = errno != 0 ? errno : EIO;
        if (error == 0 && fflush(out) != 0) error = errno;
        if (error == 0 && fsync(fileno(out)) != 0) error = errno;
        if (fclose(out) != 0 && error == 0) error = errno;
    }
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
    return error;
}

void RemoveUnfinishedWrites() {
    for (UnfinishedSlot& slot : g_unfinished) {
        if (slot.set) unlink(slot.name);
    }
}

void EndAfterRemovingWrites(int signal) {
    RemoveUnfinishedWrites();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void RemoveUnfinishedWritesOnSignals() {
    for (int signal : kEndingSignals) std::signal(signal, EndAfterRemovingWrites);
    std::signal(SIGXFSZ, SIG_IGN);
}
