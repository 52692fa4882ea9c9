// Writing a whole output file (a picture, a report) in one go.
#ifndef QUORVEL_MODEL_WRITE_FILE_H
#define QUORVEL_MODEL_WRITE_FILE_H

#include <cstdio>
#include <functional>

// Creates or empties the file at `path` and lets `write` fill it; `write`
// returns false when a write failed. 0 when every byte was written and the
// file closed, else the errno value of what failed.
int WriteFileWith(const char* path, const std::function<bool(FILE*)>& write);

#endif
