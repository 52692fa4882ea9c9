#include "projectfile/event_parser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Modes on the stack.
enum : uint8_t {
    MODE_ARRAY = 1,   // inside an array
    MODE_DONE = 2,    // the bottom entry
    MODE_KEY = 3,     // inside an object, a key comes next
    MODE_OBJECT = 4,  // inside an object, a value comes next
};

// Character classes. Bytes 0x80-0xFF are C_OTHER; the control bytes other
// than TAB, LF and CR have no class and are rejected everywhere.
enum : int8_t {
    C_NONE = -1,
    C_SPACE, C_WHITE, C_LCURB, C_RCURB, C_LSQRB, C_RSQRB, C_COLON, C_COMMA,
    C_QUOTE, C_BACKS, C_SLASH, C_PLUS, C_MINUS, C_POINT, C_ZERO, C_DIGIT,
    C_LOW_A, C_LOW_B, C_LOW_C, C_LOW_D, C_LOW_E, C_LOW_F, C_LOW_L, C_LOW_N,
    C_LOW_R, C_LOW_S, C_LOW_T, C_LOW_U, C_ABCDF, C_E, C_OTHER, C_STAR,
    CLASS_COUNT
};

struct ClassTable {
    int8_t of[128];
};

constexpr void Assign(ClassTable& t, const char* bytes, int8_t cls) {
    for (; *bytes != '\0'; ++bytes) t.of[static_cast<unsigned char>(*bytes)] = cls;
}

constexpr ClassTable MakeClassTable() {
    ClassTable t{};
    for (int c = 0; c < 128; ++c) t.of[c] = c < 0x20 ? C_NONE : C_OTHER;
    Assign(t, " ", C_SPACE);    Assign(t, "\t\n\r", C_WHITE);
    Assign(t, "{", C_LCURB);    Assign(t, "}", C_RCURB);    Assign(t, "[", C_LSQRB);    Assign(t, "]", C_RSQRB);
    Assign(t, ":", C_COLON);    Assign(t, ",", C_COMMA);    Assign(t, "\"", C_QUOTE);   Assign(t, "\\", C_BACKS);
    Assign(t, "/", C_SLASH);    Assign(t, "+", C_PLUS);     Assign(t, "-", C_MINUS);    Assign(t, ".", C_POINT);
    Assign(t, "0", C_ZERO);     Assign(t, "123456789", C_DIGIT);
    Assign(t, "a", C_LOW_A);    Assign(t, "b", C_LOW_B);    Assign(t, "c", C_LOW_C);    Assign(t, "d", C_LOW_D);
    Assign(t, "e", C_LOW_E);    Assign(t, "f", C_LOW_F);    Assign(t, "l", C_LOW_L);    Assign(t, "n", C_LOW_N);
    Assign(t, "r", C_LOW_R);    Assign(t, "s", C_LOW_S);    Assign(t, "t", C_LOW_T);    Assign(t, "u", C_LOW_U);
    Assign(t, "ABCDF", C_ABCDF); Assign(t, "E", C_E);       Assign(t, "*", C_STAR);
    return t;
}

constexpr ClassTable kClasses = MakeClassTable();

// Entries of the transition table below 0: a rejected byte or an action.
enum : int8_t {
    NO = -1,  // reject the byte
    CL = -2,  // colon: the key is done, a value comes
    CM = -3,  // comma: deliver, then the next element or key
    SE = -4,  // string end: a key, or a string value
    AB = -5,  // array begin
    OB = -6,  // object begin
    AE = -7,  // array end
    OE = -8,  // object end
    OZ = -9,  // end of an empty object
    KB = -10, // comment begin
    KE = -11, // comment end
    PF = -12, // pending false
    PT = -13, // pending true
    PN = -14, // pending null
    PE = -15, // pending float, exponent next
    PP = -16, // pending float, fraction next
    SB = -17, // string begin
    MI = -18, // pending integer after a minus
    ZE = -19, // pending integer starting with 0
    IN = -20, // pending integer starting with 1-9
    ES = -21, // escape in a string
    UE = -22, // end of a \u escape
};

