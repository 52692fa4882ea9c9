// The function scanner: a lexer that hands tokens to a reader of heads
// outside bodies and to a counter of decisions inside them.
#include "functions/function_scanner.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "functions/function_name.h"
#include "functions/short_word.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Lexical states. A token ends at the first byte that cannot continue it;
// that byte is then read again in LEX_CODE.
enum : uint8_t {
    LEX_CODE,           // between tokens
    LEX_WORD,           // an identifier or keyword (or a literal's prefix)
    LEX_NUMBER,         // a number, digit separators included
    LEX_SLASH,          // a '/' that may open a comment
    LEX_LINE_COMMENT,   // a // comment, to the line's end (a backslash continues it)
    LEX_BLOCK_COMMENT,  // a /* */ comment
    LEX_BLOCK_STAR,     // in it, right after a '*'
    LEX_STRING,         // a "..." literal; an unescaped line end ends it too
    LEX_CHAR,           // a '...' literal, as a string
    LEX_RAW_DELIM,      // after R": reading the delimiter up to '('
    LEX_RAW_BODY,       // a raw string's text, up to ')' delimiter '"'
    LEX_HELD,           // after '<', '%' or '?' in code: the next byte may make a digraph or "??"
    LEX_HELD_TWO,       // after "??": the next byte may make a trigraph
};

// What a token of a body is, for telling a && that is a decision from one
// that makes a reference.
enum : uint8_t {
    CLASS_OTHER,    // punctuation, a keyword
    CLASS_NAME,     // an identifier
    CLASS_OPERAND,  // a number, a literal, ')' or ']': the end of an operand
    CLASS_TYPE,     // a word only a type can be (auto, const, int)
    CLASS_ANGLE,    // a '>' that is no "->": the end of a template's arguments
};

// A && (or `and`, `or`) whose next tokens decide.
enum : uint8_t {
    LOGIC_NONE,
    LOGIC_AFTER,         // just read
    LOGIC_AFTER_NAME,    // "Name && name": a declaration if '=' follows
    LOGIC_AFTER_ASSIGN,  // "Name && name =": a declaration unless it is "=="
};

const char kAllow[] = "quorvel: allow";
const size_t kAllowLength = sizeof kAllow - 1;
const size_t kMostHeadTokens = 4096;  // a longer head keeps its newest half (and its parameter list's start)
const size_t kHeadNameTokens = 64;    // of what stands before that list, the tokens kept for its name
const size_t kMostWord = 1024;        // a longer identifier is cut there
const uint32_t kMostHeadParens = 256; // parentheses nested deeper in a head are counted, not stored
const size_t kMostScopes = 4096;      // blocks nested deeper outside bodies are counted, not stored
const uint32_t kNoIndex = UINT32_MAX;

inline bool IsWordStart(uint8_t c) {
    return static_cast<uint8_t>((c | 0x20) - 'a') < 26 || c == '_' || c == '$' || c >= 0x80;
}
inline bool IsDigit(uint8_t c) { return static_cast<uint8_t>(c - '0') < 10; }

// Bytes a state passes over in a run, without looking at them one by one.
enum : uint8_t {
    RUN_WORD = 1,       // continues an identifier
    RUN_BLANK = 2,      // a space or a tab between tokens
};

struct RunTable {
    uint8_t of[256];
    RunTable() : of() {
        for (int c = 0; c < 256; ++c) {
            const uint8_t b = static_cast<uint8_t>(c);
            if (IsWordStart(b) || IsDigit(b)) of[c] |= RUN_WORD;
            if (b == ' ' || b == '\t') of[c] |= RUN_BLANK;
        }
    }
};

const RunTable kRuns;

inline bool IsWordChar(uint8_t c) { return (kRuns.of[c] & RUN_WORD) != 0; }

bool IsRawPrefix(std::string_view w) {
    return w == "R" || w == "u8R" || w == "uR" || w == "UR" || w == "LR";
}
bool IsStringPrefix(std::string_view w) { return w == "u8" || w == "u" || w == "U" || w == "L"; }

// Words after which a parenthesis is not a parameter list: keywords, and
// what takes an argument without being a function (attributes, sizeof).
bool IsNotName(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "if", "for", "while", "switch", "return", "sizeof", "alignof", "_Alignof", "__alignof__", "decltype",
        "typeof", "__typeof__", "__typeof", "__attribute__", "__attribute", "__declspec", "alignas", "_Alignas",
        "static_assert", "_Static_assert", "noexcept", "throw", "asm", "__asm__", "__asm", "_Pragma", "__pragma",
        "catch", "new", "delete", "requires", "int", "char", "void", "short", "long", "signed", "unsigned",
        "float", "double", "bool", "_Bool", "auto", "const", "volatile", "static", "extern", "inline", "struct",
        "class", "union", "enum", "typedef", "register", "case", "default", "do", "else", "goto", "using",
        "namespace", "template", "typename", "virtual", "explicit", "friend", "constexpr", "this", "co_await",
        "co_return", "co_yield", "__builtin_offsetof", "offsetof", "defined", "__has_include",
    };
    for (std::string_view k : kWords) {
        if (w == k) return true;
    }
    return false;
}

// Words that cannot follow a parameter list in a definition's head (before
// K&R declarations): they begin a type or a declaration.
bool IsTypeWord(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "int", "char", "void", "short", "long", "signed", "unsigned", "float", "double", "bool", "_Bool",
        "struct", "class", "union", "enum", "static", "extern", "inline", "typedef", "auto", "register",
        "virtual", "friend", "constexpr", "explicit", "namespace", "template", "typename", "using", "return",
        "if", "else", "for", "while", "do", "switch", "case", "default", "goto", "sizeof", "new", "delete",
    };
    for (std::string_view k : kWords) {
        if (w == k) return true;
    }
    return false;
}

// A name that annotates a head rather than names it, when it follows a
// parameter list: `__acquires(x)`, `EXCLUSIVE_LOCKS_REQUIRED(mu)`.
bool IsAnnotation(std::string_view w) {
    if (w.size() > 2 && w[0] == '_' && w[1] == '_') return true;
    bool letter = false;
    for (char c : w) {
        if (c >= 'a' && c <= 'z') return false;
        if (c >= 'A' && c <= 'Z') letter = true;
    }
    return letter;
}

bool IsAccessWord(std::string_view w) {
    return w == "public" || w == "private" || w == "protected" || w == "signals" || w == "slots" ||
           w == "Q_SIGNALS" || w == "Q_SLOTS";
}

// ---- Heads ----

std::string_view Word(const FunctionScanner* s, const HeadToken& t) {
    return std::string_view(s->headText).substr(t.offset, t.length);
}
bool IsPunct(const HeadToken& t, char c) { return t.kind == HEAD_PUNCT && t.punct == c; }
bool IsWord(const FunctionScanner* s, const HeadToken& t, std::string_view w) {
    return t.kind == HEAD_WORD && Word(s, t) == w;
}

void ResetHead(FunctionScanner* s) {
    s->head.clear();
    s->headText.clear();
    s->headAllowed = false;
    s->headAllowMask = 0;
    s->headParens = 0;
    s->headBraces = 0;
    s->headParensOver = 0;
    s->headCutOpen = kNoIndex;
    s->headCutCommas = 0;
    s->resyncAt = kNoIndex;
    s->resyncParens = 0;
    s->templateAngles = 0;
    s->templateParens = 0;
    s->afterTemplate = false;
    s->headInitList = false;
    s->headStart = 0;
}

// The index of the ')' that closes the '(' at `open`, or the head's size.
size_t MatchParen(const std::vector<HeadToken>& head, size_t open) {
    size_t depth = 0;
    for (size_t i = open; i < head.size(); ++i) {
        if (head[i].kind != HEAD_PUNCT) continue;
        if (head[i].punct == '(') ++depth;
        if (head[i].punct == ')' && --depth == 0) return i;
    }
    return head.size();
}

// The index of the '<' that opens the '>' at `close`, or SIZE_MAX.
size_t MatchAngleBack(const std::vector<HeadToken>& head, size_t close) {
    size_t depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        if (head[i].kind != HEAD_PUNCT) continue;
        if (head[i].punct == '>') ++depth;
        if (head[i].punct == '<' && --depth == 0) return i;
        if (head[i].punct == ';' || head[i].punct == '{' || head[i].punct == '}') break;
    }
    return SIZE_MAX;
}

// The index of the word that ends a name at `at` (the token right before a
// parameter list), passing over template arguments; SIZE_MAX when there is
// no such name.
size_t NameWordAt(const FunctionScanner* s, size_t at) {
    const std::vector<HeadToken>& head = s->head;
    if (IsPunct(head[at], '>')) {
        size_t open = MatchAngleBack(head, at);
        if (open == SIZE_MAX || open == 0) return SIZE_MAX;
        at = open - 1;
    }
    if (head[at].kind != HEAD_WORD || IsNotName(Word(s, head[at]))) return SIZE_MAX;
    return at;
}

