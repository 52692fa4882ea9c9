#include "model/write_file.h"

#include <cerrno>

int WriteFileWith(const char* path, const std::function<bool(FILE*)>& write) {
    FILE* out = fopen(path, "wb");
    if (out == nullptr) return errno;
    errno = 0;
    bool written = write(out);
    int error = written ? 0 : (errno != 0 ? errno : EIO);
    if (fclose(out) != 0 && error == 0) error = errno;
    return error;
}
