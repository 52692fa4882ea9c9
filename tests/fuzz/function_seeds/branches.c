#if 0
int dead(void) { if (x) {
#elif defined(X)
int alt(int y) {
#else
int alt(int x) {
#endif
  char c = '{', d = '"'; /* } quorvel: allow */
  return "}"[0] + 1'000;
}
#define M(x) { \
   if (x) {
int after(void) { return 0; }