const int STATE_COUNT = 36;

// The transition table: a state (row) and the class of a byte (column)
// give the next state, NO, or an action.
const int8_t kTransitions[STATE_COUNT][CLASS_COUNT] = {
/* state                               sp    {     [     :     "     /     -     0     a     c     e     l     r     t     ABDF  etc
                                          ws    }     ]     ,     \     +     .     1-9   b     d     f     n     s     u     E     * */
    /*  0 start                    */ { 0, 0,OB,NO,AB,NO,NO,NO,NO,NO,KB,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /*  1 after a value            */ { 1, 1,NO,OE,NO,AE,NO,CM,NO,NO,KB,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /*  2 object opened            */ { 2, 2,NO,OZ,NO,NO,NO,NO,SB,NO,KB,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /*  3 key expected             */ { 3, 3,NO,NO,NO,NO,NO,NO,SB,NO,KB,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /*  4 colon expected           */ { 4, 4,NO,NO,NO,NO,CL,NO,NO,NO,KB,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /*  5 value expected           */ { 5, 5,OB,NO,AB,NO,NO,NO,SB,NO,KB,NO,MI,NO,ZE,IN,NO,NO,NO,NO,NO,PF,NO,PN,NO,NO,PT,NO,NO,NO,NO,NO},
    /*  6 array opened             */ { 6, 6,OB,NO,AB,AE,NO,NO,SB,NO,KB,NO,MI,NO,ZE,IN,NO,NO,NO,NO,NO,PF,NO,PN,NO,NO,PT,NO,NO,NO,NO,NO},
    /*  7 in a string              */ { 7,NO, 7, 7, 7, 7, 7, 7,SE,ES, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
    /*  8 after a backslash        */ {NO,NO,NO,NO,NO,NO,NO,NO, 7, 7, 7,NO,NO,NO,NO,NO,NO, 7,NO,NO,NO, 7,NO, 7, 7,NO, 7, 9,NO,NO,NO,NO},
    /*  9 first hex digit          */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,10,10,10,10,10,10,10,10,NO,NO,NO,NO,NO,NO,10,10,NO,NO},
    /* 10 second hex digit         */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,11,11,11,11,11,11,11,11,NO,NO,NO,NO,NO,NO,11,11,NO,NO},
    /* 11 third hex digit          */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,12,12,12,12,12,12,12,12,NO,NO,NO,NO,NO,NO,12,12,NO,NO},
    /* 12 fourth hex digit         */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,UE,UE,UE,UE,UE,UE,UE,UE,NO,NO,NO,NO,NO,NO,UE,UE,NO,NO},
    /* 13 after a minus            */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,14,15,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 14 zero                     */ { 1, 1,NO,OE,NO,AE,NO,CM,NO,NO,KB,NO,NO,PP,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 15 integer                  */ { 1, 1,NO,OE,NO,AE,NO,CM,NO,NO,KB,NO,NO,PP,15,15,NO,NO,NO,NO,PE,NO,NO,NO,NO,NO,NO,NO,NO,PE,NO,NO},
    /* 16 fraction                 */ { 1, 1,NO,OE,NO,AE,NO,CM,NO,NO,KB,NO,NO,NO,16,16,NO,NO,NO,NO,17,NO,NO,NO,NO,NO,NO,NO,NO,17,NO,NO},
    /* 17 after e or E             */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,18,18,NO,19,19,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 18 exponent sign            */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,19,19,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 19 exponent                 */ { 1, 1,NO,OE,NO,AE,NO,CM,NO,NO,NO,NO,NO,NO,19,19,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 20 t                        */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,21,NO,NO,NO,NO,NO,NO,NO},
    /* 21 tr                       */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,22,NO,NO,NO,NO},
    /* 22 tru                      */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO, 1,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 23 f                        */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,24,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 24 fa                       */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,25,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 25 fal                      */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,26,NO,NO,NO,NO,NO,NO},
    /* 26 fals                     */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO, 1,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 27 n                        */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,28,NO,NO,NO,NO},
    /* 28 nu                       */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,29,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 29 nul                      */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO, 1,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 30 slash                    */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,31},
    /* 31 in a comment             */ {31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,32},
    /* 32 star in a comment        */ {31,31,31,31,31,31,31,31,31,31,KE,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,31,32},
    /* 33 after a point            */ { 1, 1,NO,OE,NO,AE,NO,CM,NO,NO,NO,NO,NO,NO,16,16,NO,NO,NO,NO,17,NO,NO,NO,NO,NO,NO,NO,NO,17,NO,NO},
    /* 34 pair: backslash expected */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,35,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO},
    /* 35 pair: u expected         */ {NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO,NO, 9,NO,NO,NO,NO},
};

