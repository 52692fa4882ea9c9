// Writing a project file one entry at a time.
#ifndef QUORVEL_PROJECTFILE_PROJECT_WRITER_H
#define QUORVEL_PROJECTFILE_PROJECT_WRITER_H

#include <cstddef>
#include <cstdint>

// Results of WriteNextEntry.
enum : int {
    WRITE_ENTRY = 0,     // an entry was written into the chunk
    WRITE_RESET = 1,     // no chunk: the writer went back to the first entry
    WRITE_END = 2,       // nothing more to write
    WRITE_TOO_LONG = 3,  // the entry does not fit the chunk: nothing was
                         // used up; call again with a larger chunk
};

// Writes the next entry as NUL-terminated text into `chunk` of `size` bytes.
// An entry is written whole or not at all, so a save never cuts one.
int WriteNextEntry(char* chunk, size_t size);

// Sets the writer back to record 0, item 0.
void ResetWriterPosition();

#endif
