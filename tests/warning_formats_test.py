#!/usr/bin/env python3
"""quorvel-cli's warnings in the forms CI systems read, on a small project
with odd file names: SARIF's fields (one run, the driver and its rules, one
result per warning with a relative URI, a region and a fingerprint that
does not move with the lines above), checkstyle parsed as XML, Code
Climate's required fields; each form valid with no warning too, and
--warn-output writing the file alone.

    warning_formats_test.py QUORVEL_CLI
"""

import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FAILURES = []


def check(ok, what):
    if not ok:
        FAILURES.append(what)
        print("FAILED: " + what, file=sys.stderr)


def run(cli, folder, *args):
    done = subprocess.run([cli] + list(args), cwd=folder, capture_output=True)
    return done.returncode, done.stdout


def write(folder, name, text):
    path = os.path.join(folder.encode(), name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(text.encode())


BIG = ("int big(int a, int b) {\n  if (a) return 1;\n  if (b) return 2;\n  if (a && b) return 3;\n"
       "  if (a || b) return 4;\n  return a ? 5 : 6;\n}\n")
SMALL = "int quote(int a) { if (a) return 1; if (a > 1) return 2; return 0; }\n"


def main():
    cli = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        write(folder, b"src/a.c", "int ok(int a) { return a; }\n" + BIG)
        write(folder, b'src/we"ird <&>\xff.c', SMALL)

        status, out = run(cli, folder, "--warn-ccn", "2", "--warn-format", "sarif", "src")
        check(status == 1, "warnings make the exit status 1: %d" % status)
        check(not out.startswith(b"\xef\xbb\xbf"), "no byte order mark")
        log = json.loads(out)
        check(log.get("version") == "2.1.0" and len(log.get("runs", [])) == 1, "one SARIF 2.1.0 run")
        driver = log["runs"][0]["tool"]["driver"]
        check(driver.get("name") == "quorvel" and driver.get("version"), "the driver names quorvel and its version")
        rules = {rule["id"]: rule for rule in driver.get("rules", [])}
        for metric in ("ccn", "cogc", "length", "depth", "params"):
            rule = rules.get("quorvel/" + metric, {})
            check(all(rule.get(k, {}).get("text") for k in ("shortDescription", "fullDescription", "help")),
                  "rule quorvel/%s has its descriptions and help" % metric)
        results = log["runs"][0]["results"]
        check(len(results) == 2, "one result per warning: %d" % len(results))
        uris = []
        for result in results:
            location = result["locations"][0]["physicalLocation"]
            uris.append(location["artifactLocation"]["uri"])
            check(result.get("ruleId") == "quorvel/ccn" and result.get("level") == "warning",
                  "a result's rule and level: %s" % result)
            check(location["artifactLocation"].get("uriBaseId") == "%SRCROOT%", "a relative URI from %SRCROOT%")
            check("startLine" in location["region"] and "endLine" in location["region"], "a result's region")
            check(result["message"]["text"].startswith("'"), "a result's message names the function")
            check(result.get("partialFingerprints"), "a result has a fingerprint")
        check("src/a.c" in uris and 'src/we%22ird%20%3C%26%3E%FF.c' in uris, "the URIs, odd bytes encoded: %s" % uris)
        big = [r for r in results if r["message"]["text"].startswith("'big'")][0]
        check(big["locations"][0]["physicalLocation"]["region"] == {"startLine": 2, "endLine": 8}, "big's region")

        # Lines added above the function move it, not its fingerprint.
        write(folder, b"src/a.c", "\n\n\nint ok(int a) { return a; }\n" + BIG)
        _, moved = run(cli, folder, "--warn-ccn", "2", "--warn-format", "sarif", "src")
        after = [r for r in json.loads(moved)["runs"][0]["results"] if r["message"]["text"].startswith("'big'")][0]
        check(after["locations"][0]["physicalLocation"]["region"]["startLine"] == 5, "the moved region")
        check(after["partialFingerprints"] == big["partialFingerprints"], "the fingerprint stays")

        status, out = run(cli, folder, "--warn-ccn", "2", "--warn-format", "checkstyle", "src")
        root = ET.fromstring(out)
        check(root.tag == "checkstyle" and root.get("version") == "4.3", "checkstyle 4.3")
        errors = [(f.get("name"), e.get("line"), e.get("severity"), e.get("source")) for f in root for e in f]
        check(("src/a.c", "5", "warning", "quorvel.complexity.ccn") in errors, "checkstyle's error for big: %s" % errors)
        check(any(name == 'src/we"ird <&>\\xff.c' for name, _, _, _ in errors), "the odd name escaped: %s" % errors)

        status, out = run(cli, folder, "--warn-ccn", "2", "--warn-format", "codeclimate", "src")
        issues = json.loads(out)
        for issue in issues:
            check(all(k in issue for k in ("description", "check_name", "fingerprint", "severity", "location")),
                  "Code Climate's required fields: %s" % issue)
            check(issue.get("type") == "issue" and issue.get("categories") == ["Complexity"], "an issue of Complexity")
            check(not issue["location"]["path"].startswith("./") and "begin" in issue["location"]["lines"],
                  "a relative path and its first line")
        severities = {i["description"].split("'")[1]: i["severity"] for i in issues}
        check(severities == {"big": "major", "quote": "minor"}, "major at twice the limit: %s" % severities)

        for form in ("sarif", "codeclimate", "checkstyle"):
            status, out = run(cli, folder, "--warn-ccn", "50", "--warn-format", form, "src")
            check(status == 0, "no warning, exit 0 (%s)" % form)
            if form == "checkstyle":
                check(len(ET.fromstring(out)) == 0, "an empty checkstyle log")
            elif form == "sarif":
                check(json.loads(out)["runs"][0]["results"] == [], "an empty SARIF log")
            else:
                check(json.loads(out) == [], "an empty Code Climate array")

        status, out = run(cli, folder, "--warn-ccn", "2", "--warn-format", "sarif", "--warn-output", "log.sarif", "src")
        check(status == 1 and out == b"", "--warn-output: exit 1, nothing on standard output")
        with open(os.path.join(folder, "log.sarif"), "rb") as written:
            check(len(json.loads(written.read())["runs"][0]["results"]) == 2, "--warn-output writes the log")
    if FAILURES:
        print("%d check(s) failed" % len(FAILURES), file=sys.stderr)
        return 1
    print("warning_formats_test: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