// A parenthesised list of parameters: those separated by commas outside
// nested brackets and template arguments; `()` and `(void)` have none.
uint32_t CountParams(const FunctionScanner* s, size_t open, size_t close) {
    const std::vector<HeadToken>& head = s->head;
    if (close == open + 1) return 0;
    if (close == open + 2 && IsWord(s, head[open + 1], "void")) return 0;
    uint32_t count = 1, depth = 0, angles = 0;
    for (size_t i = open + 1; i < close; ++i) {
        const HeadToken& t = head[i];
        if (t.kind != HEAD_PUNCT) continue;
        switch (t.punct) {
        case '(': case '[': case '{': ++depth; break;
        case ')': case ']': case '}': if (depth > 0) --depth; break;
        case '<': if (depth == 0 && head[i - 1].kind == HEAD_WORD) ++angles; break;
        case '>': if (depth == 0 && angles > 0) --angles; break;
        case ',': if (depth == 0 && angles == 0) ++count; break;
        default: break;
        }
    }
    return count;
}

// Whether the '=' at `i` assigns (rather than compares, or belongs to ==).
bool IsAssign(const std::vector<HeadToken>& head, size_t i) {
    if (!IsPunct(head[i], '=')) return false;
    if (head[i].joined && i > 0 && head[i - 1].kind == HEAD_PUNCT && strchr("=!<>+-*/%&|^", head[i - 1].punct)) {
        return false;
    }
    if (i + 1 < head.size() && IsPunct(head[i + 1], '=') && head[i + 1].joined) return false;
    return true;
}

// What a head before a '{' opens.
enum : uint8_t { OPENS_FUNCTION, OPENS_NAMESPACE, OPENS_CLASS, OPENS_DATA, OPENS_BLOCK };

// A function head found: where its parameter list is and what its name is.
struct FoundHead {
    size_t open, close;  // the parameter list's parentheses
    size_t first;        // the first token of the head proper
    std::string name;    // the qualified name as written, without template arguments
    uint32_t nameLine;   // the line of the name
};

// Whether the tokens after a parameter list (from `from`) may stand
// between it and a body: qualifiers, annotations and their arguments,
// attributes, a trailing return type, an initialiser list, or K&R
// declarations.
bool TrailingFits(const FunctionScanner* s, size_t open, size_t close, size_t from) {
    const std::vector<HeadToken>& head = s->head;
    const size_t n = head.size();
    bool semicolon = false;
    for (size_t i = from; i < n; ++i) semicolon = semicolon || IsPunct(head[i], ';');
    if (semicolon) {
        // K&R: f(a, b) int a; char *b; {
        if (s->prefix != NO_FUNCTION_PREFIX || !IsPunct(head[n - 1], ';') || head[from].kind != HEAD_WORD) return false;
        for (size_t i = open + 1; i < close; ++i) {
            bool fits = ((i - open) % 2 == 1) ? head[i].kind == HEAD_WORD && !IsNotName(Word(s, head[i]))
                                              : IsPunct(head[i], ',');
            if (!fits) return false;
        }
        return close > open + 1;
    }
    for (size_t i = from; i < n; ++i) {
        const HeadToken& t = head[i];
        if (t.kind == HEAD_WORD) {
            std::string_view w = Word(s, t);
            if (w == "requires") return true;
            if (IsTypeWord(w)) return false;
            if (i + 1 < n && IsPunct(head[i + 1], '(')) i = MatchParen(head, i + 1);
            continue;
        }
        if (t.kind != HEAD_PUNCT) return false;
        switch (t.punct) {
        case '&': case '[': case ']': case '*':
            if (t.punct == '*') return false;
            continue;
        case ':':
            return true;  // an initialiser list
        case '-':
            return i + 1 < n && IsPunct(head[i + 1], '>');  // a trailing return type
        default:
            return false;
        }
    }
    return true;
}

// Appends `part` to a name being built, as far as the longest name kept
// and then only whole characters of it.
void AppendCut(std::string* name, std::string_view part) {
    if (name->size() >= kMostFunctionName) return;
    const size_t room = kMostFunctionName - name->size();
    name->append(part.substr(0, part.size() <= room ? part.size() : CompleteCharacters(part.substr(0, room))));
}

// Builds the name ending at the word `at` (or the operator name from
// `start` to `at`), with the classes it is qualified by as written:
// Outer::Inner::name, template arguments left out. Qualifiers are found
// innermost first and the name is written outermost first, each part only
// as far as the longest name kept.
void BuildName(const FunctionScanner* s, size_t start, size_t at, bool op, FoundHead* found) {
    const std::vector<HeadToken>& head = s->head;
    const bool tilde = !op && at > 0 && IsPunct(head[at - 1], '~');
    size_t q = op ? start : tilde ? at - 1 : at;
    std::vector<size_t> qualifiers;  // Word :: or Word<...> :: before it, innermost first
    while (q >= 2 && head[q - 1].kind == HEAD_SCOPE) {
        size_t w = q - 2;
        if (IsPunct(head[w], '>')) {
            size_t open = MatchAngleBack(head, w);
            if (open == SIZE_MAX || open == 0) break;
            w = open - 1;
        }
        if (head[w].kind != HEAD_WORD) break;
        qualifiers.push_back(w);
        q = w;
    }
    std::string name;
    for (size_t i = qualifiers.size(); i-- > 0 && name.size() < kMostFunctionName;) {
        AppendCut(&name, Word(s, head[qualifiers[i]]));
        AppendCut(&name, "::");
    }
    if (op) {
        AppendCut(&name, "operator");
        bool lastWord = true;
        for (size_t i = start + 1; i <= at && name.size() < kMostFunctionName; ++i) {
            const HeadToken& t = head[i];
            if (t.kind == HEAD_WORD) {
                if (lastWord) AppendCut(&name, " ");
                AppendCut(&name, Word(s, t));
                lastWord = true;
            } else {
                AppendCut(&name, t.kind == HEAD_STRING ? "\"\"" : t.kind == HEAD_SCOPE ? "::" : std::string(1, t.punct));
                lastWord = false;
            }
        }
        found->nameLine = head[start].line;
    } else {
        if (tilde) AppendCut(&name, "~");
        AppendCut(&name, Word(s, head[at]));
        found->nameLine = head[at].line;
    }
    found->name = std::move(name);
}

// Finds the function head in the head, if it is one. The parameter list is
// the last parenthesis after a name at the head's level, passing over
// annotations after it; an initialiser list, a trailing return type or K&R
// declarations end the search.
bool FindFunction(const FunctionScanner* s, FoundHead* found) {
    const std::vector<HeadToken>& head = s->head;
    const size_t n = head.size();
    size_t candidate = SIZE_MAX, nameAt = 0, nameStart = 0, close = 0, first = 0;
    bool op = false;
    for (size_t i = 0; i < n; ++i) {
        const HeadToken& t = head[i];
        if (IsWord(s, t, "operator")) {
            size_t j = i + 1;
            if (j + 1 < n && IsPunct(head[j], '(') && IsPunct(head[j + 1], ')')) j += 2;
            while (j < n && !IsPunct(head[j], '(') && !IsPunct(head[j], ';')) ++j;
            if (j >= n || !IsPunct(head[j], '(') || j == i + 1) return false;
            size_t end = MatchParen(head, j);
            if (end == n) return false;
            if (candidate != SIZE_MAX && close + 1 < n && head[close + 1].line > head[close].line) first = close + 1;
            candidate = j, nameStart = i, nameAt = j - 1, close = end, op = true;
            i = end;
            continue;
        }
        if (t.kind != HEAD_PUNCT) continue;
        if (t.punct == '(') {
            size_t end = MatchParen(head, i);
            if (end == n) return false;
            size_t word = i > 0 ? NameWordAt(s, i - 1) : SIZE_MAX;
            if (word != SIZE_MAX && !(candidate != SIZE_MAX && IsAnnotation(Word(s, head[word])))) {
                if (candidate != SIZE_MAX && close + 1 < n && head[close + 1].line > head[close].line) {
                    first = close + 1;
                }
                candidate = i, nameStart = word, nameAt = word, close = end, op = false;
            }
            i = end;
            continue;
        }
        if (candidate != SIZE_MAX &&
            ((t.punct == ':' ) || (t.punct == '-' && i + 1 < n && IsPunct(head[i + 1], '>')) || t.punct == ';')) {
            break;
        }
        if (IsAssign(head, i)) return false;
    }
    if (candidate == SIZE_MAX || !TrailingFits(s, candidate, close, close + 1)) return false;
    found->open = candidate;
    found->close = close;
    found->first = first;
    BuildName(s, nameStart, nameAt, op, found);
    return true;
}

// The name of the namespace the head opens ("" for an anonymous one);
// false when the head does not open a namespace.
bool FindNamespace(const FunctionScanner* s, std::string* name) {
    const std::vector<HeadToken>& head = s->head;
    for (size_t i = 0; i < head.size(); ++i) {
        if (!IsWord(s, head[i], "namespace") || (i > 0 && IsWord(s, head[i - 1], "using"))) continue;
        name->clear();
        for (size_t j = i + 1; j < head.size(); ++j) {
            if (head[j].kind == HEAD_WORD) {
                AppendCut(name, Word(s, head[j]));
            } else if (head[j].kind == HEAD_SCOPE) {
                AppendCut(name, "::");
            } else {
                return false;
            }
        }
        return true;
    }
    return false;
}

