/*
 * Runs each byte through one state machine whose whole memory lies in the LineCounter: its flags,
 * the previous byte and whether that byte ended a line.
 */
#include "tests/support/reference_counter.h"

namespace {

// Digits and punctuation are not letters, so the text "42;" never sets LINE_HAS_CODE.
bool IsLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xDF) ||
           (c >= 0xE0);
}

// One byte, in the order the rules are written: the lexical state first,
// then line breaks, then letters.
void ReferenceByte(LineCounter* k, uint8_t c) {
    const uint8_t prev = k->prev;
    const uint16_t state = k->flags & LEXICAL_MASK;
    bool toLineBreaks = false;
    if (state == IN_BLOCK_COMMENT) {
        // The byte after a letter sets the flag, before any line break is handled, so a comment
        // line ending in a letter still counts.
        if (k->flags & LETTER_SEEN) k->flags |= LINE_HAS_COMMENT;
        if (c == '/') {
            if (prev == '*') k->flags &= ~IN_BLOCK_COMMENT;
        } else {
            toLineBreaks = true;
        }
    } else if (state == IN_STRING) {
        if (c == '"') {
            if (prev != '\\') k->flags &= ~IN_STRING;
        } else {
            toLineBreaks = true;
        }
    } else if (state == IN_LINE_COMMENT) {
        toLineBreaks = true;
    } else if (c == '/') {
        // Letters of the code before the comment are forgotten: "int a; //" ends with no comment
        // counted.
        if (prev == '/') k->flags = (k->flags | IN_LINE_COMMENT) & ~LETTER_SEEN;
    } else if (c == '*') {
        if (prev == '/') k->flags = (k->flags | IN_BLOCK_COMMENT) & ~LETTER_SEEN;
    } else if (c == '"') {
        if (prev != '\'') k->flags |= IN_STRING;
    } else {
        toLineBreaks = true;
    }

    bool ended = false;
    if (toLineBreaks && (c == '\r' || c == '\n')) {
        const uint8_t other = c == '\r' ? '\n' : '\r';
        // In \r\n the \r ends the line and the \n does not; in \r\n\r\n the second \r does, as the
        // \n before it ended nothing: two lines.
        ended = !(prev == other && k->prevEndedLine);
        if (ended) {
            if ((k->flags & IN_LINE_COMMENT) && (k->flags & LETTER_SEEN)) k->flags |= LINE_HAS_COMMENT;
            k->loc++;
            if (k->flags & LINE_HAS_CODE) k->lloc++;
            if (k->flags & LINE_HAS_COMMENT) k->comml++;
            k->flags &= KEPT_AT_LINE_END;
        }
    } else if (IsLetter(c)) {
        if (!(k->flags & (IN_LINE_COMMENT | IN_BLOCK_COMMENT))) k->flags |= LINE_HAS_CODE;
        k->flags |= LETTER_SEEN;
    }
    k->prevEndedLine = ended;
    k->prev = c;
}

}  // namespace

void ReferenceFeed(LineCounter* counter, const uint8_t* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) ReferenceByte(counter, bytes[i]);
}
