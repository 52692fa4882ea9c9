// The traverser of an Add: keeps the files whose full paths match one of
// the chosen filter's masks and hands each one on.
#ifndef QUORVEL_ADDFILES_CTR_DIR_TRAVERSER_ARRAY_H
#define QUORVEL_ADDFILES_CTR_DIR_TRAVERSER_ARRAY_H

#include <functional>
#include <string>
#include <vector>

#include "addfiles/dir_walk.h"
#include "addfiles/exclude_rules.h"

// Receives each accepted path, in walk order.
using AcceptFile = std::function<void(const std::string& path)>;

class CtrDirTraverserArray : public DirTraverser {
public:
    // `masks` is a masks string such as "*.c;*.cpp;*.h".
    CtrDirTraverserArray(const std::string& masks, AcceptFile accept);

    // Hands the path on when a mask matches it as a whole, case-sensitive,
    // and the rules keep it; with no masks nothing matches.
    WalkAction OnFile(const std::string& path) override;
    // Every folder is walked unless the rules leave it out.
    WalkAction OnDir(const std::string& path) override;

    // What the walk of `root` leaves out besides the masks (none unless set).
    void SetRules(const ExcludeRules* rules, const std::string& root);

private:
    std::vector<std::string> m_masks;      // one mask per element
    AcceptFile m_accept;                   // where accepted paths go
    const ExcludeRules* m_rules = nullptr;  // what is left out; not owned
    std::string m_root;                    // the walked folder, for the rules' relative paths
};

// Walks `path` with a CtrDirTraverserArray for `masks`. Each accepted file
// goes to `accept`; each folder that cannot be read goes to `unreadable`
// (may be empty) and the walk goes on. The walk ends early once `stopped`
// (may be empty) answers true; it is asked before each folder and file.
// False when `path` itself cannot be read.
// With `rules`, what they leave out is not handed on, and a folder they
// leave out is not entered.
bool TraverseDirectory(const std::string& path, const std::string& masks, AcceptFile accept,
                       std::function<void(const std::string& dir, int error)> unreadable,
                       std::function<bool()> stopped = nullptr, const ExcludeRules* rules = nullptr);

#endif
