int g(
int f(void) {
  return 0;
}
DEB(
static void inner(int a)
{
}
	)
static int after(int b) { return b; }
