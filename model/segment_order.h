// The name order of a tree of path segments (a project's nodes, a
// comparison's names): by full path with ASCII letters folded, as
// CompareNoCase orders paths, found from the segments rather than by
// comparing full paths. Comparing full paths costs their common prefix at
// every comparison, which for deep folders is most of each path; here each
// segment is compared only with its siblings'.
//
// Why the segments decide: every entry below a folder F has the path
// P(F) + "/" + rest, where rest is a child's segment c, or c + "/" + more.
// Two children c and d of the same folder, with segments that differ once
// folded, are told apart within c + "/" and d + "/": a segment holds no '/',
// so the first difference is inside the shorter one, or is the '/' (or the
// end) after it against a letter of the longer. So among the entries below
// F, a child c itself sorts by the key "c", and everything below it by the
// key "c/", whatever follows. Children whose segments are equal once folded
// ("Src", "src") share their keys: they are ties, and what is below them is
// ordered as one folder. The top's child "/" (the first segment of absolute
// paths) has no '/' after it: its children take the keys "/c" and "/c/"
// beside the top's other children.
#ifndef QUORVEL_MODEL_SEGMENT_ORDER_H
#define QUORVEL_MODEL_SEGMENT_ORDER_H

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/tree_sort.h"

// Calls `emit` with every entry below `top`, in name order. `names` tells
// about the entries:
//   names.ForEachChild(id, f)  calls f(child) for each child of `id`
//   names.HasChildren(id)      whether `id` has any
//   names.Segment(id)          its own segment (a string_view or a C string)
//   names.TieBefore(a, b)      the order of two entries whose keys are equal
//                              once folded (it may read what `emit` noted of
//                              the entries above them, which come first)
// The folded order of two keys, each the text `pre` + `segment` + `post`
// (`pre` and `post` are "" or "/"), as CompareNoCase orders the texts,
// without making them: a project's widest folder has a key per entry.
inline int CompareKeyTexts(std::string_view preA, std::string_view a, std::string_view postA, std::string_view preB,
                           std::string_view b, std::string_view postB) {
    const auto at = [](std::string_view pre, std::string_view seg, std::string_view post, size_t k) -> char {
        if (k < pre.size()) return pre[k];
        k -= pre.size();
        if (k < seg.size()) return seg[k];
        k -= seg.size();
        return k < post.size() ? post[k] : '\0';
    };
    // A byte as CompareNoCase compares it: signed, A-Z folded to a-z.
    const auto fold = [](char c) {
        const int x = static_cast<signed char>(c);
        return x >= 'A' && x <= 'Z' ? x + ('a' - 'A') : x;
    };
    for (size_t k = 0;; ++k) {
        const int x = fold(at(preA, a, postA, k)), y = fold(at(preB, b, postB, k));
        if (x != y || x == 0) return x - y;
    }
}

// Calls `emit` with every entry below `top`, in name order. `names` tells
// about the entries:
//   names.ForEachChild(id, f)  calls f(child) for each child of `id`
//   names.HasChildren(id)      whether `id` has any
//   names.Segment(id)          its own segment (a string_view or a C string),
//                              which stays valid while the order is made
//   names.TieBefore(a, b)      the order of two entries whose keys are equal
//                              once folded (it may read what `emit` noted of
//                              the entries above them, which come first)
template <typename Id, typename Names, typename Emit>
void OrderBySegments(Id top, const Names& names, Emit emit) {
    // One key of a group: a child itself, or everything below it. Its text
    // is "/" for a child of "/", then the segment, then "/" for what is
    // below it; it is compared in place (CompareKeyTexts).
    struct Key {
        std::string_view segment;  // the child's own segment
        Id id;                     // the child
        bool underSlash;           // a child of the top's "/": its text begins with "/"
        bool below;                // the key of what is below the child
    };
    const auto compareKeys = [](const Key& a, const Key& b) {
        return CompareKeyTexts(a.underSlash ? "/" : "", a.segment, a.below ? "/" : "", b.underSlash ? "/" : "",
                               b.segment, b.below ? "/" : "");
    };
    const auto keyBefore = [&names, &compareKeys](const Key& a, const Key& b) {
        const int folded = compareKeys(a, b);
        if (folded != 0) return folded < 0;
        if (a.below != b.below) return !a.below;
        return names.TieBefore(a.id, b.id);
    };
    // The sorted keys of what is below a group of folders whose paths are
    // equal once folded, and how far they have been gone through.
    struct Frame {
        std::vector<Key> keys;  // in name order
        size_t next;            // the first key not yet taken
    };
    const auto expand = [&](const std::vector<Id>& folders) {
        Frame frame{{}, 0};
        const auto addKeys = [&names, &frame](Id id, bool underSlash) {
            const std::string_view segment(names.Segment(id));
            if (names.HasChildren(id)) frame.keys.push_back(Key{segment, id, underSlash, true});
            frame.keys.push_back(Key{segment, id, underSlash, false});
        };
        for (Id folder : folders) {
            names.ForEachChild(folder, [&](Id child) {
                if (folder == top && std::string_view(names.Segment(child)) == "/") {
                    // "/" itself (its key is its segment, "/"), and its
                    // children beside the top's.
                    frame.keys.push_back(Key{std::string_view(names.Segment(child)), child, false, false});
                    names.ForEachChild(child, [&](Id grandchild) { addKeys(grandchild, true); });
                } else {
                    addKeys(child, false);
                }
            });
        }
        std::sort(frame.keys.begin(), frame.keys.end(), keyBefore);
        return frame;
    };

    // Depth first, each group's keys in order: an entry is emitted, and the
    // keys of what is below children folded equal are one group, gone
    // through before the next key. Only the groups on the way down are
    // held; no recursion, as names may lie thousands of folders deep.
    std::vector<Frame> stack;
    stack.push_back(expand({top}));
    std::vector<Id> group;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.keys.size()) {
            stack.pop_back();
            continue;
        }
        const Key& first = frame.keys[frame.next];
        if (!first.below) {
            emit(first.id);
            ++frame.next;
            continue;
        }
        group.clear();
        size_t end = frame.next;
        while (end < frame.keys.size() && frame.keys[end].below && compareKeys(frame.keys[end], first) == 0) {
            group.push_back(frame.keys[end].id);
            ++end;
        }
        frame.next = end;
        Frame below = expand(group);  // `frame` is not used past here: the push may move it
        stack.push_back(std::move(below));
    }
}

#endif
