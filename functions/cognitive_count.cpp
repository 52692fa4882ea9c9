#include "functions/cognitive_count.h"

#include "functions/short_word.h"

namespace {

enum : uint8_t { GROUP_PLAIN, GROUP_CALL, GROUP_STATEMENTS };

enum : uint8_t { FRAME_IF, FRAME_LOOP, FRAME_DO, FRAME_TERNARY, FRAME_BLOCK };

// Where in its construct a token stands. From PHASE_START on, the next
// token decides something (BeginToken).
enum : uint8_t {
    PHASE_HEAD,       // after the keyword, up to its parenthesised head's ')'
    PHASE_BRACE,      // in a body in braces (a block's too)
    PHASE_STATEMENT,  // in a body of one statement without braces
    PHASE_DO_TAIL,    // a do's body ended: `while (...) ;` to come
    PHASE_BRANCHES,   // a ?:'s branches, to the end of its expression
    PHASE_START,      // the next token begins the body
    PHASE_AFTER_IF,   // an if's branch ended: an `else` may follow
    PHASE_ELSE,       // after `else`: `if` makes an else if, anything else begins the branch
};

// The words the count tells apart.
enum : uint8_t {
    WORD_OTHER,       // any other word
    WORD_IF,
    WORD_ELSE,
    WORD_FOR,
    WORD_WHILE,
    WORD_DO,
    WORD_SWITCH,
    WORD_CATCH,
    WORD_GOTO,
    WORD_CLASS,       // struct, class, union
    WORD_CAST,        // static_cast and the other casts: their '(' is no call
    WORD_NOT_CALLEE,  // sizeof-like operators and attributes: their '(' is no call
};

// What the last token was, for telling a call's '(' from a grouping one.
enum : uint8_t {
    LAST_OTHER,        // punctuation, a keyword, nothing yet
    LAST_NAME,         // a name: its '(' calls it
    LAST_MEMBER_NAME,  // a member's name (after '.' or "->"): seen through, as clang-tidy sees member calls
    LAST_ANGLE,        // a '>': a template's call, or a cast's argument
    LAST_CLOSE,        // ')' or ']': a call through what they give
    LAST_OPEN,         // '(': a '{' now opens a statement expression
    LAST_BRACE,        // '}': a `catch` now follows a try block
    LAST_MINUS,        // '-': a joined '>' makes "->"
};

// Beyond these, constructs and groups are counted, not stored: a flood of
// braces or parentheses costs neither memory nor time.
const size_t kMostFrames = 1024;
const size_t kMostGroups = 1024;

CogcFrame* Top(CogcCount* c) { return c->frames.empty() ? nullptr : &c->frames.back(); }

uint32_t Level(const CogcCount* c) {
    uint32_t level = 0;
    for (const CogcFrame& f : c->frames) {
        if (!f.adds) continue;
        if (f.phase == PHASE_HEAD) {
            level += f.headNested ? 1 : 0;
        } else if (f.phase != PHASE_AFTER_IF && f.phase != PHASE_ELSE) {
            level += 1;
        }
    }
    return level;
}

void Push(CogcCount* c, uint8_t kind, uint8_t phase, bool adds, bool headNested) {
    if (c->frames.size() >= kMostFrames) return;
    c->frames.push_back(CogcFrame{kind, phase, adds, headNested, false, c->parens, c->braces});
}

// ---- Sequences of logical operators ----

// The sequences waiting in the operand just read find their parent: the
// operator `parent` ('&', '|'), or with 0 the group's own parent.
void SettleOperand(CogcCount* c, CogcGroup* g, char parent) {
    if (parent == '&') {
        c->total += g->operandOr;
    } else if (parent == '|') {
        c->total += g->operandAnd;
    } else {
        g->groupAnd += g->operandAnd;
        g->groupOr += g->operandOr;
    }
    g->operandAnd = 0;
    g->operandOr = 0;
}

// A segment of the group ends (',', ';', '?', ':', the group's end): its
// last operand's parent is the operator before it; a segment led by ||
// holds each run of && as a sequence of its own.
void EndSegment(CogcCount* c, CogcGroup* g) {
    SettleOperand(c, g, g->prevOp);
    if (g->andRun) g->runs++;
    if (g->orSeen) {
        g->groupOr++;
        c->total += g->runs;
    } else if (g->runs > 0) {
        g->groupAnd++;
    }
    g->prevOp = 0;
    g->orSeen = false;
    g->andRun = false;
    g->runs = 0;
}

// Sequences whose parent nothing is: each adds 1.
void CountGroup(CogcCount* c, CogcGroup* g) {
    EndSegment(c, g);
    c->total += g->groupAnd + g->groupOr;
    g->groupAnd = 0;
    g->groupOr = 0;
}

void OpenGroup(CogcCount* c, uint8_t kind) {
    if (c->groups.size() >= kMostGroups || c->groupsOver > 0) {
        c->groupsOver++;
        return;
    }
    c->groups.push_back(CogcGroup{kind, 0, false, false, 0, 0, 0, 0, 0, 0});
}

// A group ends: a call's sequences start afresh; a plain group is part of
// the operand around it.
void CloseGroup(CogcCount* c) {
    if (c->groupsOver > 0) {
        c->groupsOver--;
        return;
    }
    if (c->groups.size() <= 1) return;
    CogcGroup g = c->groups.back();
    c->groups.pop_back();
    if (g.kind == GROUP_PLAIN) {
        EndSegment(c, &g);
        c->groups.back().operandAnd += g.groupAnd;
        c->groups.back().operandOr += g.groupOr;
    } else {
        CountGroup(c, &g);
    }
}

// A '}': the groups left open in the block end with it (an unbalanced
// parenthesis), then its statements.
void CloseStatements(CogcCount* c) {
    if (c->groupsOver > 0) {
        c->groupsOver--;
        return;
    }
    while (c->groups.size() > 1 && c->groups.back().kind != GROUP_STATEMENTS) {
        CountGroup(c, &c->groups.back());
        c->groups.pop_back();
    }
    if (c->groups.size() > 1) {
        CountGroup(c, &c->groups.back());
        c->groups.pop_back();
    }
}

CogcGroup* TopGroup(CogcCount* c) { return c->groupsOver > 0 || c->groups.empty() ? nullptr : &c->groups.back(); }

// ---- Constructs ----

// The body of the construct on top ended. An if waits for an `else`, a
// do for its `while`; anything else ends, and so does the construct whose
// one-statement body it was.
void Complete(CogcCount* c) {
    for (;;) {
        CogcFrame* f = Top(c);
        if (f == nullptr) return;
        if (f->kind == FRAME_IF && !f->elseBranch) {
            f->phase = PHASE_AFTER_IF;
            return;
        }
        if (f->kind == FRAME_DO && f->phase != PHASE_DO_TAIL) {
            f->phase = PHASE_DO_TAIL;
            return;
        }
        const CogcFrame ended = *f;
        c->frames.pop_back();
        CogcFrame* outer = Top(c);
        if (outer == nullptr || outer->phase != PHASE_STATEMENT || outer->parens != ended.parens ||
            outer->braces != ended.braces) {
            return;
        }
    }
}

// An if whose branch ended ends unless `else` comes now.
void EndIfsBefore(CogcCount* c, bool isElse) {
    for (CogcFrame* f = Top(c); f != nullptr && f->phase == PHASE_AFTER_IF && !isElse; f = Top(c)) {
        const CogcFrame ended = *f;
        c->frames.pop_back();
        CogcFrame* outer = Top(c);
        if (outer != nullptr && outer->phase == PHASE_STATEMENT && outer->parens == ended.parens &&
            outer->braces == ended.braces) {
            Complete(c);
        }
    }
}

// Which of the words above `w` is: one comparison at most, chosen by the
// word's length and first byte.
uint8_t KindOf(std::string_view w) {
    switch (w.size()) {
    case 2:
        return WordIs(w, "if") ? WORD_IF : WordIs(w, "do") ? WORD_DO : WORD_OTHER;
    case 3:
        return WordIs(w, "for") ? WORD_FOR : WORD_OTHER;
    case 4:
        return WordIs(w, "else") ? WORD_ELSE : WordIs(w, "goto") ? WORD_GOTO : WORD_OTHER;
    case 5:
        switch (w[0]) {
        case 'w': return WordIs(w, "while") ? WORD_WHILE : WORD_OTHER;
        case 'c': return WordIs(w, "catch") ? WORD_CATCH : WordIs(w, "class") ? WORD_CLASS : WORD_OTHER;
        case 'u': return WordIs(w, "union") ? WORD_CLASS : WORD_OTHER;
        default: return WORD_OTHER;
        }
    case 6:
        switch (w[0]) {
        case 's': return WordIs(w, "switch") ? WORD_SWITCH : WordIs(w, "struct") ? WORD_CLASS : WORD_OTHER;
        case 't': return WordIs(w, "typeid") || WordIs(w, "typeof") ? WORD_NOT_CALLEE : WORD_OTHER;
        default: return WORD_OTHER;
        }
    case 7:
        return WordIs(w, "alignof") || WordIs(w, "defined") ? WORD_NOT_CALLEE : WORD_OTHER;
    case 8:
        return WordIs(w, "decltype") || WordIs(w, "noexcept") || WordIs(w, "_Alignof") || WordIs(w, "__typeof") || WordIs(w, "_Generic")
                   ? WORD_NOT_CALLEE
                   : WORD_OTHER;
    case 10:
        if (WordIs(w, "const_cast")) return WORD_CAST;
        return WordIs(w, "__typeof__") || WordIs(w, "__declspec") ? WORD_NOT_CALLEE : WORD_OTHER;
    case 11:
        if (WordIs(w, "static_cast")) return WORD_CAST;
        return WordIs(w, "__attribute") || WordIs(w, "__alignof__") ? WORD_NOT_CALLEE : WORD_OTHER;
    case 12:
        return WordIs(w, "dynamic_cast") ? WORD_CAST : WORD_OTHER;
    case 13:
        return WordIs(w, "__attribute__") || WordIs(w, "__extension__") ? WORD_NOT_CALLEE : WORD_OTHER;
    case 16:
        return WordIs(w, "reinterpret_cast") ? WORD_CAST : WORD_OTHER;
    default:
        return WORD_OTHER;
    }
}

// Whether a word of `kind` begins a construct that clang-tidy passes over
// when it is an if's or else's whole branch.
bool EscapesAsBranch(uint8_t kind) {
    return kind == WORD_FOR || kind == WORD_WHILE || kind == WORD_SWITCH || kind == WORD_DO || kind == WORD_GOTO;
}

void OpenTernary(CogcCount* c) {
    c->total += 1 + Level(c);
    if (CogcGroup* g = TopGroup(c)) {
        EndSegment(c, g);
        g->questions++;
    }
    Push(c, FRAME_TERNARY, PHASE_BRANCHES, true, false);
}

// Every token first: a '?' before it was a ?: unless it is a joined ':'
// (then the two are GNU's `a ?: b`, which clang-tidy does not count); an
// if that ended without `else`, a body that begins with this token, an
// else branch or else if. `kind` is a word's (WORD_*), else WORD_OTHER.
void BeginTokenSlow(CogcCount* c, uint8_t kind, char punct, bool joined) {
    if (c->questionPending) {
        c->questionPending = false;
        if (punct == ':' && joined) return;
        OpenTernary(c);
    }
    EndIfsBefore(c, kind == WORD_ELSE);
    CogcFrame* f = Top(c);
    if (f == nullptr) return;
    if (f->phase == PHASE_ELSE) {
        if (kind == WORD_IF) return;  // an else if: the `if` takes the frame on
        c->total += 1;
        f->elseBranch = true;
        f->phase = PHASE_START;
    }
    if (f->phase != PHASE_START) return;
    f->phase = punct == '{' ? PHASE_BRACE : PHASE_STATEMENT;
    if (f->kind == FRAME_IF && punct == 0 && EscapesAsBranch(kind)) c->escapeNext = true;
}

// Most tokens find nothing to decide.
inline void BeginToken(CogcCount* c, uint8_t kind, char punct, bool joined = false) {
    if (!c->questionPending && (c->frames.empty() || c->frames.back().phase < PHASE_START)) return;
    BeginTokenSlow(c, kind, punct, joined);
}

// A construct's keyword: its increment and its frame.
void OpenConstruct(CogcCount* c, uint8_t kind, uint8_t phase, bool penalised, bool headNested) {
    const bool escaped = c->escapeNext;
    c->escapeNext = false;
    if (!escaped) c->total += 1 + (penalised ? Level(c) : 0);
    Push(c, kind, phase, !escaped, headNested);
}

// A ?: ends with its expression: at ',' or ';' at its depth, or where a
// bracket around it closes.
void EndTernaries(CogcCount* c, bool sameDepth) {
    for (CogcFrame* f = Top(c); f != nullptr && f->kind == FRAME_TERNARY; f = Top(c)) {
        const bool inside = f->braces == c->braces && (sameDepth ? f->parens >= c->parens : f->parens > c->parens);
        if (!inside) return;
        c->frames.pop_back();
    }
}

void OpenParen(CogcCount* c, char punct) {
    CogcFrame* f = Top(c);
    const bool head = f != nullptr && (f->phase == PHASE_HEAD || f->phase == PHASE_DO_TAIL) &&
                      c->parens == f->parens && f->kind != FRAME_TERNARY;
    uint8_t kind = GROUP_PLAIN;
    if (head) {
        kind = GROUP_CALL;
    } else if (punct == '(') {
        if (c->last == LAST_NAME || c->last == LAST_CLOSE) kind = GROUP_CALL;
        if (c->last == LAST_ANGLE) kind = c->castNext ? GROUP_PLAIN : GROUP_CALL;
    }
    c->castNext = false;
    c->parens++;
    OpenGroup(c, kind);
}

void CloseParen(CogcCount* c, bool captureClosed) {
    if (c->parens > 0) c->parens--;
    EndTernaries(c, false);
    CloseGroup(c);
    CogcFrame* f = Top(c);
    if (f != nullptr && f->phase == PHASE_HEAD && c->parens == f->parens) f->phase = PHASE_START;
    if (c->lambdaPending && c->parens < c->pendingParens) c->lambdaPending = false;
    if (captureClosed) {
        c->lambdaPending = true;
        c->pendingParens = c->parens;
        c->pendingBraces = c->braces;
    }
}

void OpenBrace(CogcCount* c) {
    CogcFrame* f = Top(c);
    if (f == nullptr || f->phase != PHASE_BRACE || f->braces != c->braces || f->kind == FRAME_BLOCK ||
        f->kind == FRAME_TERNARY) {
        // Not a construct's body: a lambda's, a local class's or a
        // statement expression's body nests; other braces do not.
        const bool pending = (c->lambdaPending || c->classPending) && c->pendingParens == c->parens &&
                             c->pendingBraces == c->braces;
        Push(c, FRAME_BLOCK, PHASE_BRACE, pending || c->last == LAST_OPEN, false);
    }
    c->lambdaPending = false;
    c->classPending = false;
    c->braces++;
    OpenGroup(c, GROUP_STATEMENTS);
}

void CloseBrace(CogcCount* c) {
    if (c->braces == 0) return;
    // Constructs left open inside the block (a ?:, a statement never ended)
    // end with it.
    for (CogcFrame* f = Top(c); f != nullptr && f->braces >= c->braces; f = Top(c)) c->frames.pop_back();
    c->braces--;
    CloseStatements(c);
    CogcFrame* f = Top(c);
    if (f != nullptr && f->phase == PHASE_BRACE && f->braces == c->braces) {
        if (f->kind == FRAME_BLOCK) {
            c->frames.pop_back();
        } else {
            Complete(c);
        }
    }
}

void EndStatement(CogcCount* c) {
    EndTernaries(c, true);
    CogcGroup* g = TopGroup(c);
    if (g != nullptr) {
        if (g->kind == GROUP_STATEMENTS) {
            CountGroup(c, g);
        } else {
            EndSegment(c, g);
        }
    }
    CogcFrame* f = Top(c);
    if (f != nullptr && f->parens == c->parens && f->braces == c->braces) {
        if (f->phase == PHASE_STATEMENT) {
            Complete(c);
        } else if (f->phase == PHASE_DO_TAIL) {
            Complete(c);
        }
    }
    c->lambdaPending = false;
    c->classPending = false;
    c->castNext = false;
}

}  // namespace

