#include "projectfile/unsaved_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/readable_file.h"
#include "model/write_file.h"
#include "projectfile/project_file.h"

namespace {

const char kUnsavedName[] = "unsaved.qvp";  // the name part for a project never saved
const size_t kTimeLength = 19;              // "2026-12-17T09-30-00"
const char kOriginEnding[] = ".from";       // beside a copy: the path it was kept from

// The last segment of a path.
std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether `name` is a kept copy's: the time, perhaps "-N", a blank, a
// project file name.
bool IsCopyName(const std::string& name) {
    static const char kShape[] = "dddd-dd-ddTdd-dd-dd";
    if (name.size() <= kTimeLength + 1 || !IsProjectFileName(name)) return false;
    for (size_t i = 0; i < kTimeLength; ++i) {
        const char c = name[i];
        if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i]) return false;
    }
    size_t blank = name.find(' ', kTimeLength);
    if (blank == std::string::npos || blank + 1 == name.size()) return false;
    for (size_t i = kTimeLength; i < blank; ++i) {
        if (i == kTimeLength ? name[i] != '-' : (name[i] < '0' || name[i] > '9')) return false;
    }
    return true;
}

// Makes the folders of `path` below `base` (which must exist: HOME is
// never made), each 0700, where missing.
int MakeFolders(const std::string& base, const std::string& path) {
    struct stat st;
    if (stat(base.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    for (size_t slash = path.find('/', base.size() + 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos || slash + 1 == path.size()) return 0;
    }
}

// The kept copies are the user's alone: their folder must be a real folder
// (not a link another user may have put there) owned by the user, and is
// made 0700 where it is more open.
int CheckOwnFolder(const std::string& folder) {
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return ERROR_NOT_OWN_FOLDER;
    if ((st.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0) return errno;
    return 0;
}

// Where the folders of the kept copies start: XDG_STATE_HOME's parent when
// it is given (it and the folders below it are made where missing), else
// HOME itself.
std::string FolderBase() {
    const char* state = getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return "/";
    const char* home = getenv("HOME");
    return home != nullptr && home[0] == '/' ? std::string(home) : std::string();
}

// The name part after the time: "kernel.qvp" of "... kernel.qvp".
std::string ProjectPartOf(const std::string& copyName) {
    return copyName.substr(copyName.find(' ', kTimeLength) + 1);
}

// The names of the kept copies in `folder`, newest first: by the time, then
// by the number after it.
std::vector<std::string> ListCopyNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (struct dirent* entry = readdir(dir)) {
        if (IsCopyName(entry->d_name)) names.push_back(entry->d_name);
    }
    closedir(dir);
    auto key = [](const std::string& name) {
        size_t blank = name.find(' ', kTimeLength);
        long n = blank > kTimeLength ? strtol(name.c_str() + kTimeLength + 1, nullptr, 10) : 1;
        return std::make_pair(name.substr(0, kTimeLength), n);
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return key(a) > key(b); });
    return names;
}

// The note beside a copy, at most `most` bytes of a regular file; "" when
// there is none.
std::string ReadOrigin(const std::string& notePath, size_t most) {
    std::string text;
    const int fd = open(notePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return text;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= most) {
        text.resize(static_cast<size_t>(st.st_size));
        if (read(fd, &text[0], text.size()) != static_cast<ssize_t>(text.size())) text.clear();
    }
    close(fd);
    return text;
}

// Notes the path a copy was kept from in a small file beside it. A copy
// whose note could not be written still recovers, with its name alone.
void WriteOrigin(const std::string& copyPath, const std::string& projectPath) {
    if (projectPath.empty() || projectPath[0] != '/') return;
    const std::string note = copyPath + kOriginEnding;
    const int error = WriteFileWith(note.c_str(), [&](FILE* out) {
        return fwrite(projectPath.data(), 1, projectPath.size(), out) == projectPath.size();
    });
    if (error == 0) chmod(note.c_str(), 0600);
}

// Removes the copies of `projectName` beyond the newest kUnsavedCopiesKept
// that are at least kUnsavedCopyDays old at `now`, with their notes.
void PruneCopies(const std::string& folder, const std::string& projectName, std::time_t now) {
    size_t seen = 0;
    for (const std::string& name : ListCopyNames(folder)) {
        if (ProjectPartOf(name) != projectName || ++seen <= kUnsavedCopiesKept) continue;
        const std::string path = folder + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < static_cast<std::time_t>(kUnsavedCopyDays) * 24 * 60 * 60) continue;
        unlink(path.c_str());
        unlink((path + kOriginEnding).c_str());
    }
}

}  // namespace

std::string UnsavedFolder() {
    const char* state = getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/quorvel/";
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/quorvel/";
    return std::string();
}

std::string UnsavedCopyName(std::time_t when, const std::string& projectPath) {
    struct tm local;
    localtime_r(&when, &local);
    char time[32];
    strftime(time, sizeof time, "%Y-%m-%dT%H-%M-%S", &local);
    std::string name = BaseName(projectPath);
    if (name.empty()) name = kUnsavedName;
    if (!IsProjectFileName(name)) name += ".qvp";  // listed only with the ending
    return std::string(time) + " " + name;
}

int KeepUnsavedProject(ProjectTree* tree, const std::string& projectPath, std::time_t when, std::string* written) {
    const std::string folder = UnsavedFolder();
    if (folder.empty()) return ENOENT;
    int error = MakeFolders(FolderBase(), folder);
    if (error == 0) error = CheckOwnFolder(folder.substr(0, folder.size() - 1));
    if (error != 0) return error;
    const std::string name = UnsavedCopyName(when, projectPath);
    std::string path = folder + name;
    // A second copy in the same second gets a number after the time, so
    // that it neither replaces the first nor sorts before it.
    struct stat st;
    for (int n = 2; lstat(path.c_str(), &st) == 0; ++n) {
        path = folder + name.substr(0, kTimeLength) + "-" + std::to_string(n) + name.substr(kTimeLength);
    }
    error = WriteProjectFile(tree, path.c_str());
    if (error != 0) return error;
    // Readable by the user alone, as the folder already makes it.
    chmod(path.c_str(), 0600);
    WriteOrigin(path, projectPath);
    PruneCopies(folder, name.substr(kTimeLength + 1), when);
    if (written != nullptr) *written = path;
    return 0;
}

std::vector<std::string> ListUnsavedCopies(size_t most) {
    const std::string folder = UnsavedFolder();
    std::vector<std::string> names = ListCopyNames(folder);
    if (names.size() > most) names.resize(most);
    for (std::string& name : names) name = folder + name;
    return names;
}

std::string OriginalNameOf(const std::string& copyPath) {
    const std::string name = BaseName(copyPath);
    if (!IsCopyName(name)) return std::string();
    const std::string original = ProjectPartOf(name);
    return original == kUnsavedName ? std::string() : original;
}

// The note is believed only where it names the same file as the copy's
// name does, so a stray note never offers a path of another project.
std::string OriginalPathOf(const std::string& copyPath) {
    const std::string name = OriginalNameOf(copyPath);
    if (name.empty()) return name;
    const std::string noted = ReadOrigin(copyPath + kOriginEnding, 65536);
    if (!noted.empty() && noted[0] == '/' && (BaseName(noted) == name || BaseName(noted) + ".qvp" == name)) {
        return noted;
    }
    return name;
}
