// Wildcard matching of file paths against masks such as "*.c".
#ifndef QUORVEL_ADDFILES_MATCH_WILD_H
#define QUORVEL_ADDFILES_MATCH_WILD_H

#include <string>
#include <vector>

// Whether `text` matches `mask` as a whole, byte for byte and case-sensitive.
// Only '*' (any run of bytes, '/' included) and '?' (any one byte) are
// special. With `dotSpecial`, a '.' that begins the text is matched only by
// a '.' in the mask, never by a wildcard.
bool MatchWild(const std::string& mask, const std::string& text, bool dotSpecial);

// Splits a masks string such as "*.c;*.cpp;*.h" at ';'. Empty masks between
// two ';' are kept (they match nothing); a trailing ';' adds none.
std::vector<std::string> SplitMasks(const std::string& masks);

#endif
