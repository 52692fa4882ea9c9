#include "addfiles/ctr_dir_traverser_array.h"

#include <utility>

#include "addfiles/match_wild.h"

CtrDirTraverserArray::CtrDirTraverserArray(const std::string& masks, AcceptFile accept)
    : m_masks(SplitMasks(masks)), m_accept(std::move(accept)) {}

WalkAction CtrDirTraverserArray::OnFile(const std::string& path) {
    for (size_t i = m_masks.size(); i-- > 0;) {
        if (MatchWild(m_masks[i], path, true)) {
            m_accept(path);
            break;
        }
    }
    return WALK_CONTINUE;
}

WalkAction CtrDirTraverserArray::OnDir(const std::string&) { return WALK_CONTINUE; }

namespace {

// Passes folders that cannot be read on to a function.
class ReportingTraverser : public CtrDirTraverserArray {
public:
    ReportingTraverser(const std::string& masks, AcceptFile accept,
                       std::function<void(const std::string&, int)> unreadable)
        : CtrDirTraverserArray(masks, std::move(accept)), m_unreadable(std::move(unreadable)) {}
    void OnOpenError(const std::string& path, int error) override {
        if (m_unreadable) m_unreadable(path, error);
    }

private:
    std::function<void(const std::string&, int)> m_unreadable;
};

}  // namespace

bool TraverseDirectory(const std::string& path, const std::string& masks, AcceptFile accept,
                       std::function<void(const std::string& dir, int error)> unreadable) {
    ReportingTraverser traverser(masks, std::move(accept), std::move(unreadable));
    return WalkChosenFolder(path, &traverser);
}
