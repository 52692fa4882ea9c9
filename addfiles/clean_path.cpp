/*
 * Builds full paths by text alone, splitting at '/' and joining the kept segments again; only the
 * working directory is asked of the system.
 */
#include "addfiles/clean_path.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

std::string CleanPath(const std::string& path, const std::string& workingDir) {
    if (path.empty()) return path;
    std::string whole = path[0] == '/' ? path : workingDir + "/" + path;
    std::vector<std::string> segments;
    size_t start = 0;
    // A missing slash counts as one at the end, so start finally reaches size() + 1 and the loop
    // ends. "/a/../b/" pushes a, pops it, pushes b and drops the empty last segment, giving "/b".
    while (start <= whole.size()) {
        size_t slash = whole.find('/', start);
        if (slash == std::string::npos) slash = whole.size();
        std::string seg = whole.substr(start, slash - start);
        if (seg == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segments.push_back(seg);
        }
        start = slash + 1;
    }
    std::string clean;
    for (const std::string& seg : segments) clean += "/" + seg;
    return clean.empty() ? "/" : clean;
}

std::string WorkingDirectory() {
    // Given a null buffer, getcwd allocates one itself, so it has to be freed after the copy.
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) return std::string();
    std::string dir(cwd);
    free(cwd);
    return dir;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}
