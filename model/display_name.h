// A name for people, on one line of readable text, from a path's bytes.
#ifndef QUORVEL_MODEL_DISPLAY_NAME_H
#define QUORVEL_MODEL_DISPLAY_NAME_H

#include <string>

// Valid UTF-8 as it is, a newline as \n, a tab as \t, other control bytes
// and every byte outside valid UTF-8 as \xNN. Only for showing; a stored
// path stays exact. A missing text is empty.
std::string DisplayName(const char* bytes);

#endif
