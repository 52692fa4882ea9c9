// Text inside an HTML page: names made readable and escaped, data blocks
// that no name can end early, SVG pictures made fit to stand in a page.
#ifndef QUORVEL_HTMLREPORT_HTML_TEXT_H
#define QUORVEL_HTMLREPORT_HTML_TEXT_H

#include <cstdio>
#include <functional>
#include <string>

// `bytes` as text of an element or an attribute's value: shown as
// DisplayName shows it (valid UTF-8, other bytes as \xNN), with & < > " '
// as character references. A missing text is empty.
std::string HtmlText(const char* bytes);
inline std::string HtmlText(const std::string& bytes) { return HtmlText(bytes.c_str()); }

// Appends a <script type="application/json"> block of id `id` holding
// `json`, every '<' of it written \u003c: inside a JSON string that is the
// same character to a reader, and no name can close the block.
void AppendJsonBlock(std::string* page, const char* id, const std::string& json);

// What `write` writes to a stream, as a string; false when it failed.
bool CaptureText(const std::function<bool(FILE* out)>& write, std::string* text);

// A standalone SVG picture as an element of a page: without the XML
// prolog and the namespace, which an HTML page gives every <svg> itself.
std::string InlineSvg(std::string svg);

#endif
