#include "projectfile/unsaved_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

#include "projectfile/project_file.h"

namespace {

const char kUnsavedName[] = "unsaved.qvp";  // the name part for a project never saved
const size_t kTimeLength = 19;              // "2026-12-17T09-30-00"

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

// Makes `path` and the folders above it, each 0700, where missing.
int MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos || slash + 1 == path.size()) return 0;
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
    int error = MakeFolders(folder);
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
    if (error == 0 && written != nullptr) *written = path;
    return error;
}

std::vector<std::string> ListUnsavedCopies(size_t most) {
    std::vector<std::string> names;
    const std::string folder = UnsavedFolder();
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (struct dirent* entry = readdir(dir)) {
        if (IsCopyName(entry->d_name)) names.push_back(entry->d_name);
    }
    closedir(dir);
    // Newest first: by the time, then by the number after it.
    auto key = [](const std::string& name) {
        size_t blank = name.find(' ', kTimeLength);
        long n = blank > kTimeLength ? strtol(name.c_str() + kTimeLength + 1, nullptr, 10) : 1;
        return std::make_pair(name.substr(0, kTimeLength), n);
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return key(a) > key(b); });
    if (names.size() > most) names.resize(most);
    for (std::string& name : names) name = folder + name;
    return names;
}

std::string OriginalNameOf(const std::string& copyPath) {
    const std::string name = BaseName(copyPath);
    if (!IsCopyName(name)) return std::string();
    const std::string original = name.substr(name.find(' ', kTimeLength) + 1);
    return original == kUnsavedName ? std::string() : original;
}