// A class, struct or union head: its name ("" when it has none) in `name`.
// An enum opens data.
uint8_t FindClass(const FunctionScanner* s, std::string* name) {
    const std::vector<HeadToken>& head = s->head;
    size_t key = SIZE_MAX;
    uint32_t parens = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        const HeadToken& t = head[i];
        if (IsPunct(t, '(')) ++parens;
        if (IsPunct(t, ')') && parens > 0) --parens;
        if (parens == 0 && t.kind == HEAD_WORD) {
            std::string_view w = Word(s, t);
            if (w == "enum") return OPENS_DATA;
            if (w == "class" || w == "struct" || w == "union") key = i;
        }
    }
    if (key == SIZE_MAX) return OPENS_BLOCK;
    size_t end = key + 1;
    while (end < head.size() && !IsPunct(head[end], ':')) ++end;
    name->clear();
    for (size_t k = end; k-- > key + 1;) {
        if (IsPunct(head[k], '>')) {
            size_t open = MatchAngleBack(head, k);
            if (open == SIZE_MAX) break;
            k = open;
            continue;
        }
        if (head[k].kind != HEAD_WORD || IsWord(s, head[k], "final")) continue;
        size_t outermost = k;
        while (outermost >= key + 3 && head[outermost - 1].kind == HEAD_SCOPE && head[outermost - 2].kind == HEAD_WORD) {
            outermost -= 2;
        }
        for (size_t w = outermost; w <= k; w += 2) {
            if (w > outermost) AppendCut(name, "::");
            AppendCut(name, Word(s, head[w]));
        }
        break;
    }
    return OPENS_CLASS;
}

// A block opens around the heads: a name it has ("" for none) adds to
// the prefix of what it holds, stored once for all of them.
void PushScope(FunctionScanner* s, const std::string& name) {
    if (s->scopes.size() >= kMostScopes) {
        s->scopesOver++;
        return;
    }
    s->scopes.push_back(ScannerScope{s->prefix});
    if (name.empty()) return;
    FileFunctions& found = s->found;
    const uint32_t offset = static_cast<uint32_t>(found.names.size());
    found.names += name;
    found.names += "::";
    found.prefixes.push_back(FunctionPrefix{s->prefix, offset, static_cast<uint32_t>(name.size() + 2)});
    s->prefix = static_cast<uint32_t>(found.prefixes.size() - 1);
}

uint8_t WordClass(std::string_view w);

// A constructor's initialiser list is part of the function: its ?: and
// logical operators count for it, as if they opened its body.
void CountInitList(FunctionScanner* s, const FoundHead& found) {
    size_t i = found.close + 1;
    while (i < s->head.size() && !IsPunct(s->head[i], ':')) ++i;
    for (++i; i < s->head.size(); ++i) {
        const HeadToken& t = s->head[i];
        switch (t.kind) {
        case HEAD_WORD: {
            const std::string_view w = Word(s, t);
            CogcWord(&s->cogc, w, WordClass(w) == CLASS_NAME);
            break;
        }
        case HEAD_PUNCT:
            if ((t.punct == '&' || t.punct == '|') && t.joined && i > 0 && IsPunct(s->head[i - 1], t.punct)) {
                CogcLogic(&s->cogc, t.punct);
            }
            CogcPunct(&s->cogc, t.punct, t.joined, false);
            break;
        case HEAD_SCOPE:
            break;
        default:
            CogcOperand(&s->cogc);
            break;
        }
    }
}

void StartBody(FunctionScanner* s, const FoundHead& found) {
    s->inBody = true;
    s->bodyLevel = 0;
    s->switches = 0;
    s->cases = 0;
    s->lastPunct = 0;
    s->lastPaired = false;
    s->lastClass = CLASS_OTHER;
    s->andBefore = CLASS_OTHER;
    s->logic = LOGIC_NONE;
    s->bodyParens = 0;
    s->lambdaParens = 0;
    s->brackets = 0;
    s->captureBits = 0;
    s->lastCapture = false;
    const uint32_t start = found.first > 0 ? s->head[found.first].line : s->headStart;
    uint32_t params = CountParams(s, found.open, found.close);
    if (found.open == s->headCutOpen) params += s->headCutCommas;
    s->body = FunctionMetrics{std::min(start, found.nameLine), found.nameLine, 0, 0, 1, 0, 0, 0, params, 0, 0, 0,
                              0, 0, s->headAllowed, 0, s->headAllowMask};
    if (s->body.start == s->headStart && s->headDocFrom != 0) {
        s->body.doc = s->headDocFrom;
        s->body.docOnHead = s->headDocOnHead;
    }
    CogcStart(&s->cogc);
    if (s->headInitList) CountInitList(s, found);
    s->bodyPrefix = s->prefix;
    s->bodyName = found.name;
}

// A '{' at the head's level: opens a body, a namespace, a class, data or a
// block read through.
void OpenBlock(FunctionScanner* s) {
    const std::vector<HeadToken>& head = s->head;
    const size_t n = head.size();
    if (n == 0) {
        PushScope(s, std::string());
        ResetHead(s);
        return;
    }
    std::string name;
    FoundHead found;
    if (FindNamespace(s, &name)) {
        PushScope(s, name);
    } else if (n >= 2 && IsWord(s, head[n - 2], "extern") && head[n - 1].kind == HEAD_STRING) {
        PushScope(s, "");
    } else if (FindFunction(s, &found)) {
        StartBody(s, found);
    } else {
        bool assigns = false;
        for (size_t i = 0; i < n && !assigns; ++i) assigns = IsAssign(head, i);
        const uint8_t opens = assigns ? uint8_t{OPENS_DATA} : FindClass(s, &name);
        if (opens == OPENS_DATA) {
            s->dataDepth = 1;
        } else {
            PushScope(s, opens == OPENS_CLASS ? name : "");
        }
    }
    ResetHead(s);
}

void CloseBlock(FunctionScanner* s) {
    if (s->scopesOver > 0) {
        s->scopesOver--;
    } else if (!s->scopes.empty()) {
        s->prefix = s->scopes.back().outerPrefix;
        s->scopes.pop_back();
    }
    ResetHead(s);
}

// Whether a ';' at the head's level may be part of K&R declarations: the
// head so far is `... name(a, b) type ...`.
bool KAndRPending(const FunctionScanner* s) {
    const std::vector<HeadToken>& head = s->head;
    if (s->prefix != NO_FUNCTION_PREFIX || !s->scopes.empty() || head.size() > 256) return false;
    for (size_t i = 1; i < head.size(); ++i) {
        if (!IsPunct(head[i], '(')) continue;
        if (head[i - 1].kind != HEAD_WORD || IsNotName(Word(s, head[i - 1]))) return false;
        size_t close = MatchParen(head, i);
        if (close + 1 >= head.size() || head[close + 1].kind != HEAD_WORD) return false;
        for (size_t k = i + 1; k < close; ++k) {
            bool fits = ((k - i) % 2 == 1) ? head[k].kind == HEAD_WORD : IsPunct(head[k], ',');
            if (!fits) return false;
        }
        for (size_t k = close + 1; k < head.size(); ++k) {
            if (IsAssign(head, k) || IsPunct(head[k], '{')) return false;
        }
        return close > i + 1;
    }
    return false;
}

// Makes `kept`, tokens taken from the head, the head, with its words'
// text.
void KeepHeadTokens(FunctionScanner* s, std::vector<HeadToken>* kept) {
    std::string text;
    for (HeadToken& t : *kept) {
        if (t.kind != HEAD_WORD) continue;
        std::string_view w = Word(s, t);
        t.offset = static_cast<uint32_t>(text.size());
        text += w;
    }
    s->head.swap(*kept);
    s->headText.swap(text);
}

// Where the newest half of a head too long to keep begins: at `from`, or,
// when the head is inside a parameter list, at the first token from there
// on that stands at the list's own level, so that what is kept stays
// balanced. `commas` counts the list's top-level commas before that point.
// SIZE_MAX when no such token follows.
size_t CutPoint(const std::vector<HeadToken>& head, size_t open, size_t from, uint32_t* commas) {
    uint32_t level = 1;  // nesting inside the list: 1 at its own level
    for (size_t i = open + 1; i < head.size(); ++i) {
        if (i >= from && level == 1) return i;
        if (head[i].kind != HEAD_PUNCT) continue;
        switch (head[i].punct) {
        case '(': case '[': case '{': ++level; break;
        case ')': case ']': case '}': if (level > 1) --level; break;
        case ',': if (level == 1) ++*commas; break;
        default: break;
        }
    }
    return SIZE_MAX;
}

