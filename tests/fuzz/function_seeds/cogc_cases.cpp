// Cases in C++ for the agreement of CogC with clang-tidy's check.
int f(int); int f2(int, int);
// seq1 repeats one operator, seq2 and seq3 change operator once, seq4 and seq5 twice.
int seq1(int a, int b, int c) { return a && b && c; }
int seq2(int a, int b, int c) { return a && b || c; }
int seq3(int a, int b, int c) { return a || b && c; }
int seq4(int a, int b, int c, int d) { return a && b || c && d; }
int seq5(int a, int b, int c, int d) { return a || b && c || d; }
// From here to par2 the second operator sits behind a negation, a call or parentheses, which may
// or may not continue the first run.
int neg(int a, int b, int c) { return a && !(b && c); }
int call(int a, int b, int c) { return a && f(b && c); }
int par(int a, int b, int c) { return (a && b) && c; }
int par2(int a, int b, int c) { return a && (b || c); }
// tern chains in its last operand, while tern2 nests in its middle one.
int tern(int a, int b, int c) { return a ? b : c ? 1 : 2; }
int tern2(int a, int b, int c) { return a ? (b ? 1 : 2) : c; }
int ifs(int a, int b) { if (a) { if (b) return 1; else if (a) return 2; else return 3; } return 0; }
// The second if is nested in the first with no brace to show it.
int noBrace(int a, int b) { if (a) if (b) return 1; return 0; }
int loops(int a) { for (int i = 0; i < a; i++) { while (a) { do { a--; } while (a > 5); } } return a; }
int sw(int a) { switch (a) { case 1: return 1; case 2: return 2; default: return 3; } }
int sw2(int a) { if (a) switch (a) { case 1: if (a) return 1; } return 0; }
int gt(int a) { if (a) goto out; return 1; out: return 0; }
// The if inside the lambda is one level deeper than the one after it; nestedLam goes two lambdas
// deep.
int lam(int a) { auto g = [&](int x) { if (x) return 1; return 0; }; if (a) return g(a); return 0; }
int tc(int a) { try { if (a) throw 1; } catch (int e) { if (e) return 1; } catch (...) { return 2; } return 0; }
int cond(int a, int b) { if (a && b) return 1; while (a || b) a--; return 0; }
int ternInIf(int a, int b) { if (a) { return b ? 1 : 2; } return 0; }
int elseNest(int a, int b) { if (a) {} else { if (b) return 1; } return 0; }
int forRange(const int* p, int n) { int s = 0; for (int i = 0; i < n; i++) { if (p[i]) s += p[i]; } return s; }
// A GNU statement expression: its value is the last expression, so a = 1 gives 2.
int stmtExpr(int a) { int v = ({ int t = a; if (t) t++; t; }); return v; }
int logicInFor(int a, int b) { for (; a && b; ) { a--; } return 0; }
int elseIfChain(int a) { if (a == 1) return 1; else if (a == 2) return 2; else if (a == 3) return 3; else return 4; }
int nestedLam(int a) { auto g = [&]() { auto h = [&]() { if (a) return 1; return 0; }; return h(); }; return g(); }
int whileDo(int a) { while (a) { if (a > 2) { a--; } } do a--; while (a); return a; }
// Here the two operators are in separate calls, in commaLogic2 in two arguments of one call.
int commaLogic(int a, int b, int c, int d) { return f(a && b) + f(c || d); }
int commaLogic2(int a, int b, int c, int d) { return f2(a && b, c && d); }
