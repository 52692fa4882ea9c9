// The function scanner: finds the function definitions of one C or C++
// file and measures each (complexity, nesting, parameters, lines), in one
// pass over the file's bytes, a block at a time, without a preprocessor.
//
// The lexer knows comments, strings, character literals, raw strings,
// line continuations, preprocessor lines, and digraphs and trigraphs
// outside literals (`<%` is `{`, `??=` is `#`). Of each #if / #ifdef /
// #ifndef only the first branch is read, so alternatives that each open a
// brace keep the nesting whole; of an `#if 0`, which is never compiled,
// the branch after it. Outside function bodies the tokens since
// the last ';', '{' or '}' form a head; a '{' after a head that names a
// parameter list (and then only qualifiers, annotations, a trailing return
// type, an initialiser list or K&R declarations) opens a function body.
// Namespaces and classes qualify the names of what they hold; initialisers
// (`= { ... }`) and enums are passed over. Inside a body every brace is
// nesting and every decision counts for the function, lambdas and local
// classes included; a && is a decision unless it makes a reference
// (auto&&, T&& x = ..., forward<T&&>).
#ifndef QUORVEL_FUNCTIONS_FUNCTION_SCANNER_H
#define QUORVEL_FUNCTIONS_FUNCTION_SCANNER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "functions/cognitive_count.h"
#include "functions/function_record.h"

// A token of a head (outside function bodies).
struct HeadToken {
    uint8_t kind;     // HEAD_WORD, HEAD_PUNCT, HEAD_SCOPE ("::"), HEAD_STRING or HEAD_NUMBER
    char punct;       // HEAD_PUNCT: the character
    bool joined;      // HEAD_PUNCT: it follows the token before it with nothing between
    uint32_t line;    // the line it stands on
    uint32_t offset;  // HEAD_WORD: where its text starts in the head's text
    uint32_t length;  // HEAD_WORD: its length
};

enum : uint8_t { HEAD_WORD, HEAD_PUNCT, HEAD_SCOPE, HEAD_STRING, HEAD_NUMBER };

// A block that holds heads: the file itself, a namespace, a class, or a
// block read through (extern "C", a block the scanner cannot name).
struct ScannerScope {
    uint32_t outerPrefix;  // the qualifying prefix before this block opened
};

