// A file's address for programs that take addresses rather than names (the
// desktop's opener): with a name given as it is, "https:/x" or "--help"
// would be read as a web address or an option.
#ifndef QUORVEL_MODEL_FILE_URI_H
#define QUORVEL_MODEL_FILE_URI_H

#include <string>

// "file://" and the absolute path with every byte but letters, digits,
// '-', '.', '_', '~' and '/' percent-encoded; "" when `path` is not
// absolute.
std::string FileUri(const char* path);

#endif