void CogcStart(CogcCount* count) {
    count->total = 0;
    count->parens = 0;
    count->braces = 0;
    count->groups.clear();
    count->groups.push_back(CogcGroup{GROUP_STATEMENTS, 0, false, false, 0, 0, 0, 0, 0, 0});
    count->groupsOver = 0;
    count->frames.clear();
    count->last = LAST_OTHER;
    count->memberNext = false;
    count->castNext = false;
    count->escapeNext = false;
    count->lambdaPending = false;
    count->classPending = false;
    count->questionPending = false;
    count->pendingParens = 0;
    count->pendingBraces = 0;
}

void CogcWord(CogcCount* count, std::string_view word, bool name) {
    CogcCount* c = count;
    const uint8_t kind = KindOf(word);
    BeginToken(c, kind, 0);
    const bool member = c->memberNext;
    c->memberNext = false;
    uint8_t last = LAST_OTHER;
    if (name && kind == WORD_OTHER) last = member ? LAST_MEMBER_NAME : LAST_NAME;
    switch (kind) {
    case WORD_IF: {
        CogcFrame* f = Top(c);
        if (f != nullptr && f->phase == PHASE_ELSE) {
            // else if: 1, no nesting of its own; its head and body nest as
            // the else's branch would.
            c->total += 1;
            f->phase = PHASE_HEAD;
            f->headNested = true;
            f->elseBranch = false;
            f->parens = c->parens;
        } else {
            OpenConstruct(c, FRAME_IF, PHASE_HEAD, true, false);
        }
        break;
    }
    case WORD_DO:
        OpenConstruct(c, FRAME_DO, PHASE_START, true, true);
        break;
    case WORD_FOR:
    case WORD_SWITCH:
        OpenConstruct(c, FRAME_LOOP, PHASE_HEAD, true, true);
        break;
    case WORD_WHILE: {
        CogcFrame* f = Top(c);
        if (f == nullptr || f->phase != PHASE_DO_TAIL) OpenConstruct(c, FRAME_LOOP, PHASE_HEAD, true, true);
        break;
    }
    case WORD_CATCH:
        if (c->last == LAST_BRACE) {
            OpenConstruct(c, FRAME_LOOP, PHASE_HEAD, true, true);
        } else if (name) {
            last = member ? LAST_MEMBER_NAME : LAST_NAME;  // C code names things `catch`
        }
        break;
    case WORD_ELSE: {
        CogcFrame* f = Top(c);
        if (f != nullptr && f->phase == PHASE_AFTER_IF) f->phase = PHASE_ELSE;
        break;
    }
    case WORD_GOTO:
        if (!c->escapeNext) c->total += 1;
        c->escapeNext = false;
        break;
    case WORD_CLASS:
        c->classPending = true;
        if (!c->lambdaPending) {
            c->pendingParens = c->parens;
            c->pendingBraces = c->braces;
        }
        break;
    case WORD_CAST:
        c->castNext = true;
        break;
    default:
        break;
    }
    c->last = last;
}

