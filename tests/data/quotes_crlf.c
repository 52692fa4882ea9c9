// expect: loc=5 lloc=4 comml=1
char q = '"';
const char *p = "\\";  // closes? no: the string runs on
x = 1;
"end";