// A head grown to kMostHeadTokens keeps its newest half. Inside a parameter
// list it keeps the list's '(' and the tokens of the name before it as
// well, and the count of the parameters left out, so that a function with
// thousands of parameters is still found, named and counted.
void CutHead(FunctionScanner* s) {
    const std::vector<HeadToken>& head = s->head;
    size_t open = SIZE_MAX;  // the outermost '(' still open
    uint32_t depth = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        if (head[i].kind != HEAD_PUNCT) continue;
        if (head[i].punct == '(' && depth++ == 0) open = i;
        if (head[i].punct == ')' && depth > 0 && --depth == 0) open = SIZE_MAX;
    }
    const size_t newest = head.size() - kMostHeadTokens / 2;
    size_t keepFrom = 0, keepTo = 0, cut = newest;  // head[keepFrom, keepTo) and head[cut, end) are kept
    uint32_t commas = 0;
    if (open != SIZE_MAX && open < newest) {
        const size_t point = CutPoint(head, open, newest, &commas);
        if (point != SIZE_MAX) {
            keepFrom = open + 1 > kHeadNameTokens ? open + 1 - kHeadNameTokens : 0;
            keepTo = open + 1;
            cut = point;
        }
    }
    std::vector<HeadToken> kept(head.begin() + static_cast<std::ptrdiff_t>(keepFrom),
                                head.begin() + static_cast<std::ptrdiff_t>(keepTo));
    kept.insert(kept.end(), head.begin() + static_cast<std::ptrdiff_t>(cut), head.end());
    // Positions noted in the head move with what is kept.
    const auto moved = [&](uint32_t at) -> uint32_t {
        if (at == kNoIndex) return kNoIndex;
        if (at >= keepFrom && at < keepTo) return static_cast<uint32_t>(at - keepFrom);
        if (at >= cut) return static_cast<uint32_t>(at - cut + (keepTo - keepFrom));
        return kNoIndex;
    };
    s->resyncAt = moved(s->resyncAt);
    if (keepTo > keepFrom) {
        s->headCutOpen = static_cast<uint32_t>(open - keepFrom);
        s->headCutCommas += commas;
    } else {
        s->headCutOpen = kNoIndex;
        s->headStart = kept.front().line;
    }
    KeepHeadTokens(s, &kept);
}

// A head's first token: the comment block that ends right above it (or on
// its line), with no token between, is its functions' documentation.
void StartHead(FunctionScanner* s) {
    s->headStart = s->line;
    const bool adjacent = s->docTo + 1 == s->line || s->docTo == s->line;
    s->headDocFrom = s->docFrom != 0 && s->docNextToken == s->line && adjacent ? s->docFrom : 0;
    s->headDocOnHead = s->docTo == s->line;
}

void AddHeadToken(FunctionScanner* s, uint8_t kind, char punct, bool joined) {
    if (s->headStart == 0) StartHead(s);
    if (s->head.size() >= kMostHeadTokens) CutHead(s);
    HeadToken t{kind, punct, joined, s->line, 0, 0};
    if (kind == HEAD_WORD) {
        // A word cut for length ends on a whole character.
        const size_t length = s->word.size() < kMostWord ? s->word.size() : CompleteCharacters(s->word);
        t.offset = static_cast<uint32_t>(s->headText.size());
        t.length = static_cast<uint32_t>(length);
        s->headText.append(s->word, 0, length);
    }
    s->head.push_back(t);
}

// Passes over a template's parameter list (its defaults and `class` words
// are not the head's); true while the token belongs to it.
bool InTemplateList(FunctionScanner* s, uint8_t kind, char c) {
    if (s->templateAngles == 0) return false;
    if (kind != HEAD_PUNCT) return true;
    if (c == '(') ++s->templateParens;
    if (c == ')' && s->templateParens > 0) --s->templateParens;
    if (s->templateParens == 0) {
        if (c == '<') ++s->templateAngles;
        if (c == '>') --s->templateAngles;
    }
    if (c != ';' && c != '{' && c != '}') return true;
    s->templateAngles = 0;  // a list that never closed ends with its statement
    return false;
}

// Words that begin a declaration.
bool IsDeclarationWord(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "int", "char", "void", "short", "long", "signed", "unsigned", "float", "double", "bool", "_Bool",
        "struct", "class", "union", "enum", "static", "extern", "inline", "typedef", "const", "volatile",
        "auto", "register", "virtual", "constexpr",
    };
    for (std::string_view k : kWords) {
        if (w == k) return true;
    }
    return false;
}

// A '(' that never closed (`int g(` left unfinished) would make every later
// head part of it. When a line that starts as a declaration at its first
// column inside it ends with ';' or '{' at its own level, the head is given
// up up to that line and read again from there, as the line's own; the ')'
// of what was given up, should it come after all, is passed over. (Code
// passed to a macro is indented, and is left in the macro's head.)
void Resync(FunctionScanner* s) {
    const uint32_t at = s->resyncAt;
    std::vector<HeadToken> kept(s->head.begin() + at, s->head.end());
    KeepHeadTokens(s, &kept);
    s->headStart = s->head.empty() ? s->line : s->head.front().line;
    s->headOrphans += s->resyncParens;
    s->headParens -= s->resyncParens;
    s->headParensOver = 0;
    s->headCutOpen = s->headCutOpen != kNoIndex && s->headCutOpen >= at ? s->headCutOpen - at : kNoIndex;
    s->headInitList = false;
    s->resyncAt = kNoIndex;
}

// Parentheses and braces nested in a head past kMostHeadParens are counted,
// not stored: a flood of them costs neither memory nor time, and no head
// that deep is a function's. True when `c` is one of those.
bool NestedPastKept(FunctionScanner* s, char c) {
    switch (c) {
    case '(':
    case '{':
        if (s->headParens + s->headBraces < kMostHeadParens) return false;
        ++(c == '(' ? s->headParens : s->headBraces);
        ++s->headParensOver;
        return true;
    case ')':
    case '}':
        if (s->headParensOver == 0) return false;
        --s->headParensOver;
        if (c == ')' && s->headParens > 0) --s->headParens;
        if (c == '}' && s->headBraces > 0) --s->headBraces;
        return true;
    default:
        return false;
    }
}

// Punctuation of a head: parentheses and braces it holds, the '{' that
// opens a block, the '}' that closes one, the ';' that ends a statement.
void HeadPunct(FunctionScanner* s, char c, bool joined) {
    if ((c == ';' || c == '{') && s->resyncAt != kNoIndex && s->headParens == s->resyncParens && s->headBraces == 0) {
        Resync(s);
    }
    const bool level = s->headParens == 0 && s->headBraces == 0;
    if (NestedPastKept(s, c)) return;
    switch (c) {
    case '(':
        ++s->headParens;
        break;
    case ')':
        if (s->headParens == 0 && s->headOrphans > 0) {
            --s->headOrphans;
            return;
        }
        if (s->headParens > 0) --s->headParens;
        if (s->headParens < s->resyncParens) s->resyncAt = kNoIndex;
        break;
    case '{':
        if (!level || (s->headInitList && !s->head.empty() &&
                       (s->head.back().kind == HEAD_WORD || IsPunct(s->head.back(), '>')))) {
            ++s->headBraces;
            break;
        }
        OpenBlock(s);
        return;
    case '}':
        if (s->headBraces > 0) {
            --s->headBraces;
            break;
        }
        CloseBlock(s);
        return;
    case ';':
        if (level && !KAndRPending(s)) {
            ResetHead(s);
            return;
        }
        break;
    case ':':
        if (joined && !s->head.empty() && IsPunct(s->head.back(), ':')) {
            s->head.back().kind = HEAD_SCOPE;
            return;
        }
        if (level && !s->head.empty()) {
            const HeadToken& last = s->head.back();
            if (last.kind == HEAD_WORD && IsAccessWord(Word(s, last))) {
                ResetHead(s);
                return;
            }
            if (IsPunct(last, ')') || IsWord(s, last, "noexcept")) s->headInitList = true;
        }
        break;
    default:
        break;
    }
    AddHeadToken(s, HEAD_PUNCT, c, joined);
}

// A token outside bodies and data.
void HeadTokenIn(FunctionScanner* s, uint8_t kind, char c, bool joined) {
    if (InTemplateList(s, kind, c)) return;
    if (kind == HEAD_WORD) {
        const bool isTemplate = std::string_view(s->word) == "template";
        s->afterTemplate = isTemplate;
        if (isTemplate) {
            if (s->headStart == 0) StartHead(s);
            return;
        }
        if (s->tokenOpensLine && s->headParens > 0 && IsDeclarationWord(s->word)) {
            s->resyncAt = static_cast<uint32_t>(s->head.size());
            s->resyncParens = s->headParens;
        }
        AddHeadToken(s, kind, c, joined);
        return;
    }
    if (kind == HEAD_PUNCT && c == '<' && s->afterTemplate) {
        s->afterTemplate = false;
        s->templateAngles = 1;
        s->templateParens = 0;
        return;
    }
    s->afterTemplate = false;
    if (kind == HEAD_PUNCT) {
        HeadPunct(s, c, joined);
    } else {
        AddHeadToken(s, kind, c, joined);
    }
}

// ---- Bodies ----

