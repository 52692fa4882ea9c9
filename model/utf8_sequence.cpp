#include "model/utf8_sequence.h"

namespace {

bool IsTail(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// A NUL is neither a tail byte nor in any range, so each check stops at the
// end of the text before it reads past it.
size_t Utf8SequenceLength(const unsigned char* p) {
    unsigned char c = p[0];
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return IsTail(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
        unsigned char high = c == 0xED ? 0x9F : 0xBF;
        return p[1] >= low && p[1] <= high && IsTail(p[2]) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned char low = c == 0xF0 ? 0x90 : 0x80;
        unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= low && p[1] <= high && IsTail(p[2]) && IsTail(p[3]) ? 4 : 0;
    }
    return 0;
}
