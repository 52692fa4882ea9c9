// expect: loc=9 lloc=3 comml=4
/* A block comment
 * over several lines */
int main(void)
{
    const char *s = "not // a comment";
    return 0; /* done */
}
/* -------- */