// What a word of a body is: a type word (auto, const, int ...), a keyword
// that ends no operand (return, case, if ...), or a name. Chosen by the
// word's length and first byte, so that a name costs a comparison at most.
uint8_t WordClass(std::string_view w) {
    auto either = [&w](const char* type, const char* keyword) {
        return type != nullptr && WordIs(w, type) ? uint8_t{CLASS_TYPE}
               : keyword != nullptr && WordIs(w, keyword) ? uint8_t{CLASS_OTHER}
                                                          : uint8_t{CLASS_NAME};
    };
    switch (w.size()) {
    case 2:
        return WordIs(w, "if") || WordIs(w, "do") ? uint8_t{CLASS_OTHER} : uint8_t{CLASS_NAME};
    case 3:
        switch (w[0]) {
        case 'i': return either("int", nullptr);
        case 'f': return either(nullptr, "for");
        case 'n': return WordIs(w, "new") || WordIs(w, "not") ? uint8_t{CLASS_OTHER} : uint8_t{CLASS_NAME};
        default: return CLASS_NAME;
        }
    case 4:
        switch (w[0]) {
        case 'a': return either("auto", nullptr);
        case 'c': return WordIs(w, "char") ? uint8_t{CLASS_TYPE} : WordIs(w, "case") ? uint8_t{CLASS_OTHER} : uint8_t{CLASS_NAME};
        case 'l': return either("long", nullptr);
        case 'b': return either("bool", nullptr);
        case 'v': return either("void", nullptr);
        case 'e': return either(nullptr, "else");
        default: return CLASS_NAME;
        }
    case 5:
        switch (w[0]) {
        case 'c': return either("const", nullptr);
        case 's': return either("short", nullptr);
        case 'f': return either("float", nullptr);
        case '_': return either("_Bool", nullptr);
        case 'w': return either(nullptr, "while");
        case 't': return either(nullptr, "throw");
        default: return CLASS_NAME;
        }
    case 6:
        switch (w[0]) {
        case 's':
            return WordIs(w, "signed") ? uint8_t{CLASS_TYPE}
                   : WordIs(w, "switch") || WordIs(w, "sizeof") ? uint8_t{CLASS_OTHER}
                                                                : uint8_t{CLASS_NAME};
        case 'd': return either("double", "delete");
        case 'r': return either(nullptr, "return");
        default: return CLASS_NAME;
        }
    case 7:
        switch (w[0]) {
        case 'w': return either("wchar_t", nullptr);
        case 'c': return either("char8_t", nullptr);
        default: return CLASS_NAME;
        }
    case 8:
        switch (w[0]) {
        case 'v': return either("volatile", nullptr);
        case 'u': return either("unsigned", nullptr);
        case 'c': return WordIs(w, "char16_t") || WordIs(w, "char32_t") ? uint8_t{CLASS_TYPE}
                         : WordIs(w, "co_yield") || WordIs(w, "co_await") ? uint8_t{CLASS_OTHER}
                                                                          : uint8_t{CLASS_NAME};
        case 't': return either(nullptr, WordIs(w, "typename") ? "typename" : "template");
        default: return CLASS_NAME;
        }
    case 9:
        return WordIs(w, "co_return") ? uint8_t{CLASS_OTHER} : uint8_t{CLASS_NAME};
    default:
        return CLASS_NAME;
    }
}

// A && is a decision unless what stands before it makes it a reference:
// a type word (auto&&, const&&), a template's '>' (vector<T>&&), a name in
// a lambda's parameter list ([](Foo&& f)). Otherwise what follows it
// decides (ResolveLogic).
void StartLogic(FunctionScanner* s, uint8_t before, char op) {
    if (before == CLASS_TYPE || before == CLASS_ANGLE) return;
    if (before == CLASS_NAME && s->lambdaParens != 0 && s->bodyParens == s->lambdaParens) return;
    s->logic = LOGIC_AFTER;
    s->logicOp = op;
    s->logicUnary = before == CLASS_OTHER;
    s->logicAfterName = before == CLASS_NAME;
}

// The token after a && decides whether it was a decision: none when it
// cannot begin an operand (forward<T&&>(t), f(T&&), Args&&...), and
// "Foo&& x = ..." declares.
void ResolveLogic(FunctionScanner* s, uint8_t cls, char punct, bool joined) {
    uint8_t next = LOGIC_NONE;
    bool decision = true;
    switch (s->logic) {
    case LOGIC_AFTER:
        if (punct != 0 && strchr(">),;=].{}", punct) != nullptr) {
            decision = false;
        } else if (cls == CLASS_NAME && s->logicAfterName) {
            next = LOGIC_AFTER_NAME;
        }
        break;
    case LOGIC_AFTER_NAME:
        if (punct == '=') next = LOGIC_AFTER_ASSIGN;
        break;
    case LOGIC_AFTER_ASSIGN:
        decision = punct == '=' && joined;
        break;
    default:
        return;
    }
    s->logic = next;
    if (next == LOGIC_NONE && decision) {
        s->body.ccn++;
        if (!s->logicUnary) CogcLogic(&s->cogc, s->logicOp);
    }
}

// A number or a literal in a body.
void BodyOperand(FunctionScanner* s) {
    ResolveLogic(s, CLASS_OPERAND, 0, s->joined);
    CogcOperand(&s->cogc);
    s->lastPunct = 0;
    s->lastClass = CLASS_OPERAND;
}

void EndBody(FunctionScanner* s, uint32_t endLine) {
    FunctionMetrics f = s->body;
    f.end = std::max(endLine, f.line);
    f.cogc = CogcFinish(&s->cogc);
    s->lastTokenLine = endLine;
    f.ccnModified = f.ccn - s->cases + s->switches;
    if (s->bodyPrefix != NO_FUNCTION_PREFIX) {
        char index[sizeof s->bodyPrefix];
        memcpy(index, &s->bodyPrefix, sizeof index);
        s->found.names.append(index, sizeof index);
        f.prefixed = 1;
    }
    f.nameOffset = static_cast<uint32_t>(s->found.names.size());
    f.nameLength = static_cast<uint16_t>(s->bodyName.size()) & 0x3FFF;
    s->found.names += s->bodyName;
    s->found.functions.push_back(f);
    s->inBody = false;
    ResetHead(s);
}

// `and` (like &&) or `or` (like ||) read after `before`: an operator only
// between operands, and then (or while a && waits) no operand itself.
void WordLogic(FunctionScanner* s, uint8_t before, bool isAnd) {
    if (before == CLASS_NAME || before == CLASS_OPERAND) {
        StartLogic(s, isAnd ? before : uint8_t{CLASS_OPERAND}, isAnd ? '&' : '|');
    }
    if (s->logic != LOGIC_NONE) s->lastClass = CLASS_OTHER;
}

// A decision word of a body. `catch` counts only after a try block's '}':
// C code uses it as a name. `and` and `or` are && and || where they stand
// between operands (C code may name a variable so).
void BodyWord(FunctionScanner* s, std::string_view w) {
    const uint8_t cls = WordClass(w);
    ResolveLogic(s, cls, 0, s->joined);
    CogcWord(&s->cogc, w, cls == CLASS_NAME);
    const bool afterBlock = s->lastPunct == '}';
    const uint8_t before = s->lastClass;
    s->lastPunct = 0;
    s->lastClass = cls;
    switch (w.size()) {
    case 2:
        if (w == "if") s->body.ccn++;
        if (w == "or") WordLogic(s, before, false);
        break;
    case 3:
        if (w == "for") s->body.ccn++;
        if (w == "and") WordLogic(s, before, true);
        break;
    case 4:
        if (w == "case") {
            s->body.ccn++;
            s->cases++;
        }
        break;
    case 5:
        if (w == "while" || (w == "catch" && afterBlock)) s->body.ccn++;
        break;
    case 6:
        if (w == "switch") s->switches++;
        break;
    default:
        break;
    }
}

// Brackets and parentheses of a body, for the parameter lists of lambdas:
// a '[' that follows no operand opens a lambda's captures, and a '('
// right after them its parameters.
void BodyBracket(FunctionScanner* s, char c) {
    switch (c) {
    case '[': {
        const bool capture = s->lastClass != CLASS_NAME && s->lastClass != CLASS_OPERAND;
        if (s->brackets < 64) {
            const uint64_t bit = uint64_t{1} << s->brackets;
            s->captureBits = capture ? s->captureBits | bit : s->captureBits & ~bit;
        }
        s->brackets++;
        break;
    }
    case ']':
        if (s->brackets > 0) s->brackets--;
        s->lastCapture = s->brackets < 64 && (s->captureBits >> s->brackets & 1) != 0;
        break;
    case '(':
        s->bodyParens++;
        if (s->lastPunct == ']' && s->lastCapture) s->lambdaParens = s->bodyParens;
        break;
    default:  // ')'
        if (s->bodyParens == s->lambdaParens) s->lambdaParens = 0;
        if (s->bodyParens > 0) s->bodyParens--;
        break;
    }
}

