// The report page's style sheet and script, kept as files of their own
// (report_page.css, report_page.js) and built into the program.
#ifndef QUORVEL_HTMLREPORT_PAGE_ASSETS_H
#define QUORVEL_HTMLREPORT_PAGE_ASSETS_H

const char* PageStyle();
const char* PageScript();

#endif
