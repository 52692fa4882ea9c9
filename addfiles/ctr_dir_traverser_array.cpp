/*
 * Filters what a folder walk finds down to the files an Add wants. TraverseDirectory builds a
 * traverser for a single walk, gives it the rules if they hold a test to apply, and runs it. For
 * each file or folder the derived class asks the stop test first, then leaves the decision on
 * masks and rules to the base class.
 */
#include "addfiles/ctr_dir_traverser_array.h"

#include <utility>

#include "addfiles/match_wild.h"

CtrDirTraverserArray::CtrDirTraverserArray(const std::string& masks, AcceptFile accept)
    : m_masks(SplitMasks(masks)), m_accept(std::move(accept)) {}

WalkAction CtrDirTraverserArray::OnFile(const std::string& path) {
    // The break after the first matching mask hands a file on at most once, even if several masks
    // fit it. The rules are asked only about files that a mask has matched.
    for (size_t i = m_masks.size(); i-- > 0;) {
        if (MatchWild(m_masks[i], path, true)) {
            if (m_rules == nullptr || !RulesExclude(*m_rules, m_root, path, false)) m_accept(path);
            break;
        }
    }
    return WALK_CONTINUE;
}

WalkAction CtrDirTraverserArray::OnDir(const std::string& path) {
    return m_rules != nullptr && RulesExclude(*m_rules, m_root, path, true) ? WALK_SKIP : WALK_CONTINUE;
}

void CtrDirTraverserArray::SetRules(const ExcludeRules* rules, const std::string& root) {
    // Only the pointer is kept, so the rules must outlive the walk. The root is copied without its
    // trailing slashes: "/src/" becomes "/src", while "/" stays.
    m_rules = rules;
    m_root = root;
    while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
}

namespace {

// Passes folders that cannot be read on to a function, and ends the walk
// when asked to.
class ReportingTraverser : public CtrDirTraverserArray {
public:
    ReportingTraverser(const std::string& masks, AcceptFile accept,
                       std::function<void(const std::string&, int)> unreadable, std::function<bool()> stopped)
        : CtrDirTraverserArray(masks, std::move(accept)), m_unreadable(std::move(unreadable)),
          m_stopped(std::move(stopped)) {}
    void OnOpenError(const std::string& path, int error) override {
        if (m_unreadable) m_unreadable(path, error);
    }
    WalkAction OnFile(const std::string& path) override {
        // Asked before the masks are tried, so that files matching none of them still let a stop
        // take effect.
        if (m_stopped && m_stopped()) return WALK_STOP;
        return CtrDirTraverserArray::OnFile(path);
    }
    WalkAction OnDir(const std::string& path) override {
        if (m_stopped && m_stopped()) return WALK_STOP;
        return CtrDirTraverserArray::OnDir(path);
    }

private:
    std::function<void(const std::string&, int)> m_unreadable;
    std::function<bool()> m_stopped;
};

}  // namespace

bool TraverseDirectory(const std::string& path, const std::string& masks, AcceptFile accept,
                       std::function<void(const std::string& dir, int error)> unreadable,
                       std::function<bool()> stopped, const ExcludeRules* rules) {
    ReportingTraverser traverser(masks, std::move(accept), std::move(unreadable), std::move(stopped));
    // With no pattern and neither function set, m_rules stays null and entries skip the rule tests
    // altogether.
    if (rules != nullptr && (!rules->patterns.empty() || rules->ignored || rules->unchanged)) traverser.SetRules(rules, path);
    return WalkChosenFolder(path, &traverser);
}