void BodyPunct(FunctionScanner* s, char c, bool joined) {
    ResolveLogic(s, CLASS_OTHER, c, joined);
    uint8_t cls = CLASS_OTHER;
    switch (c) {
    case '{':
        s->bodyLevel++;
        if (s->bodyLevel > s->body.depth) s->body.depth = s->bodyLevel;
        break;
    case '}':
        if (s->bodyLevel == 0) {
            EndBody(s, s->line);
            return;
        }
        s->bodyLevel--;
        break;
    case '?':
        s->body.ccn++;
        break;
    case '&':
        if (s->lastPunct == c && joined && !s->lastPaired) {
            StartLogic(s, s->andBefore, '&');
            CogcPunct(&s->cogc, c, joined, false);
            s->lastPaired = true;
            s->lastPunct = c;
            s->lastClass = CLASS_OTHER;
            return;
        }
        // After x++ or x-- an operand ended: a && then is an operator, not
        // GNU's address of a label.
        s->andBefore = s->lastClass == CLASS_OTHER && (s->lastPunct == '+' || s->lastPunct == '-') ? uint8_t{CLASS_OPERAND}
                                                                                                   : s->lastClass;
        break;
    case '|':
        if (s->lastPunct == c && joined && !s->lastPaired) {
            s->body.ccn++;
            CogcLogic(&s->cogc, '|');
            CogcPunct(&s->cogc, c, joined, false);
            s->lastPaired = true;
            s->lastPunct = c;
            s->lastClass = CLASS_OTHER;
            return;
        }
        break;
    case '[': case ']': case '(': case ')':
        BodyBracket(s, c);
        if (c == ')' || c == ']') cls = CLASS_OPERAND;
        break;
    case '>':
        if (!(s->lastPunct == '-' && joined)) cls = CLASS_ANGLE;
        break;
    default:
        break;
    }
    CogcPunct(&s->cogc, c, joined, c == ']' && s->lastCapture);
    s->lastPunct = c;
    s->lastPaired = false;
    s->lastClass = cls;
}

// ---- Tokens from the lexer ----

void Directive(FunctionScanner* s) {
    const std::string_view w = s->word;
    if (w == "if" || w == "ifdef" || w == "ifndef") {
        s->condDepth++;
        s->ifPending = w == "if";
    } else if (w == "else" || w == "elif" || w == "elifdef" || w == "elifndef") {
        if (s->zeroFrame != 0 && s->zeroFrame == s->condDepth) {
            s->zeroFrame = 0;
            s->skipFrom = 0;
        } else if (s->condDepth > 0 && s->skipFrom == 0) {
            s->skipFrom = s->condDepth;
        }
    } else if (w == "endif" && s->condDepth > 0) {
        if (s->skipFrom == s->condDepth) s->skipFrom = 0;
        if (s->zeroFrame == s->condDepth) s->zeroFrame = 0;
        s->condDepth--;
    }
}

// The first token of an #if's condition: `#if 0` passes over its first
// branch and reads the next.
void IfCondition(FunctionScanner* s, bool zero) {
    s->ifPending = false;
    if (zero && s->skipFrom == 0) {
        s->skipFrom = s->condDepth;
        s->zeroFrame = s->condDepth;
    }
}

// A token outside bodies (a directive's too) ends the comment block
// before it.
inline void NoteToken(FunctionScanner* s) {
    s->lastTokenLine = s->line;
    if (s->docNextToken == 0) s->docNextToken = s->line;
}

// A comment opens outside bodies: it continues the block on the line
// before when no token came since, or starts a block unless a token stands
// before it on its line.
void NoteCommentOpens(FunctionScanner* s) {
    if (s->inBody) return;
    const bool continues = s->docFrom != 0 && s->docNextToken == 0 && s->line <= s->docTo + 1;
    if (!continues) s->docFrom = s->lastTokenLine == s->line ? 0 : s->line;
    s->docTo = s->line;
    s->docNextToken = 0;
}

// Whether a token is code the scanner reads: not a preprocessor line's,
// not in a branch passed over. A directive's name is read here.
bool Readable(FunctionScanner* s, bool isWord, bool isZero = false) {
    s->tokenOpensLine = s->atLineStart && !s->lineIndented;
    s->atLineStart = false;
    if (s->inDirective) {
        if (s->directiveNamed && s->ifPending) {
            IfCondition(s, isZero);
        } else if (isWord && !s->directiveNamed) {
            Directive(s);
        }
        s->directiveNamed = true;
        return false;
    }
    return s->skipFrom == 0;
}

void EmitWord(FunctionScanner* s) {
    if (!s->inBody) NoteToken(s);
    if (Readable(s, true)) {
        if (s->inBody) {
            BodyWord(s, s->word);
        } else if (s->dataDepth == 0) {
            HeadTokenIn(s, HEAD_WORD, 0, s->joined);
        }
    }
    s->joined = true;
}

void EmitOther(FunctionScanner* s, uint8_t kind) {
    if (!s->inBody) NoteToken(s);
    if (Readable(s, false, kind == HEAD_NUMBER && s->numberIsZero)) {
        if (s->inBody) {
            BodyOperand(s);
        } else if (s->dataDepth == 0) {
            HeadTokenIn(s, kind, 0, s->joined);
        }
    }
    s->joined = true;
}

void EmitPunct(FunctionScanner* s, char c) {
    if (!s->inBody) NoteToken(s);
    if (Readable(s, false)) {
        if (s->inBody) {
            BodyPunct(s, c, s->joined);
        } else if (s->dataDepth > 0) {
            if (c == '{') s->dataDepth++;
            if (c == '}' && --s->dataDepth == 0) ResetHead(s);
        } else {
            HeadTokenIn(s, HEAD_PUNCT, c, s->joined);
        }
    }
    s->joined = true;
}

// The metric a word after "quorvel: allow" names (ALLOW_*), 0 for none.
uint8_t AllowBit(std::string_view word) {
    if (word == "ccn") return ALLOW_CCN;
    if (word == "length") return ALLOW_LENGTH;
    if (word == "depth") return ALLOW_DEPTH;
    if (word == "params") return ALLOW_PARAMS;
    if (word == "cogc") return ALLOW_COGC;
    return 0;
}

// The mark's words ended (a byte that is no letter, blank or comma, the
// line's or the comment's end): none exempts the function from every
// metric, metrics from those alone; a word that names no metric is noted
// and the mark exempts nothing.
void FinishAllow(FunctionScanner* s) {
    s->readingAllow = false;
    uint8_t mask = 0;
    bool unknown = false;
    const std::string& text = s->allowWords;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find_first_of(" \t,", at);
        const std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (word.empty()) continue;
        const uint8_t bit = AllowBit(word);
        if (bit == 0) {
            s->found.allowNotes.push_back(AllowNote{s->allowLine, word});
            unknown = true;
        }
        mask |= bit;
    }
    if (unknown) return;
    if (s->allowInBody) {
        if (!s->inBody) return;
        if (mask == 0) s->body.allowed = true;
        s->body.allowMask = s->body.allowMask | mask;
    } else if (!s->head.empty()) {
        if (mask == 0) s->headAllowed = true;
        s->headAllowMask |= mask;
    }
}

// A comment's byte: "quorvel: allow" in the head or the body exempts the
// function from warnings, or from those of the metrics named after it
// ("quorvel: allow ccn, length").
void MatchAllow(FunctionScanner* s, uint8_t c) {
    if (s->readingAllow) {
        const bool wordByte = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '\t' || c == ',';
        if (wordByte && s->allowWords.size() < 256) {
            s->allowWords += static_cast<char>(c);
            return;
        }
        FinishAllow(s);
    }
    if (c == static_cast<uint8_t>(kAllow[s->allowMatched])) {
        if (++s->allowMatched < kAllowLength) return;
        s->allowMatched = 0;
        if (s->inDirective || s->skipFrom != 0) return;
        s->readingAllow = true;
        s->allowInBody = s->inBody;
        s->allowLine = s->line;
        s->allowWords.clear();
        return;
    }
    s->allowMatched = c == 'q' ? 1 : 0;
}

// What a held '<', '%' or '?' (or "??") was when no byte follows that
// changes it: a line's or the file's end.
void ReleaseHeld(FunctionScanner* s) {
    if (s->lex == LEX_HELD_TWO) EmitPunct(s, '?');
    if (s->lex == LEX_HELD || s->lex == LEX_HELD_TWO) EmitPunct(s, s->lex == LEX_HELD ? s->held : '?');
    s->lex = LEX_CODE;
}