// The value of a hex digit the transition table has already checked.
uint16_t HexValue(char digit) {
    if (digit >= 'a') return static_cast<uint16_t>(digit - 'a' + 10);
    if (digit >= 'A') return static_cast<uint16_t>(digit - 'A' + 10);
    return static_cast<uint16_t>(digit - '0');
}

// Makes room for `more` bytes after the token and its NUL: a growing
// parser doubles its buffer (moving it to the heap), any other is full.
bool Reserve(EventParser* p, uint32_t more) {
    if (static_cast<uint64_t>(p->length) + more < p->capacity) return true;
    if (!p->grow) return false;
    uint64_t wanted = static_cast<uint64_t>(p->capacity) * 2;
    while (wanted <= static_cast<uint64_t>(p->length) + more) wanted *= 2;
    if (wanted > UINT32_MAX) wanted = UINT32_MAX;
    if (static_cast<uint64_t>(p->length) + more >= wanted) return false;
    char* bigger = static_cast<char*>(p->buffer == p->inlineBuffer ? malloc(wanted) : realloc(p->buffer, wanted));
    if (bigger == nullptr) return false;
    if (p->buffer == p->inlineBuffer) memcpy(bigger, p->inlineBuffer, p->length + 1);
    p->buffer = bigger;
    p->capacity = static_cast<uint32_t>(wanted);
    return true;
}

// Appends one byte to the token. A full buffer of a parser that does not
// grow is reported on standard error (standard output may carry a report)
// and the byte is refused: nothing is stored past the buffer.
bool Append(EventParser* p, uint8_t byte) {
    if (!Reserve(p, 1)) {
        if (!p->grow) fputs("error\r\n", stderr);
        return false;
    }
    p->buffer[p->length++] = static_cast<char>(byte);
    p->buffer[p->length] = '\0';
    return true;
}

// Removes the byte just appended.
void DropByte(EventParser* p) {
    if (p->length > 0) p->buffer[--p->length] = '\0';
}

void EmptyBuffer(EventParser* p) {
    p->length = 0;
    p->buffer[0] = '\0';
}

// A growing parser doubles its stack (moving it to the heap) when full.
bool PushMode(EventParser* p, uint8_t mode) {
    if (p->top + 1 >= p->stackRoom) {
        if (!p->grow || p->stackRoom > INT32_MAX / 2) return false;
        const bool inside = p->stack == p->innerStack || p->stack == p->wideStack;
        const size_t room = static_cast<size_t>(p->stackRoom) * 2;
        auto* bigger = static_cast<uint8_t*>(inside ? malloc(room) : realloc(p->stack, room));
        if (bigger == nullptr) return false;
        if (inside) memcpy(bigger, p->stack, static_cast<size_t>(p->stackRoom));
        p->stack = bigger;
        p->stackRoom = static_cast<int32_t>(room);
    }
    p->stack[++p->top] = mode;
    return true;
}

bool PopMode(EventParser* p, uint8_t mode) {
    if (p->top < 0 || p->stack[p->top] != mode) return false;
    --p->top;
    return true;
}

uint8_t TopMode(const EventParser* p) { return p->top < 0 ? 0 : p->stack[p->top]; }

bool Send(EventParser* p, int event, const void* payload) {
    return p->callback == nullptr || p->callback(p->context, event, payload) != 0;
}

