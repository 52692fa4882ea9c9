/* Puts declarations or a macro between parameter list and body, where the head continues. */
int kr(a, b)
int a;
char *b;
{
	while (a--) if (b && a || !b) ;
	switch (a) { case 1: return a ? 1 : 2; default: break; }
}
SYSCALL_DEFINE3(open, const char __user *, filename, int, flags, umode_t, mode)
{
	return 0;
}
static void *s_start(struct seq_file *m) __acquires(RCU)
{ return 0; }
