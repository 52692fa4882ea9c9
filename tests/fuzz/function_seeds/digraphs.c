??=define X 1
int f(int a) <%
  if (a) <% a = 1; %>
  return a ? 1 : 2;
%>
%:include <x.h>
int g(int x, int y) ??< return x ??!??! y; ??>
