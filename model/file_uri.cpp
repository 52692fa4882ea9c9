#include "model/file_uri.h"

#include <cstdio>

std::string FileUri(const char* path) {
    if (path == nullptr || path[0] != '/') return std::string();
    std::string uri = "file://";
    for (const auto* p = reinterpret_cast<const unsigned char*>(path); *p != '\0'; ++p) {
        const unsigned char c = *p;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escape[4];
            // c is unsigned, so byte 0xC3 prints as %C3 and not sign-extended as %FFFFFFC3, which
            // would not fit.
            snprintf(escape, sizeof escape, "%%%02X", c);
            uri += escape;
        }
    }
    return uri;
}
