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
template <typename Id, typename Names, typename Emit>
void OrderBySegments(Id top, const Names& names, Emit emit) {
    // One key of a group: a child itself, or everything below it.
    struct Key {
        std::string text;  // the segment (after "/" for a child of "/"), then "/" for what is below it
        Id id;             // the child
        bool below;        // the key of what is below the child
    };
    // A piece of work: emit one entry, or order what is below a group of
    // folders whose paths are equal once folded.
    struct Task {
        bool group;               // a group, else an entry
        Id item;                  // the entry
        std::vector<Id> folders;  // the group
    };
    const auto keyBefore = [&names](const Key& a, const Key& b) {
        const int folded = CompareNoCase(a.text.c_str(), b.text.c_str());
        if (folded != 0) return folded < 0;
        if (a.below != b.below) return !a.below;
        return names.TieBefore(a.id, b.id);
    };
    std::vector<Key> keys;
    const auto addKeys = [&names, &keys](Id id, const char* before) {
        std::string text = std::string(before).append(names.Segment(id));
        if (names.HasChildren(id)) keys.push_back(Key{text + "/", id, true});
        keys.push_back(Key{std::move(text), id, false});
    };

    // Work is taken from the back, so a group's pieces are pushed last
    // first; no recursion, as names may lie thousands of folders deep.
    std::vector<Task> work;
    work.push_back(Task{true, top, {top}});
    while (!work.empty()) {
        Task task = std::move(work.back());
        work.pop_back();
        if (!task.group) {
            emit(task.item);
            continue;
        }
        keys.clear();
        for (Id folder : task.folders) {
            names.ForEachChild(folder, [&](Id child) {
                if (folder == top && std::string_view(names.Segment(child)) == "/") {
                    // "/" itself, and its children beside the top's.
                    keys.push_back(Key{"/", child, false});
                    names.ForEachChild(child, [&](Id grandchild) { addKeys(grandchild, "/"); });
                } else {
                    addKeys(child, "");
                }
            });
        }
        std::sort(keys.begin(), keys.end(), keyBefore);
        // Pushed from the last key back; the keys of what is below
        // children folded equal are one group.
        for (size_t end = keys.size(); end > 0;) {
            const Key& last = keys[end - 1];
            if (!last.below) {
                work.push_back(Task{false, last.id, {}});
                --end;
                continue;
            }
            size_t begin = end - 1;
            while (begin > 0 && keys[begin - 1].below &&
                   CompareNoCase(keys[begin - 1].text.c_str(), last.text.c_str()) == 0) {
                --begin;
            }
            Task group{true, last.id, {}};
            for (size_t k = begin; k < end; ++k) group.folders.push_back(keys[k].id);
            work.push_back(std::move(group));
            end = begin;
        }
    }
}

#endif
