/*
 * Matches text against a wildcard mask by moving forward and returning only to the last '*', and
 * cuts a masks string into single masks.
 */
#include "addfiles/match_wild.h"

// Greedy matching with one backtrack point: on a mismatch the last '*'
// takes one more byte. Linear in practice, never exponential.
bool MatchWild(const std::string& mask, const std::string& text, bool dotSpecial) {
    // Only the first byte of the whole text counts here, so a full path such as "/a/.b" is not
    // affected.
    if (dotSpecial && !text.empty() && text[0] == '.' && (mask.empty() || mask[0] != '.')) {
        return false;
    }
    size_t m = 0, t = 0;
    size_t starMask = std::string::npos, starText = 0;
    while (t < text.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starText = t;
        } else if (m < mask.size() && (mask[m] == '?' || mask[m] == text[t])) {
            ++m;
            ++t;
        } else if (starMask != std::string::npos) {
            // With "*.c" and "a.c.c" the star first holds "a", the mask runs out too early, and
            // the star grows until it holds "a.c".
            m = starMask + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // Whatever is left of the mask needed more text: "*.c" does not match "a.".
    return m == mask.size();
}

std::vector<std::string> SplitMasks(const std::string& masks) {
    std::vector<std::string> list;
    size_t start = 0;
    while (start < masks.size()) {
        size_t semi = masks.find(';', start);
        if (semi == std::string::npos) semi = masks.size();
        list.push_back(masks.substr(start, semi - start));
        start = semi + 1;
    }
    return list;
}
