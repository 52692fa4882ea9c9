/*
 * Packs class forms into one seed: an initialiser list with braces before the body, operators as
 * names, a lambda, a deleted method and a raw string holding braces.
 */
namespace leveldb {
template <typename T, typename U = std::vector<std::pair<int, int>>>
class DBImpl : public DB {
 public:
  DBImpl(int a) : m_a(a), m_b{a}, Base<int>{} { for (;;) {} }
  bool operator==(const DBImpl& o) const { return a == o.a; }
  int operator()(int x) { auto l = [](int y) { return y > 0 ? 1 : 2; }; return l(x); }
  explicit operator bool() const { try { f(); } catch (...) { } return true; }
  DBImpl(const DBImpl&) = delete;
  auto size() const -> std::size_t { return n; }
};
const char* s = R"x(} { " if ( )" )x";
}
extern "C" { int c_api(void) { return 0; } }
