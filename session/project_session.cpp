/*
 * Keeps a project's unsaved state and turns selected rows into the paths that history and function
 * reading work on. Settling and recovering write `changed` and `offeredPath` together, and the
 * keeping rules read them back. The work tree question caches its answer in the session, while the
 * folder and file lists are built afresh on each call. Rows without a path are passed over.
 */
#include "session/project_session.h"

#include <set>

#include "gitrev/work_tree.h"
#include "model/tree_place.h"

void SessionSettled(ProjectSession* session) {
    session->changed = false;
    session->offeredPath.clear();
}

void SessionRecovered(ProjectSession* session, const std::string& originalPath) {
    session->changed = true;
    session->offeredPath = originalPath;
}

bool SessionNeedsKeeping(const ProjectSession& session) {
    return session.changed && session.tree != nullptr && TreeCount(session.tree) > 0;
}

std::string SessionKeptName(const ProjectSession& session, const std::string& projectPath) {
    return projectPath.empty() ? session.offeredPath : projectPath;
}

// The cache is keyed by the base's path, and a failed look is kept too: moving from /a to /b looks
// once more, asking again for /b opens nothing. Without a base the answer is false and the cache
// stays as it was.
bool SessionInWorkTree(ProjectSession* session) {
    const TreePlace base = session->tree != nullptr ? TreeBase(session->tree) : TreePlace{nullptr, 0};
    std::string scratch;
    const char* path = base.node != nullptr ? PlacePath(base, &scratch) : nullptr;
    if (path == nullptr || *path == '\0') return false;
    if (path != session->historyBase) {
        session->historyBase = path;
        WorkTree work;
        RevError error;
        session->historyBaseOk = OpenWorkTree(session->historyBase, &work, &error) == REV_OK;
    }
    return session->historyBaseOk;
}

std::vector<std::string> HistoryFolders(ProjectTree* tree, const std::vector<uint32_t>& selected) {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    std::string scratch;
    for (const uint32_t entry : selected) {
        const char* path = TreePathAt(tree, entry, &scratch);
        if (path == nullptr) continue;
        std::string folder = path;
        // rfind gives npos for a path without '/', and erasing from beyond the end would throw;
        // with the smaller value nothing is erased.
        if (TreeTypeAt(tree, entry) == NODE_FILE) folder.erase(std::min(folder.size(), folder.rfind('/')));
        if (!folder.empty() && seen.insert(folder).second) paths.push_back(folder);
    }
    if (paths.empty()) {
        const TreePlace base = TreeBase(tree);
        const char* path = base.node != nullptr ? PlacePath(base, &scratch) : nullptr;
        if (path != nullptr && *path != '\0') paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> FunctionFilePaths(ProjectTree* tree, const std::vector<uint32_t>& selected) {
    std::set<std::string> files, folders;
    std::string scratch;
    for (const uint32_t entry : selected) {
        const char* path = TreePathAt(tree, entry, &scratch);
        if (path == nullptr) continue;
        (TreeTypeAt(tree, entry) == NODE_FILE ? files : folders).insert(path);
    }
    const bool all = files.empty() && folders.empty();
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        if (TreeTypeAt(tree, i) != NODE_FILE) continue;
        const char* path = TreePathAt(tree, i, &scratch);
        if (path == nullptr) continue;
        bool chosen = all || files.count(path) > 0;
        // Climbs from the file through its parents until one was selected: /p/src/a.c asks for
        // /p/src, /p and then /, where the length of 1 ends the loop. Whole names are compared, so
        // a selected /p/sr does not take in /p/src.
        for (std::string folder = path; !chosen && folder.size() > 1;) {
            const size_t slash = folder.rfind('/');
            if (slash == std::string::npos) break;
            folder.erase(slash == 0 ? 1 : slash);
            chosen = folders.count(folder) > 0;
        }
        if (chosen) paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> UnreadFilePaths(const std::vector<CountedItem>& failed) {
    std::vector<std::string> paths;
    for (const CountedItem& item : failed) {
        if (item.kind == ITEM_FILE) paths.push_back(item.path);
    }
    return paths;
}
