/* Cases in C for the agreement of CogC with clang-tidy's check. */
#include <stddef.h>
#include <string.h>

struct node {
    struct node *next;
    int value;
};

/* Sums the positive values of a list. */
int sum_positive(const struct node *n)
{
    int total = 0;
    for (; n != NULL; n = n->next) {
        /* Values from 1 to 999 are added, 0 changes nothing, and the rest, negative or from 1000
           up, take 1 off: 5, 0, -3 gives 4. */
        if (n->value > 0 && n->value < 1000)
            total += n->value;
        else if (n->value == 0)
            continue;
        else
            total -= 1;
    }
    return total;
}

/* Returns 0 with the number in *out, or -1 with *out untouched, as each failure jumps past the
   store. "-12" builds v as 1, then 12, and the sign is applied last. */
static int parse(const char *s, int *out)
{
    int sign = 1, v = 0;
    if (s == NULL || *s == '\0')
        goto fail;
    if (*s == '-') {
        sign = -1;
        s++;
    }
    while (*s) {
        if (*s < '0' || *s > '9')
            goto fail;
        v = v * 10 + (*s++ - '0');
    }
    *out = sign * v;
    return 0;
fail:
    return -1;
}

int classify(int c)
{
    switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
        return 1;
    default:
        return c >= 'a' && c <= 'z' ? 2 : (c >= 'A' && c <= 'Z' ? 3 : 0);
    }
}

int nested(int a, int b, int c)
{
    do {
        if (a) {
            while (b--) {
                if (c && (a || b))
                    return 1;
            }
        }
    } while (--a > 0 && !(b && c));
    return 0;
}

int count_words(const char *s)
{
    int n = 0, in = 0;
    for (; *s; s++) {
        if (strchr(" \t\n", *s) != NULL) in = 0;
        else if (!in) {
            in = 1;
            n++;
        }
    }
    /* The GNU form of ?: gives n itself unless it is 0, so text without words returns -1. */
    return n ?: -1;
}
