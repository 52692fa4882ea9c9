#include "addfiles/dir_walk.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include "model/readable_file.h"

namespace {

enum EntryKind { ENTRY_FILE, ENTRY_DIR, ENTRY_SKIP };

struct Entry {
    std::string name;  // the name as the system gave it
    EntryKind kind;    // what the walk does with it
};

// Classifies one entry by its own attributes.
EntryKind KindOf(const std::string& path, unsigned char type) {
    struct stat st;
    if (type == DT_UNKNOWN) {
        if (lstat(path.c_str(), &st) != 0) return ENTRY_FILE;  // gone: counting will say why
        if (S_ISDIR(st.st_mode)) return ENTRY_DIR;
        if (S_ISREG(st.st_mode)) return ENTRY_FILE;
        type = S_ISLNK(st.st_mode) ? DT_LNK : DT_FIFO;
    }
    switch (type) {
    case DT_DIR: return ENTRY_DIR;
    case DT_REG: return ENTRY_FILE;
    case DT_LNK:
        // A link is never followed into a folder: a link to ".." or two
        // links to each other would make the walk endless. A dangling link
        // is a file that cannot be counted.
        if (stat(path.c_str(), &st) != 0) return ENTRY_FILE;
        if (S_ISDIR(st.st_mode)) return ENTRY_SKIP;
        return S_ISREG(st.st_mode) ? ENTRY_FILE : ENTRY_SKIP;
    default:
        // FIFOs, sockets and devices hold no source: opening a FIFO to
        // count it would wait for a writer forever.
        return ENTRY_SKIP;
    }
}

// Reads one folder's visible entries in enumeration order. False, with
// errno, when the folder cannot be read. A folder of a pseudo file system
// (proc, sysfs and their kind) is not read: its files can block a reader
// or never end, and its folders can be endless. It gives no entries, and
// errno ERROR_PSEUDO_FILE.
bool ListFolder(const std::string& dir, std::vector<Entry>* entries) {
    DIR* handle = opendir(dir.empty() ? "/" : dir.c_str());
    if (handle == nullptr) return false;
    if (OnPseudoFileSystem(dirfd(handle))) {
        closedir(handle);
        errno = ERROR_PSEUDO_FILE;
        return false;
    }
    int error = 0;
    for (;;) {
        errno = 0;  // readdir tells the end from a failure only by errno
        struct dirent* d = readdir(handle);
        if (d == nullptr) {
            error = errno;
            break;
        }
        if (d->d_name[0] == '.') continue;  // hidden, and "." and ".."
        std::string name(d->d_name);
        entries->push_back(Entry{name, KindOf(dir + "/" + name, d->d_type)});
    }
    closedir(handle);
    errno = error;
    return error == 0;
}

// The walk below the top: subfolders first, each completely, then files.
// A pseudo file system met on the way (/proc below a walk of /) is passed
// over without a word, as a link to a folder is. WALK_STOP when a handler
// ended the walk.
WalkAction WalkBelow(const std::string& dir, DirTraverser* traverser) {
    std::vector<Entry> entries;
    if (!ListFolder(dir, &entries)) {
        if (errno != ERROR_PSEUDO_FILE) traverser->OnOpenError(dir, errno);
        return WALK_CONTINUE;
    }
    for (const Entry& e : entries) {
        if (e.kind != ENTRY_DIR) continue;
        std::string path = dir + "/" + e.name;
        const WalkAction action = traverser->OnDir(path);
        if (action == WALK_STOP || (action == WALK_CONTINUE && WalkBelow(path, traverser) == WALK_STOP)) {
            return WALK_STOP;
        }
    }
    for (const Entry& e : entries) {
        if (e.kind == ENTRY_FILE && traverser->OnFile(dir + "/" + e.name) == WALK_STOP) return WALK_STOP;
    }
    return WALK_CONTINUE;
}

}  // namespace

void DirTraverser::OnOpenError(const std::string&, int) {}

bool WalkChosenFolder(const std::string& folder, DirTraverser* traverser) {
    if (folder.empty()) {
        traverser->OnOpenError(folder, ENOENT);
        return false;
    }
    // "/" becomes "", so that its entries are joined as "/name".
    std::string dir = folder;
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    std::vector<Entry> entries;
    if (!ListFolder(dir, &entries)) {
        traverser->OnOpenError(folder, errno);
        return false;
    }
    for (const Entry& e : entries) {
        std::string path = dir + "/" + e.name;
        WalkAction action = WALK_CONTINUE;
        if (e.kind == ENTRY_DIR) {
            action = traverser->OnDir(path);
            if (action == WALK_CONTINUE) action = WalkBelow(path, traverser);
            if (action == WALK_SKIP) action = WALK_CONTINUE;
        } else if (e.kind == ENTRY_FILE) {
            action = traverser->OnFile(path);
        }
        if (action == WALK_STOP) break;
    }
    return true;
}
