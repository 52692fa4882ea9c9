#include "gitrev/git_ignore.h"

#include <map>
#include <memory>
#include <string>

#include "gitrev/git_handle.h"
#include "gitrev/work_tree.h"

IgnoredByGit GitIgnoreRules() {
    // The work tree of each walked folder, null for one in none.
    auto trees = std::make_shared<std::map<std::string, std::shared_ptr<WorkTree>>>();
    return [trees](const std::string& root, const std::string& path, bool folder) {
        auto known = trees->find(root);
        if (known == trees->end()) {
            auto work = std::make_shared<WorkTree>();
            RevError error;
            if (OpenWorkTree(root, work.get(), &error) != REV_OK) work.reset();
            known = trees->emplace(root, work).first;
        }
        const std::shared_ptr<WorkTree>& work = known->second;
        std::string relative;
        if (!work || !WorkTreeRelative(*work, path, &relative) || relative.empty()) return false;
        // A rule that names folders only ("build/") matches a path that ends with '/'.
        if (folder) relative += '/';
        int ignored = 0;
        return git_ignore_path_is_ignored(&ignored, work->repo.get(), relative.c_str()) == 0 && ignored == 1;
    };
}