// Delivers the pending value, if any, and empties the buffer. An integer is
// delivered as a signed 64-bit number; one beyond that range is held at the
// nearest end of it. What a negative number means is the receiver's affair.
bool EmitValue(EventParser* p) {
    if (p->callback != nullptr && p->pendingType != 0) {
        TextPair text{p->buffer, p->length};
        int64_t integer = 0;
        float real = 0.0f;
        const void* payload = nullptr;
        switch (p->pendingType) {
        case EVENT_INTEGER:
            integer = strtoll(p->buffer, nullptr, 10);
            payload = &integer;
            break;
        case EVENT_FLOAT:
            if (p->floatsAsText) {
                payload = &text;
            } else {
                real = strtof(p->buffer, nullptr);
                payload = &real;
            }
            break;
        case EVENT_STRING: payload = &text; break;
        default: break;
        }
        if (!Send(p, p->pendingType, payload)) return false;
    }
    EmptyBuffer(p);
    return true;
}

// The buffer ends in a backslash, a u and four hex digits: the escape is
// replaced by its UTF-8 bytes. A high surrogate waits for its low half.
// Token text is handed on NUL-terminated, so a NUL inside it would silently
// cut it (a path would lose its end): \u0000 is rejected at its last digit.
bool EndUnicodeEscape(EventParser* p) {
    const char* digits = p->buffer + p->length - 4;
    uint16_t unit = 0;
    for (int i = 0; i < 4; ++i) unit = static_cast<uint16_t>(unit << 4 | HexValue(digits[i]));
    if (unit == 0) return false;
    int which = p->pendingPair[0] == 0 ? 0 : 1;
    p->pendingPair[which] = unit;
    p->length -= 6;
    p->buffer[p->length] = '\0';
    const uint16_t* source = p->pendingPair;
    Reserve(p, 6);  // a growing parser makes room for the longest code point
    auto* start = reinterpret_cast<uint8_t*>(p->buffer + p->length);
    uint8_t* target = start;
    uint32_t room = p->capacity - 1 - p->length;
    uint8_t* targetEnd = start + (room < 6 ? room : 6);
    int result = Utf16ToUtf8(&source, p->pendingPair + which + 1, &target, targetEnd, true);
    if (which == 0 && result == UTF_SOURCE_EXHAUSTED) {
        p->state = 34;
        return true;
    }
    if (result != UTF_OK) return false;
    p->pendingPair[0] = p->pendingPair[1] = 0;
    p->length += static_cast<uint32_t>(target - start);
    p->buffer[p->length] = '\0';
    p->state = 7;
    return true;
}

// The named actions of the table, one a structural byte.

// ':' after a key: the member's value comes.
bool ActColon(EventParser* p) {
    DropByte(p);
    if (!PopMode(p, MODE_KEY) || !PushMode(p, MODE_OBJECT)) return false;
    p->state = 5;
    return true;
}

// ',' after a value: the next element, or the next member's key.
bool ActComma(EventParser* p) {
    DropByte(p);
    if (!EmitValue(p)) return false;
    if (TopMode(p) == MODE_ARRAY) {
        p->state = 5;
    } else if (TopMode(p) == MODE_OBJECT) {
        PopMode(p, MODE_OBJECT);
        PushMode(p, MODE_KEY);
        p->state = 3;
    } else {
        return false;
    }
    p->pendingType = 0;
    return true;
}

// The quote that ends a string: a key is sent at once, a value waits for
// what ends it.
bool ActStringEnd(EventParser* p) {
    DropByte(p);
    if (TopMode(p) == MODE_KEY) {
        p->pendingType = 0;
        p->state = 4;
        TextPair key{p->buffer, p->length};
        if (!Send(p, EVENT_KEY, &key)) return false;
        EmptyBuffer(p);
        return true;
    }
    if (TopMode(p) == MODE_OBJECT || TopMode(p) == MODE_ARRAY) {
        if (!EmitValue(p)) return false;
        p->pendingType = 0;
        p->state = 1;
        return true;
    }
    return false;
}