void CogcPunct(CogcCount* count, char punct, bool joined, bool captureClosed) {
    CogcCount* c = count;
    const bool elvis = c->questionPending && punct == ':' && joined;
    BeginToken(c, WORD_OTHER, punct, joined);
    uint8_t last = LAST_OTHER;
    switch (punct) {
    case '(':
        OpenParen(c, punct);
        last = LAST_OPEN;
        break;
    case '[':
        OpenParen(c, punct);
        break;
    case ')':
    case ']':
        CloseParen(c, captureClosed);
        last = LAST_CLOSE;
        break;
    case '{':
        OpenBrace(c);
        break;
    case '}':
        CloseBrace(c);
        last = LAST_BRACE;
        break;
    case ';':
        EndStatement(c);
        break;
    case ',': {
        EndTernaries(c, true);
        if (CogcGroup* g = TopGroup(c)) EndSegment(c, g);
        c->classPending = false;
        break;
    }
    case '?':
        c->questionPending = true;
        break;
    case ':': {
        if (elvis) break;
        CogcGroup* g = TopGroup(c);
        if (g != nullptr && g->questions > 0) {
            g->questions--;
            EndSegment(c, g);
        }
        break;
    }
    case '-':
        last = LAST_MINUS;
        break;
    case '=':
        c->classPending = false;
        break;
    default:
        break;
    }
    // A '.' or "->" makes the next name a member's.
    c->memberNext = punct == '.' || (punct == '>' && joined && c->last == LAST_MINUS);
    if (punct == '>' && !c->memberNext) last = LAST_ANGLE;
    c->last = last;
}

void CogcOperand(CogcCount* count) {
    BeginToken(count, WORD_OTHER, 0);
    count->memberNext = false;
    count->last = LAST_OTHER;
}

void CogcLogic(CogcCount* count, char op) {
    if (count->questionPending) {
        count->questionPending = false;
        OpenTernary(count);
    }
    CogcGroup* g = TopGroup(count);
    if (g == nullptr) return;
    SettleOperand(count, g, op == '&' || g->prevOp == '&' ? '&' : '|');
    if (op == '&') {
        g->andRun = true;
    } else {
        if (g->andRun) g->runs++;
        g->andRun = false;
        g->orSeen = true;
    }
    g->prevOp = op;
}

uint32_t CogcFinish(CogcCount* count) {
    if (count->questionPending) OpenTernary(count);
    while (count->groups.size() > 1) {
        CountGroup(count, &count->groups.back());
        count->groups.pop_back();
    }
    if (!count->groups.empty()) CountGroup(count, &count->groups.back());
    return count->total;
}
