// Reading a project file: its bytes go through the JSON event parser, and
// every complete file entry is inserted into the bound project tree. Also
// the operations that open and close every save and load.
#ifndef QUORVEL_PROJECTFILE_PROJECT_READER_H
#define QUORVEL_PROJECTFILE_PROJECT_READER_H

#include <cstddef>
#include <cstdint>

// Starts a save or a load: empties the registry, the writer position, the
// reader state and the staging area, and starts a fresh parse. 0.
int BeginProjectIo();

// Feeds bytes to the parser. 1 when `data` is missing or a byte is rejected
// (the bytes after it are not passed on), else 0. `accepted`, when given,
// receives how many bytes were accepted.
int FeedProjectText(const char* data, size_t length, size_t* accepted = nullptr);

// 0 when one complete outermost value was read, else 1.
int FinishProjectIo();

// The parser's callback. Always 1: the reader never stops the parser.
int OnParseEvent(uint32_t context, int event, const void* payload);

// The ITEM commit: inserts a complete file record into the bound tree. 0
// when handled, 1 when incomplete, unbound or not inserted.
int CommitItem();

#endif