// '[' or '{'.
bool ActBegin(EventParser* p, bool array) {
    p->tokenStart = p->position;
    DropByte(p);
    if (!Send(p, array ? EVENT_ARRAY_BEGIN : EVENT_OBJECT_BEGIN, nullptr) ||
        !PushMode(p, array ? MODE_ARRAY : MODE_KEY)) {
        return false;
    }
    p->state = array ? 6 : 2;
    return true;
}

// ']' or '}' after a value.
bool ActEnd(EventParser* p, bool array) {
    DropByte(p);
    if (!EmitValue(p)) return false;
    if (!Send(p, array ? EVENT_ARRAY_END : EVENT_OBJECT_END, nullptr)) return false;
    if (!PopMode(p, array ? MODE_ARRAY : MODE_OBJECT)) return false;
    p->pendingType = 0;
    p->state = 1;
    return true;
}

// '}' of an empty object.
bool ActEmptyObjectEnd(EventParser* p) {
    EmptyBuffer(p);
    if (!Send(p, EVENT_OBJECT_END, nullptr) || !PopMode(p, MODE_KEY)) return false;
    p->state = 1;
    return true;
}

// "/*" where white space may stand: the comment is passed over and the
// parser resumes where it was (after a value, where a value ended).
bool ActCommentBegin(EventParser* p) {
    if (!p->allowComments) return false;
    DropByte(p);
    if (!EmitValue(p)) return false;
    uint8_t top = TopMode(p);
    bool afterValue = (top == MODE_ARRAY || top == MODE_OBJECT) && p->state != 5 && p->state != 6;
    p->resumeState = afterValue ? 1 : static_cast<uint8_t>(p->state);
    p->pendingType = 0;
    p->state = 30;
    p->inComment = 1;
    return true;
}

// The first byte of a value: its type and the state that reads on.
bool ActValueStart(EventParser* p, uint8_t type, int8_t state, bool startsToken) {
    if (startsToken) p->tokenStart = p->position;
    p->pendingType = type;
    p->state = state;
    return true;
}

bool RunAction(EventParser* p, int action) {
    switch (action) {
    case CL: return ActColon(p);
    case CM: return ActComma(p);
    case SE: return ActStringEnd(p);
    case AB: return ActBegin(p, true);
    case OB: return ActBegin(p, false);
    case AE: return ActEnd(p, true);
    case OE: return ActEnd(p, false);
    case OZ: return ActEmptyObjectEnd(p);
    case KB: return ActCommentBegin(p);
    case KE:
        p->inComment = 0;
        p->state = static_cast<int8_t>(p->resumeState);
        return true;
    case PF: return ActValueStart(p, EVENT_FALSE, 23, true);
    case PT: return ActValueStart(p, EVENT_TRUE, 20, true);
    case PN: return ActValueStart(p, EVENT_NULL, 27, true);
    case PE: return ActValueStart(p, EVENT_FLOAT, 17, false);
    case PP: return ActValueStart(p, EVENT_FLOAT, 33, false);
    case SB:
        EmptyBuffer(p);
        return ActValueStart(p, EVENT_STRING, 7, true);
    case MI: return ActValueStart(p, EVENT_INTEGER, 13, true);
    case ZE: return ActValueStart(p, EVENT_INTEGER, 14, true);
    case IN: return ActValueStart(p, EVENT_INTEGER, 15, true);
    case ES: p->escape = 1; p->state = 8; return true;
    case UE: return EndUnicodeEscape(p);
    default: return false;
    }
}

// The byte after a backslash in a string, in place of the backslash.
bool AppendEscaped(EventParser* p, uint8_t byte) {
    switch (byte) {
    case '"': case '\\': case '/': return Append(p, byte);
    case 'b': return Append(p, 0x08);
    case 'f': return Append(p, 0x0C);
    case 'n': return Append(p, 0x0A);
    case 'r': return Append(p, 0x0D);
    case 't': return Append(p, 0x09);
    case 'u': return Append(p, '\\') && Append(p, 'u');  // decoded at its fourth hex digit
    default: return false;
    }
}