// A line break: ends a line unless it is the second byte of a CR LF or
// LF CR pair whose first byte ended the line. A backslash right before it
// continues the logical line (a directive, a // comment, a string).
void LineBreak(FunctionScanner* s, uint8_t c) {
    const bool pairTail = s->prevByte == (c == '\r' ? '\n' : '\r') && s->prevEndedLine;
    s->prevEndedLine = !pairTail;
    if (pairTail) return;
    const bool continued = s->lex == LEX_STRING || s->lex == LEX_CHAR ? s->escape : s->prevByte == '\\';
    switch (s->lex) {
    case LEX_WORD:
        EmitWord(s);
        s->lex = LEX_CODE;
        break;
    case LEX_NUMBER:
        EmitOther(s, HEAD_NUMBER);
        s->lex = LEX_CODE;
        break;
    case LEX_SLASH:
        EmitPunct(s, '/');
        s->lex = LEX_CODE;
        break;
    case LEX_LINE_COMMENT:
        if (!continued) s->lex = LEX_CODE;
        break;
    case LEX_BLOCK_STAR:
        s->lex = LEX_BLOCK_COMMENT;
        break;
    case LEX_STRING:
    case LEX_CHAR:
        if (continued) {
            s->escape = false;
        } else {
            EmitOther(s, HEAD_STRING);
            s->lex = LEX_CODE;
        }
        break;
    case LEX_RAW_DELIM:
        s->lex = LEX_CODE;
        break;
    case LEX_HELD:
    case LEX_HELD_TWO:
        ReleaseHeld(s);
        break;
    default:
        break;
    }
    if (s->readingAllow) FinishAllow(s);
    s->allowMatched = 0;
    s->rawMatched = 0;
    s->joined = false;
    s->line++;
    if (!continued) {
        s->inDirective = false;
        s->ifPending = false;
        s->atLineStart = true;
        s->lineIndented = false;
    }
}

// A '#' (or what stands for it): a directive at a line's start.
void HashSign(FunctionScanner* s) {
    if (s->atLineStart && !s->inDirective) {
        s->inDirective = true;
        s->directiveNamed = false;
        s->atLineStart = false;
        return;
    }
    EmitPunct(s, '#');
}

// A byte between tokens: it starts one, or is one.
void StepCode(FunctionScanner* s, uint8_t c) {
    if (IsWordStart(c)) {
        s->word.clear();
        s->word.push_back(static_cast<char>(c));
        s->lex = LEX_WORD;
        return;
    }
    if (IsDigit(c)) {
        s->lex = LEX_NUMBER;
        s->numberIsZero = c == '0';
        return;
    }
    switch (c) {
    case ' ': case '\t': case '\f': case '\v': case '\\': case 0:
        s->joined = false;
        s->lineIndented = s->lineIndented || s->atLineStart;
        break;
    case '/':
        s->lex = LEX_SLASH;
        break;
    case '"':
    case '\'':
        s->lex = c == '"' ? LEX_STRING : LEX_CHAR;
        s->escape = false;
        break;
    case '#':
        HashSign(s);
        break;
    case '<': case '%': case '?':
        s->held = static_cast<char>(c);
        s->lex = LEX_HELD;
        break;
    default:
        EmitPunct(s, static_cast<char>(c));
        break;
    }
}

// The byte after a held '<', '%' or '?': the digraphs <% %> %: stand for
// { } #, and "??" may begin a trigraph. Anything else lets the held byte
// go as itself and is read again between tokens.
void StepHeld(FunctionScanner* s, uint8_t c) {
    s->lex = LEX_CODE;
    const char held = s->held;
    if (held == '<' && c == '%') {
        EmitPunct(s, '{');
    } else if (held == '%' && c == '>') {
        EmitPunct(s, '}');
    } else if (held == '%' && c == ':') {
        HashSign(s);
    } else if (held == '?' && c == '?') {
        s->lex = LEX_HELD_TWO;
    } else {
        EmitPunct(s, held);
        StepCode(s, c);
    }
}

// The byte after "??": a trigraph's last (??= ??< ??> ??( ??) ??! ??' ??-)
// makes the character it stands for. Otherwise the first '?' goes as
// itself and the second is held again.
void StepHeldTwo(FunctionScanner* s, uint8_t c) {
    static const char kFrom[] = "=<>()!'-";
    static const char kTo[] = "#{}[]|^~";
    const char* at = c != 0 ? strchr(kFrom, c) : nullptr;
    s->lex = LEX_CODE;
    if (at == nullptr) {
        EmitPunct(s, '?');
        s->held = '?';
        StepHeld(s, c);
        return;
    }
    const char stands = kTo[at - kFrom];
    if (stands == '#') {
        HashSign(s);
    } else {
        EmitPunct(s, stands);
    }
}


// A byte after a word, a number or a '/': true when it ends that token and
// is to be read again between tokens.
bool EndsToken(FunctionScanner* s, uint8_t c) {
    switch (s->lex) {
    case LEX_WORD:
        if (IsWordChar(c)) {
            if (s->word.size() < kMostWord) s->word += static_cast<char>(c);
            return false;
        }
        if (c == '"' && IsRawPrefix(s->word)) {
            s->word.clear();
            s->lex = LEX_RAW_DELIM;
            return false;
        }
        if ((c == '"' || c == '\'') && IsStringPrefix(s->word)) {
            s->lex = c == '"' ? LEX_STRING : LEX_CHAR;
            s->escape = false;
            return false;
        }
        EmitWord(s);
        break;
    case LEX_NUMBER:
        if (IsWordChar(c) || c == '.' || c == '\'' ||
            ((c == '+' || c == '-') && strchr("eEpP", s->prevByte) != nullptr)) {
            s->numberIsZero = false;
            return false;
        }
        EmitOther(s, HEAD_NUMBER);
        break;
    default:  // LEX_SLASH
        if (c == '/' || c == '*') {
            NoteCommentOpens(s);
            s->lex = c == '/' ? LEX_LINE_COMMENT : LEX_BLOCK_COMMENT;
            s->joined = false;
            s->allowMatched = 0;
            return false;
        }
        EmitPunct(s, '/');
        break;
    }
    s->lex = LEX_CODE;
    return true;
}

// A byte of a comment.
void StepComment(FunctionScanner* s, uint8_t c) {
    if (s->lex == LEX_BLOCK_STAR) {
        if (c == '/') {
            s->lex = LEX_CODE;
            if (s->readingAllow) FinishAllow(s);
            if (s->docFrom != 0 && !s->inBody) s->docTo = s->line;
            return;
        }
        if (c != '*') s->lex = LEX_BLOCK_COMMENT;
    } else if (s->lex == LEX_BLOCK_COMMENT && c == '*') {
        s->lex = LEX_BLOCK_STAR;
    }
    MatchAllow(s, c);
}

// A byte of a string, a character literal or a raw string.
void StepLiteral(FunctionScanner* s, uint8_t c) {
    switch (s->lex) {
    case LEX_STRING:
    case LEX_CHAR:
        if (s->escape) {
            s->escape = false;
        } else if (c == '\\') {
            s->escape = true;
        } else if (c == (s->lex == LEX_STRING ? '"' : '\'')) {
            EmitOther(s, HEAD_STRING);
            s->lex = LEX_CODE;
        }
        return;
    case LEX_RAW_DELIM:
        if (c == '(') {
            s->rawEnd = ")" + s->word + "\"";
            s->rawMatched = 0;
            s->lex = LEX_RAW_BODY;
        } else if (s->word.size() < 16 && c != ' ' && c != ')' && c != '\\' && c != '\t' && c != '\v' &&
                   c != '\f') {
            s->word += static_cast<char>(c);
        } else {
            s->lex = LEX_STRING;  // not a raw string after all
            s->escape = false;
        }
        return;
    default:  // LEX_RAW_BODY
        if (c == static_cast<uint8_t>(s->rawEnd[s->rawMatched])) {
            if (++s->rawMatched == s->rawEnd.size()) {
                EmitOther(s, HEAD_STRING);
                s->lex = LEX_CODE;
            }
        } else {
            s->rawMatched = c == ')' ? 1 : 0;
        }
        return;
    }
}

// One byte that is not a line break, in the current state.
void Step(FunctionScanner* s, uint8_t c) {
    switch (s->lex) {
    case LEX_CODE:
        StepCode(s, c);
        return;
    case LEX_WORD:
    case LEX_NUMBER:
    case LEX_SLASH:
        if (EndsToken(s, c)) StepCode(s, c);
        return;
    case LEX_LINE_COMMENT:
    case LEX_BLOCK_COMMENT:
    case LEX_BLOCK_STAR:
        StepComment(s, c);
        return;
    case LEX_HELD:
        StepHeld(s, c);
        return;
    case LEX_HELD_TWO:
        StepHeldTwo(s, c);
        return;
    default:
        StepLiteral(s, c);
        return;
    }
}

}  // namespace

void ScannerInit(FunctionScanner* s) {
    *s = FunctionScanner();
    s->lex = LEX_CODE;
    s->atLineStart = true;
    s->line = 1;
    s->prefix = NO_FUNCTION_PREFIX;
    ResetHead(s);
}

// The end of the run of bytes from `i` that all have `kind`.
inline size_t RunEnd(const uint8_t* bytes, size_t i, size_t length, uint8_t kind) {
    while (i < length && (kRuns.of[bytes[i]] & kind) != 0) ++i;
    return i;
}

// Six bytes a run stops at; unused ones repeat one of the others.
struct StopBytes {
    uint8_t a, b, c, d, e, f;
};

