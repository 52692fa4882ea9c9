#include "gitrev/git_ignore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

#include "gitrev/git_handle.h"

namespace {

// Notes the .gitignore of the folder `relative` ("" for the work tree's
// root) when it is there but cannot be opened. A folder of that name gives
// no rules and git says nothing of it.
void NoteUnreadableIgnoreFile(const WorkTree& work, const std::string& relative, std::vector<std::string>* unreadable) {
    if (unreadable == nullptr) return;
    const std::string name = relative.empty() ? ".gitignore" : relative + "/.gitignore";
    const std::string path = work.root == "/" ? "/" + name : work.root + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return;
    }
    if (errno == ENOENT || errno == ENOTDIR) return;
    const std::string note = name + ": " + strerror(errno);
    for (const std::string& noted : *unreadable) {
        if (noted == note) return;
    }
    unreadable->push_back(note);
}

// The folders from the work tree's root down to `relative` itself.
void NoteFoldersDownTo(const WorkTree& work, const std::string& relative, std::vector<std::string>* unreadable) {
    NoteUnreadableIgnoreFile(work, "", unreadable);
    for (size_t end = relative.find('/'); !relative.empty(); end = relative.find('/', end + 1)) {
        NoteUnreadableIgnoreFile(work, relative.substr(0, end), unreadable);
        if (end == std::string::npos) break;
    }
}

}  // namespace

int8_t CheckGitIgnoreRules(const std::string& folder, RevError* error) {
    WorkTree work;
    const int8_t code = OpenWorkTree(folder, &work, error);
    return code == REV_NOT_WORK_TREE ? int8_t{REV_OK} : code;
}

IgnoredByGit GitIgnoreRules(std::vector<std::string>* unreadable) {
    // The work tree of each walked folder, null for one in none.
    auto trees = std::make_shared<std::map<std::string, std::shared_ptr<WorkTree>>>();
    return [trees, unreadable](const std::string& root, const std::string& path, bool folder) {
        auto known = trees->find(root);
        if (known == trees->end()) {
            auto work = std::make_shared<WorkTree>();
            RevError error;
            std::string rootRelative;
            if (OpenWorkTree(root, work.get(), &error) != REV_OK || !WorkTreeRelative(*work, root, &rootRelative)) {
                work.reset();
            } else {
                NoteFoldersDownTo(*work, rootRelative, unreadable);
            }
            known = trees->emplace(root, work).first;
        }
        const std::shared_ptr<WorkTree>& work = known->second;
        std::string relative;
        if (!work || !WorkTreeRelative(*work, path, &relative) || relative.empty()) return false;
        // A rule that names folders only ("build/") matches a path that ends with '/'.
        int ignored = 0;
        const bool leftOut = git_ignore_path_is_ignored(&ignored, work->repo.get(),
                                                        folder ? (relative + '/').c_str() : relative.c_str()) == 0 &&
                             ignored == 1;
        // A folder the walk enters may hold rules git cannot read.
        if (folder && !leftOut) NoteUnreadableIgnoreFile(*work, relative, unreadable);
        return leftOut;
    };
}
