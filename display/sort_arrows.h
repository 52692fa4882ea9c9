// The two 7 x 4 arrows shown in the header of a list's sort column.
#ifndef QUORVEL_DISPLAY_SORT_ARROWS_H
#define QUORVEL_DISPLAY_SORT_ARROWS_H

static const char* const sort_up_xpm[] = {
    " 7 4 2 1",
    ". c None",
    "* c #000000",
    "...*...",
    "..***..",
    ".*****.",
    "*******",
};

static const char* const sort_down_xpm[] = {
    " 7 4 2 1",
    ". c None",
    "* c #000000",
    "*******",
    ".*****.",
    "..***..",
    "...*...",
};

#endif
