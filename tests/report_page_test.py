#!/usr/bin/env python3
"""The report page of quorvel-cli --report, read as a file and in a real
browser (headless Chromium).

    report_page_test.py QUORVEL_CLI

A small project made here (a name with <, &, quotes and a byte outside
UTF-8; functions of several complexities; a git repository of two
commits) is written as a page three ways: the project, the project against
an older copy, the history. Each page must be valid UTF-8, load nothing
(no http reference), hold in its rows block exactly the rows of
--format json (and of the comparison and history), and show the odd name
escaped. In Chromium each must draw its tables, the map and the functions
without a script error, and a click on LOC must sort the rows.
"""
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL: " + what, file=sys.stderr)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode())


ODD_NAME = b"a<b>&\"q'\xff.c"
BRANCHY = "int branchy(int a, int b) {\n  if (a && b) return 1;\n  while (a) a--;\n  return a ? 2 : 3;\n}\n"


def make_project(root):
    write(os.path.join(root, "src/main.c"), "/* entry */\nint main(void) { return 0; }\n" + BRANCHY)
    write(os.path.join(root, "src/lib/util.c"), "// helpers\nstatic int one(void) { return 1; }\n")
    write(os.path.join(root, "src/lib/none.h"), "int declared(void);\n")
    write(os.fsdecode(os.path.join(os.fsencode(root), b"src", ODD_NAME)), "int odd(int x) { if (x) return 1; return 0; }\n")


def block(page, name):
    found = re.search(r'<script type="application/json" id="%s">(.*?)</script>' % name, page, re.S)
    return json.loads(found.group(1)) if found else None


def run(cli, args, cwd):
    done = subprocess.run([cli] + args, cwd=cwd, capture_output=True, check=False)
    check(done.returncode == 0, "%s exits 0 (%d): %s" % (" ".join(args), done.returncode, done.stderr.decode(errors="replace")))
    return done.stdout


def read_page(path):
    raw = open(path, "rb").read()
    try:
        page = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        check(False, "%s is valid UTF-8: %s" % (path, e))
        page = raw.decode("utf-8", "replace")
    check("http" not in page, "%s holds no http reference" % path)
    check(not re.search(r'\s(src|href)="(?!#)', page), "%s loads nothing" % path)
    return page


def in_browser(browser, path):
    done = subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                           "--virtual-time-budget=10000", "--window-size=1280,900", "--dump-dom",
                           "file://" + path + "#selftest"], capture_output=True, check=False, timeout=120)
    dom = done.stdout.decode("utf-8", "replace")
    found = re.search(r"<pre id=\"selftest\">([^<]*)</pre>", dom)
    check(found is not None, "%s checks itself in the browser (exit %d): %s" % (path, done.returncode, done.stderr.decode(errors="replace")[-400:]))
    return (json.loads(html.unescape(found.group(1))) if found else {}), dom


def main():
    cli = os.path.abspath(sys.argv[1])
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    check(browser is not None, "chromium is installed (scripts/setup.sh installs it)")
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "proj")
        make_project(root)
        old = os.path.join(scratch, "old")
        shutil.copytree(root, old)
        write(os.path.join(old, "src/main.c"), "int main(void) { return 0; }\n")
        os.remove(os.path.join(old, "src/lib/util.c"))
        git = ["git", "-c", "user.name=t", "-c", "user.email=t@example.org"]
        subprocess.run(["git", "init", "-q", root], check=True)
        subprocess.run(git + ["-C", root, "add", "-A"], check=True)
        subprocess.run(git + ["-C", root, "commit", "-qm", "one"], check=True)
        write(os.path.join(root, "src/more.c"), BRANCHY.replace("branchy", "more"))
        subprocess.run(git + ["-C", root, "add", "-A"], check=True)
        subprocess.run(git + ["-C", root, "commit", "-qm", "two"], check=True)

        pages = {}
        project = os.path.join(scratch, "project.html")
        rows = json.loads(run(cli, ["--report", project, "--format", "json", "--exclude", "*.txt", root], scratch))
        pages["project"] = project
        page = read_page(project)
        check(block(page, "quorvel-rows") == rows, "the page's rows are --format json's")
        odd = html.escape(os.fsdecode(ODD_NAME).replace("\udcff", "\\xff"), quote=True).replace("&#x27;", "&#39;")
        check(odd in page, "the odd name is shown escaped in the functions: " + odd)
        check("a<b>" not in page.replace("\\u003c", ""), "no name is markup")
        check("Excluded: *.txt" in page, "the exclusions are named")

        compared = os.path.join(scratch, "compare.html")
        changes = json.loads(run(cli, ["--report", compared, "--compare", old, "--changed", "--format", "json", root],
                                 scratch))
        pages["compare"] = compared
        check(block(read_page(compared), "quorvel-changes") == changes, "the page's changes are --compare's")

        history = os.path.join(scratch, "history.html")
        revisions = json.loads(run(cli, ["--report", history, "--history", "HEAD~1..", "--functions", "--format", "json",
                                         root], scratch))
        pages["history"] = history
        page = read_page(history)
        check(block(page, "quorvel-history") == revisions, "the page's history is --history's")
        check('<div class="chart"><svg' in page, "the history chart is in the page")

        if browser is not None:
            result, dom = in_browser(browser, project)
            check(result.get("errors") == [], "no script error: %s" % result.get("errors"))
            check(result.get("rowsDrawn", 0) >= 5, "the list's rows are drawn: %s" % result.get("rowsDrawn"))
            locs = result.get("sortedLoc", [])
            check(locs == sorted(locs, reverse=True) and len(locs) >= 3, "a click on LOC sorts the rows: %s" % locs)
            check(result.get("namesBefore") != result.get("namesAfter"),
                  "the sort moved the rows: %s, then %s" % (result.get("namesBefore"), result.get("namesAfter")))
            check(result.get("mapRects", 0) >= 4, "the map is drawn: %s" % result.get("mapRects"))
            check(result.get("functionRows", 0) == 5, "the functions are listed: %s" % result.get("functionRows"))
            check(result.get("ranksFirst") == [True, False] and result.get("ranksByCogc") == [False, True],
                  "the ranks by CCN, then by CogC once chosen: %s, %s" % (result.get("ranksFirst"), result.get("ranksByCogc")))
            check("a&lt;b&gt;&amp;\"q'" in dom, "the odd name is drawn as text in the list")
            result, _ = in_browser(browser, compared)
            check(result.get("errors") == [] and result.get("changesDrawn", 0) >= 2,
                  "the changes are drawn: %s" % result)
            result, _ = in_browser(browser, history)
            check(result.get("errors") == [] and result.get("historyDrawn", 0) == 2, "the history is drawn: %s" % result)
    if FAILURES:
        print("%d check(s) failed" % len(FAILURES), file=sys.stderr)
        return 1
    print("report page: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