// The first of the bytes from `i` that is one of `stops`, or `length`: the
// end of a run in a comment, a literal or a directive, sixteen bytes at a
// time.
size_t FindStop(const uint8_t* bytes, size_t i, size_t length, const StopBytes& stops) {
    const uint8_t a = stops.a, b = stops.b, c = stops.c, d = stops.d, e = stops.e, f = stops.f;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(static_cast<char>(a)), vb = _mm_set1_epi8(static_cast<char>(b));
    const __m128i vc = _mm_set1_epi8(static_cast<char>(c)), vd = _mm_set1_epi8(static_cast<char>(d));
    const __m128i ve = _mm_set1_epi8(static_cast<char>(e)), vf = _mm_set1_epi8(static_cast<char>(f));
    while (length - i >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
        hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, ve), _mm_cmpeq_epi8(v, vf)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        i += 16;
    }
#endif
    while (i < length && bytes[i] != a && bytes[i] != b && bytes[i] != c && bytes[i] != d && bytes[i] != e &&
           bytes[i] != f) {
        ++i;
    }
    return i;
}

// Reads code of a body from `i` on, as Step would, until a byte that needs
// Step's care (a literal, a comment, a directive, a backslash, a token the
// block cuts off) or the body's end. Returns where it stopped. Inside a
// body only braces and decisions count, so words and punctuation are read
// in place, never copied.
size_t BodyRun(FunctionScanner* s, const uint8_t* bytes, size_t i, size_t length) {
    const size_t start = i;
    while (i < length) {
        const uint8_t c = bytes[i];
        if (IsWordStart(c)) {
            const size_t end = RunEnd(bytes, i, length, RUN_WORD);
            if (end == length || bytes[end] == '"' || bytes[end] == '\'') break;  // Step reads it: a prefix?
            BodyWord(s, std::string_view(reinterpret_cast<const char*>(bytes + i), end - i));
            s->joined = true;
            s->atLineStart = false;
            i = end;
            continue;
        }
        if (IsDigit(c)) {
            size_t end = i + 1;
            while (end < length &&
                   (IsWordChar(bytes[end]) || bytes[end] == '.' || bytes[end] == '\'' ||
                    ((bytes[end] == '+' || bytes[end] == '-') && strchr("eEpP", bytes[end - 1]) != nullptr))) {
                ++end;
            }
            if (end == length) break;
            BodyOperand(s);
            s->joined = true;
            s->atLineStart = false;
            i = end;
            continue;
        }
        switch (c) {
        case ' ': case '\t': case '\f': case '\v':
            s->joined = false;
            ++i;
            continue;
        case '\r': case '\n':
            if (i > start) {
                s->prevByte = bytes[i - 1];
                if (bytes[i - 1] != '\r' && bytes[i - 1] != '\n') s->prevEndedLine = false;
            }
            LineBreak(s, c);
            s->prevByte = c;
            ++i;
            continue;
        case '/':
            if (i + 1 == length || bytes[i + 1] == '/' || bytes[i + 1] == '*') break;
            BodyPunct(s, '/', s->joined);
            s->joined = true;
            s->atLineStart = false;
            ++i;
            continue;
        case '"': case '\'': case '#': case '\\': case 0:
            break;
        case '<': case '%': case '?':
            // Step reads what may be a digraph or a trigraph.
            if (i + 1 == length || bytes[i + 1] == (c == '<' ? '%' : c == '?' ? '?' : '>') ||
                (c == '%' && bytes[i + 1] == ':')) {
                break;
            }
            s->atLineStart = false;
            BodyPunct(s, static_cast<char>(c), s->joined);
            s->joined = true;
            ++i;
            continue;
        default:
            s->atLineStart = false;
            BodyPunct(s, static_cast<char>(c), s->joined);
            s->joined = true;
            ++i;
            if (!s->inBody) break;
            continue;
        }
        break;
    }
    if (i > start) {
        s->prevByte = bytes[i - 1];
        if (bytes[i - 1] != '\r' && bytes[i - 1] != '\n') s->prevEndedLine = false;
    }
    return i;
}

// Whether the scanner stands between heads: nothing of one read yet.
bool BetweenHeads(const FunctionScanner* s) {
    return s->head.empty() && s->headStart == 0 && !s->afterTemplate && s->templateAngles == 0 && s->dataDepth == 0;
}

// Reads code outside bodies from `i` on, as Step would, while it is blanks,
// blocks opened or closed between heads, empty statements, or parentheses
// nested past what a head keeps: what a flood of them costs is then no more
// than a body's. Returns where it stopped.
size_t HeadRun(FunctionScanner* s, const uint8_t* bytes, size_t i, size_t length) {
    const size_t start = i;
    for (; i < length; ++i) {
        const uint8_t c = bytes[i];
        if (c == ' ' || c == '\t') {
            s->joined = false;
            s->lineIndented = s->lineIndented || s->atLineStart;
            continue;
        }
        const bool between = BetweenHeads(s);
        if (c == '{' && between) {
            PushScope(s, std::string());
        } else if (c == '}' && between && s->headBraces == 0) {
            CloseBlock(s);
        } else if (c == ';' && between) {
            // Nothing to end.
        } else if ((c == '(' || c == ')') && s->headParensOver > 0 && !s->afterTemplate && s->templateAngles == 0 &&
                   s->dataDepth == 0) {
            NestedPastKept(s, static_cast<char>(c));
        } else {
            break;
        }
        NoteToken(s);
        s->atLineStart = false;
        s->joined = true;
    }
    if (i > start) {
        s->prevByte = bytes[i - 1];
        s->prevEndedLine = false;
    }
    return i;
}

// Each state passes over the bytes that cannot change it in a run, which
// changes nothing but the previous byte; the rest are read one at a time.
void ScannerFeed(FunctionScanner* s, const uint8_t* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (s->lex == LEX_CODE && !s->inDirective && s->skipFrom == 0) {
            i = s->inBody ? BodyRun(s, bytes, i, length) : HeadRun(s, bytes, i, length);
            if (i == length) return;
        }
        size_t run = i;
        switch (s->lex) {
        case LEX_WORD:
            run = RunEnd(bytes, i, length, RUN_WORD);
            if (run > i && s->word.size() < kMostWord) {
                s->word.append(reinterpret_cast<const char*>(bytes + i), std::min(run - i, kMostWord - s->word.size()));
            }
            break;
        case LEX_LINE_COMMENT:
            if (s->allowMatched == 0 && !s->readingAllow) run = FindStop(bytes, i, length, {'\r', '\n', 'q', 'q', 'q', 'q'});
            break;
        case LEX_BLOCK_COMMENT:
            if (s->allowMatched == 0 && !s->readingAllow) {
                run = FindStop(bytes, i, length, {'*', '\r', '\n', 'q', 'q', 'q'});
                // A '*' that does not close the comment ("\n * text") changes
                // nothing, nor does the byte after it unless it is one of these.
                while (run + 1 < length && bytes[run] == '*' && !strchr("/*\r\nq", bytes[run + 1])) {
                    run = FindStop(bytes, run + 2, length, {'*', '\r', '\n', 'q', 'q', 'q'});
                }
            }
            break;
        case LEX_STRING:
        case LEX_CHAR:
            if (!s->escape) {
                const uint8_t quote = s->lex == LEX_STRING ? '"' : '\'';
                run = FindStop(bytes, i, length, {quote, '\\', '\r', '\n', '\n', '\n'});
            }
            break;
        case LEX_CODE:
            if (s->inDirective && s->directiveNamed && !s->ifPending) {
                // The rest of a directive is no code: only what opens a
                // comment or a literal, or ends or continues the line, matters.
                run = FindStop(bytes, i, length, {'/', '"', '\'', '\\', '\r', '\n'});
                if (run > i) s->joined = true;
                break;
            }
            run = RunEnd(bytes, i, length, RUN_BLANK);
            if (run > i) {
                s->joined = false;
                s->lineIndented = s->lineIndented || s->atLineStart;
            }
            break;
        default:
            break;
        }
        if (run > i) {
            s->prevEndedLine = false;
            s->prevByte = bytes[run - 1];
            i = run;
            if (i == length) return;
        }
        const uint8_t c = bytes[i];
        if (c == '\r' || c == '\n') {
            LineBreak(s, c);
        } else {
            Step(s, c);
            s->prevEndedLine = false;
        }
        s->prevByte = c;
    }
}

void ScannerFinish(FunctionScanner* s, FileFunctions* out) {
    if (s->readingAllow) FinishAllow(s);
    // A token the file's end cuts off still counts (a brace, a word).
    if (s->lex == LEX_WORD) EmitWord(s);
    if (s->lex == LEX_SLASH) EmitPunct(s, '/');
    ReleaseHeld(s);
    if (s->inBody) {
        const bool endedLine = s->prevByte == '\r' || s->prevByte == '\n';
        EndBody(s, endedLine && s->line > 1 ? s->line - 1 : s->line);
    }
    // Copied to their size: a project holds the functions of every file.
    out->functions.assign(s->found.functions.begin(), s->found.functions.end());
    out->prefixes.assign(s->found.prefixes.begin(), s->found.prefixes.end());
    out->names.assign(s->found.names);
    out->allowNotes = std::move(s->found.allowNotes);
    s->found = FileFunctions();
}
