// Mixes && as reference, method qualifier and operator within one function.
template <class T> void h(T&& t) {
  auto&& r = std::forward<T&&>(t);
  for (auto&& x : v) { }
  auto m = [](Foo&& f) { return f and g or not h; };
  Foo&& g = make();
  struct L { void m() && { } };
  if (a && b || c) { }
}