// One byte through the transition table: 1 accepted, 0 rejected.
int PutByte(EventParser* p, uint8_t c) {
    const int cls = c >= 0x80 ? static_cast<int>(C_OTHER) : kClasses.of[c];
    if (cls == C_NONE) return 0;
    if (p->escape) {
        p->escape = 0;
        DropByte(p);  // the backslash
        if (!AppendEscaped(p, c)) return 0;
    } else if (!p->inComment && (p->pendingType != 0 || (cls != C_SPACE && cls != C_WHITE))) {
        if (!Append(p, c)) return 0;
    }
    const int next = kTransitions[p->state][cls];
    if (next >= 0) {
        p->state = static_cast<int8_t>(next);
        return 1;
    }
    return next != NO && RunAction(p, next) ? 1 : 0;
}

}  // namespace

EventParser* ParserCreate(EventParser* parser, const ParserConfig* config) {
    memset(parser, 0, sizeof *parser);
    parser->state = 0;
    parser->top = -1;
    parser->buffer = parser->inlineBuffer;
    parser->capacity = kParserBufferSize;
    parser->grow = config->grow != 0;
    if (config->depth >= 0 && config->depth <= 128) {
        parser->stackRoom = 128;
        parser->stack = parser->innerStack;
    } else {
        parser->stackRoom = 256;
        parser->stack = parser->wideStack;
    }
    PushMode(parser, MODE_DONE);
    EmptyBuffer(parser);
    parser->callback = config->callback;
    parser->context = config->context;
    parser->allowComments = config->allowComments != 0;
    parser->floatsAsText = config->floatsAsText != 0;
    return parser;
}

void ParserRelease(EventParser* parser) {
    if (parser->buffer != nullptr && parser->buffer != parser->inlineBuffer) free(parser->buffer);
    if (parser->stack != nullptr && parser->stack != parser->innerStack && parser->stack != parser->wideStack) {
        free(parser->stack);
    }
    parser->buffer = parser->inlineBuffer;
    parser->capacity = kParserBufferSize;
    parser->stack = parser->innerStack;
    parser->stackRoom = 0;
    parser->top = -1;
    parser->length = 0;
    parser->inlineBuffer[0] = '\0';
}

int ParserPutChar(EventParser* p, int8_t byte) {
    const int accepted = PutByte(p, static_cast<uint8_t>(byte));
    ++p->position;
    return accepted;
}

TextPair ParserToken(const EventParser* p) { return TextPair{p->buffer, p->length}; }

uint64_t ParserTokenStart(const EventParser* p) { return p->tokenStart; }

int ParserIsDone(EventParser* p) {
    if (p->state == 1 && p->top >= 0 && p->stack[p->top] == MODE_DONE) {
        --p->top;
        return 1;
    }
    return 0;
}

int Utf16ToUtf8(const uint16_t** source, const uint16_t* sourceEnd, uint8_t** target, uint8_t* targetEnd,
                bool strict) {
    const uint16_t* s = *source;
    uint8_t* t = *target;
    int result = UTF_OK;
    while (s < sourceEnd) {
        const uint16_t* start = s;
        uint32_t ch = *s++;
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            if (s == sourceEnd) {
                s = start;
                result = UTF_SOURCE_EXHAUSTED;
                break;
            }
            uint32_t low = *s;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                ch = ((ch - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
                ++s;
            } else if (strict) {
                s = start;
                result = UTF_ILLEGAL;
                break;
            }
        } else if (strict && ch >= 0xDC00 && ch <= 0xDFFF) {
            s = start;
            result = UTF_ILLEGAL;
            break;
        }
        int bytes = ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
        if (targetEnd - t < bytes) {
            s = start;
            result = UTF_TARGET_EXHAUSTED;
            break;
        }
        static const uint8_t kLead[5] = {0, 0x00, 0xC0, 0xE0, 0xF0};
        for (int i = bytes - 1; i > 0; --i) {
            t[i] = static_cast<uint8_t>(0x80 | (ch & 0x3F));
            ch >>= 6;
        }
        t[0] = static_cast<uint8_t>(kLead[bytes] | ch);
        t += bytes;
    }
    *source = s;
    *target = t;
    return result;
}
