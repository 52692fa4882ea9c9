// The function scanner: finds the function definitions of one C or C++
// file and measures each (complexity, nesting, parameters, lines), in one
// pass over the file's bytes, a block at a time, without a preprocessor.
//
// The lexer knows comments, strings, character literals, raw strings,
// line continuations and preprocessor lines. Of each #if / #ifdef /
// #ifndef only the first branch is read, so alternatives that each open a
// brace keep the nesting whole; of an `#if 0`, which is never compiled,
// the branch after it. Outside function bodies the tokens since
// the last ';', '{' or '}' form a head; a '{' after a head that names a
// parameter list (and then only qualifiers, annotations, a trailing return
// type, an initialiser list or K&R declarations) opens a function body.
// Namespaces and classes qualify the names of what they hold; initialisers
// (`= { ... }`) and enums are passed over. Inside a body every brace is
// nesting and every decision counts for the function, lambdas and local
// classes included.
#ifndef QUORVEL_FUNCTIONS_FUNCTION_SCANNER_H
#define QUORVEL_FUNCTIONS_FUNCTION_SCANNER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    uint32_t prefixLength;  // length of the qualifying prefix before this block opened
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
    bool headInitList;                 // a ':' after a parameter list began an initialiser list
    uint32_t headParens;               // parentheses open in the head
    uint32_t headBraces;               // braces open inside the head's parentheses or initialisers
    uint32_t templateAngles;           // inside `template < ... >`: angles open (0 when not)
    uint32_t templateParens;           // parentheses open inside that list
    bool afterTemplate;                // the last word was `template`
    uint32_t dataDepth;                // braces open in a block passed over
    std::vector<ScannerScope> scopes;  // the blocks open around the head
    std::string prefix;                // the qualifying names of those blocks, "a::B::"
    // The function being read.
    bool inBody;                  // between a body's braces
    uint32_t bodyLevel;           // braces open inside the body
    uint32_t switches;            // switch statements so far
    uint32_t cases;               // case labels so far
    char lastPunct;               // the last punctuation of the body, for && and ||
    bool lastPaired;              // it completed a && or ||
    FunctionMetrics body;         // the measures so far
    std::string bodyName;         // its qualified name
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
