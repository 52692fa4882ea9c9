// Text as the contents of a JSON string, for project files and reports.
#ifndef QUORVEL_REPORT_JSON_STRING_H
#define QUORVEL_REPORT_JSON_STRING_H

#include <string>

// What happens to bytes that are not part of valid UTF-8.
enum JsonBytes {
    JSON_BYTES_AS_THEY_ARE,  // written unchanged, as project files keep names
    JSON_BYTES_ESCAPED,      // each as \udcXX (XX its value), so the text is
                             // valid UTF-8 and a reader that knows the
                             // convention (Python's surrogateescape) gets the
                             // exact bytes back; DEL is written \u007f
};

// Appends `bytes` (a missing text is empty) without the quotes: '"' and '\'
// escaped, control bytes below 0x20 as \b \f \n \r \t or \u00XX, other bytes
// as `mode` says.
void AppendJsonString(std::string* out, const char* bytes, JsonBytes mode);

// The same as a new string.
std::string JsonEscape(const char* bytes, JsonBytes mode);

#endif
