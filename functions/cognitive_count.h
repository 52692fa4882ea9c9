// Cognitive complexity of one function body, counted from the tokens the
// function scanner reads in it, as clang-tidy's
// readability-function-cognitive-complexity counts it on a compiler's
// syntax tree:
// - if, else if, else, ?:, switch, for, while, do, catch and goto add 1;
//   each sequence of like logical operators adds 1 (a && b && c 1,
//   a && b || c 2; a call's arguments start sequences of their own);
// - if, ?:, switch, loops and catch add the nesting level too; the
//   level rises inside their bodies (and the heads of loops, switch,
//   catch and else if), inside else, lambdas, local classes and
//   statement expressions;
// - a loop, switch or goto that is the whole branch of an if or else,
//   without braces, adds nothing of its own and nests nothing further,
//   as clang-tidy reads such a branch; GNU's `a ?: b` adds nothing.
// Tokens come one at a time; nothing is read twice.
#ifndef QUORVEL_FUNCTIONS_COGNITIVE_COUNT_H
#define QUORVEL_FUNCTIONS_COGNITIVE_COUNT_H

#include <cstdint>
#include <string_view>
#include <vector>

// An expression group open: a parenthesis or bracket, or the statements
// of a brace level. Sequences of logical operators are told apart by the
// operator above them: a sequence adds 1 unless its first operator is the
// operator it is an operand of. Which that is is known only once both
// neighbours of the operand holding it are read, so the counts wait in
// `operand*` and, when the answer is the group's own parent, in `group*`.
struct CogcGroup {
    uint8_t kind;         // GROUP_PLAIN (seen through), GROUP_CALL (starts sequences), GROUP_STATEMENTS
    char prevOp;          // the logical operator before the operand being read: 0, '&' or '|'
    bool orSeen;          // the segment being read holds a ||
    bool andRun;          // a run of && is open in it
    uint32_t runs;        // runs of && closed in it
    uint32_t questions;   // '?' of the group whose ':' is still to come
    uint32_t operandAnd;  // in the operand being read: sequences led by &&, their parent still unknown
    uint32_t operandOr;   // the same led by ||
    uint32_t groupAnd;    // sequences whose parent is the group's parent, led by &&
    uint32_t groupOr;     // the same led by ||
};

// A construct that raises the nesting level, from its keyword to its end.
// Invariant: `parens` and `braces` are the depths where it began; a brace
// body's '{' opens at braces + 1.
struct CogcFrame {
    uint8_t kind;     // FRAME_IF, FRAME_LOOP (for, while, switch, catch), FRAME_DO, FRAME_TERNARY, FRAME_BLOCK
    uint8_t phase;    // PHASE_*: where in the construct the tokens are
    bool adds;        // it raises the nesting level
    bool headNested;  // its head is nested too (loops, switch, catch, else if)
    bool elseBranch;  // FRAME_IF: reading its else branch
    uint32_t parens;  // parentheses and brackets open where it began
    uint32_t braces;  // braces open where it began
};

// The state of one body's count.
struct CogcCount {
    uint32_t total;                  // the complexity so far
    uint32_t parens;                 // parentheses and brackets open in the body
    uint32_t braces;                 // braces open in the body
    std::vector<CogcGroup> groups;   // the groups open, the body's statements first
    uint32_t groupsOver;             // groups open past the deepest kept: counted, not stored
    std::vector<CogcFrame> frames;   // the constructs open, outermost first
    uint8_t last;                    // the last token, for telling a call's '(' (LAST_*)
    bool memberNext;                 // a '.' or "->" came: the next name is a member's
    bool castNext;                   // a cast keyword came: its '(' is no call
    bool escapeNext;                 // the construct that begins now is an if's whole branch
    bool lambdaPending;              // a lambda's captures closed: its body's '{' may come
    bool classPending;               // struct, class or union: a body's '{' may come
    bool questionPending;            // a '?' came: a ?: unless a joined ':' follows (GNU's a ?: b)
    uint32_t pendingParens;          // where that lambda or class began: parentheses
    uint32_t pendingBraces;          // and braces
};

// Starts the count of a body (after its '{').
void CogcStart(CogcCount* count);

// A word of the body: a keyword or, with `name`, an identifier (no
// keyword or type word).
void CogcWord(CogcCount* count, std::string_view word, bool name);

// A punctuation character of the body. `captureClosed`: a ']' that closed
// a lambda's captures.
void CogcPunct(CogcCount* count, char c, bool joined, bool captureClosed);

// A number or a literal.
void CogcOperand(CogcCount* count);

// A logical operator, && ('&') or || ('|'), read just before the token
// handed on next.
void CogcLogic(CogcCount* count, char op);

// The body's closing '}' came: the complexity.
uint32_t CogcFinish(CogcCount* count);

#endif
