// expect: loc=4 lloc=2 comml=1
/*/ star slash opens and closes? no */
int a;

/* open at the end