// Comparing a word of the source with a keyword, byte by byte: the words
// are short, and a call to memcmp for each would cost more than the
// comparison.
#ifndef QUORVEL_FUNCTIONS_SHORT_WORD_H
#define QUORVEL_FUNCTIONS_SHORT_WORD_H

#include <string_view>

// Whether `w` is the text `keyword`.
inline bool WordIs(std::string_view w, const char* keyword) {
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] != keyword[i]) return false;
    }
    return keyword[w.size()] == '\0';
}

#endif