// The state of one scan in progress; it carries over from one block of
// bytes to the next, so the result never depends on where blocks end.
// Invariant: when inBody, `body` describes the function being read and
// bodyLevel counts the braces open inside it.
struct FunctionScanner {
    // The lexer.
    uint8_t lex;               // the lexical state (LEX_* in the scanner)
    uint8_t prevByte;          // the byte before the next one
    bool prevEndedLine;        // that byte was a line break that ended a line
    bool continued;            // a backslash stood right before the line break being handled
    bool atLineStart;          // no token yet on this line: a '#' opens a directive
    bool inDirective;          // reading a preprocessor line: its tokens are not code
    bool directiveNamed;       // its name was read
    bool joined;               // the next token follows the last one with nothing between
    bool escape;               // in a string or character literal, after a backslash
    uint32_t line;             // the line being read, from 1
    std::string word;          // the identifier being read, or a raw string's delimiter
    std::string rawEnd;        // a raw string's closing sequence: ')' delimiter '"'
    size_t rawMatched;         // bytes of rawEnd matched so far
    uint8_t allowMatched;      // bytes of "quorvel: allow" matched so far in a comment
    bool readingAllow;         // after such a mark: reading the metrics it names, to the comment's line end
    bool allowInBody;          // that mark stands in a body (else in a head)
    uint32_t allowLine;        // its line
    std::string allowWords;    // what follows it so far: letters, blanks and commas
    char held;                 // LEX_HELD: '<', '%' or '?', whose meaning waits on the next byte (a digraph, a trigraph)
    bool lineIndented;         // blanks stood before the first token of this line
    bool tokenOpensLine;       // the token being handed on is the first of its line, with nothing before it
    // Conditional compilation: only the first branch of each is read.
    uint32_t condDepth;        // #if frames open
    uint32_t skipFrom;         // the frame whose later branch is being passed over, 0 when none
    uint32_t zeroFrame;        // the frame of an `#if 0` being passed over, whose next branch is read
    bool ifPending;            // an #if's condition is next: `0` passes over its first branch
    bool numberIsZero;         // the number being read is "0" so far
    // Heads and blocks outside function bodies.
    std::vector<HeadToken> head;       // the tokens of the head being read
    std::string headText;              // the text of its words
    uint32_t headStart;                // the line of the head's first token, 0 before it
    bool headAllowed;                  // a comment in the head holds "quorvel: allow"
    uint8_t headAllowMask;             // the metrics a mark in the head names (ALLOW_*)
    bool headInitList;                 // a ':' after a parameter list began an initialiser list
    uint32_t headParens;               // parentheses open in the head
    uint32_t headParensOver;           // those open past the deepest kept in `head`: counted, not stored
    uint32_t headCutOpen;              // a head cut for length: where the '(' of its parameter list stands, or UINT32_MAX
    uint32_t headCutCommas;            // that list's top-level commas the cut left out
    uint32_t resyncAt;                 // a new line inside an open '(' that starts as a declaration: its first token, or UINT32_MAX
    uint32_t resyncParens;             // headParens where that line started
    uint32_t headOrphans;              // ')' still to come of parentheses given up that way: passed over
    uint32_t headBraces;               // braces open inside the head's parentheses or initialisers
    uint32_t templateAngles;           // inside `template < ... >`: angles open (0 when not)
    uint32_t templateParens;           // parentheses open inside that list
    bool afterTemplate;                // the last word was `template`
    uint32_t dataDepth;                // braces open in a block passed over
    std::vector<ScannerScope> scopes;  // the blocks open around the head
    uint32_t scopesOver;               // blocks open past the deepest kept in `scopes`: counted, not stored
    uint32_t prefix;                   // the qualifying prefix of those blocks in found.prefixes, or none
    // The function being read.
    bool inBody;                  // between a body's braces
    uint32_t bodyLevel;           // braces open inside the body
    uint32_t switches;            // switch statements so far
    uint32_t cases;               // case labels so far
    char lastPunct;               // the last punctuation of the body, for && and ||
    bool lastPaired;              // it completed a && or ||
    uint8_t lastClass;            // what the last token of the body was (a name, a type word, a '>'...)
    uint8_t andBefore;            // what stood before the last single '&'
    uint8_t logic;                // a && (and, or) whose next tokens tell a decision from a reference
    char logicOp;                 // that operator: '&' for && and `and`, '|' for `or`
    bool logicUnary;              // that && follows an operator: GNU's address of a label (&&label)
    bool logicAfterName;          // that && followed a name ("Foo&& x = ..." declares)
    uint32_t bodyParens;          // parentheses open in the body
    uint32_t lambdaParens;        // bodyParens inside a lambda's parameter list, 0 outside one
    uint32_t brackets;            // square brackets open in the body
    uint64_t captureBits;         // of the innermost 64 of them, those that open a lambda's captures
    bool lastCapture;             // the last ']' closed a lambda's captures
    CogcCount cogc;               // its cognitive complexity so far
    FunctionMetrics body;         // the measures so far
    std::string bodyName;         // its own name, without the blocks' prefix
    uint32_t bodyPrefix;          // the prefix of the blocks around it, or none
    // The comment block a function's Doc counts: comments on adjacent lines
    // outside bodies, none on a line after a token.
    uint32_t lastTokenLine;       // the line of the last token, 0 before the first
    uint32_t docFrom;             // the latest comment block's first line, 0 for none
    uint32_t docTo;               // its last line
    uint32_t docNextToken;        // the line of the first token after it, 0 while none came
    uint32_t headDocFrom;         // the block right above the head being read (or on its first line), 0 for none
    bool headDocOnHead;           // that block ends on the head's first line
    // The result.
    FileFunctions found;          // the functions read to their end
};

// Starts a scan of a new file.
void ScannerInit(FunctionScanner* scanner);

// Reads the next `length` bytes of the file.
void ScannerFeed(FunctionScanner* scanner, const uint8_t* bytes, size_t length);

// Ends the scan: a function still open ends on the file's last line.
// Moves the functions found to `out`; their lloc is left 0 (the counter
// knows the logical lines).
void ScannerFinish(FunctionScanner* scanner, FileFunctions* out);

#endif
