#!/usr/bin/env python3
"""Per function, how often quorvel-cli's hotspot Commits equal the number of
first-parent commits `git log -L :NAME:FILE` shows over the same range, on a
sample of functions spread over the rows (every k-th of those whose name is
unique in its file, so that git's search for the name finds that function).

    hotspot_agreement.py QUORVEL_CLI REPO RANGE [SAMPLE]
"""
import csv
import io
import re
import subprocess
import sys


def main():
    cli, repo, span = sys.argv[1], sys.argv[2], sys.argv[3]
    sample = int(sys.argv[4]) if len(sys.argv) > 4 else 50
    out = subprocess.run([cli, "--hotspots", span, "--functions", "--sort", "name", "--format", "csv", "."],
                         cwd=repo, capture_output=True, check=True).stdout.decode("utf-8", "surrogateescape")
    rows = list(csv.DictReader(io.StringIO(out)))
    names = {}
    for r in rows:
        names[(r["File"], r["Function"])] = names.get((r["File"], r["Function"]), 0) + 1
    unique = [r for r in rows if names[(r["File"], r["Function"])] == 1 and re.fullmatch(r"\w+", r["Function"])]
    step = max(1, len(unique) // sample)
    picked = unique[::step][:sample]
    agree = 0
    for r in picked:
        path = r["File"][len(repo.rstrip("/")) + 1:]
        log = subprocess.run(["git", "log", "--first-parent", "-L", ":\\b%s(:%s" % (r["Function"], path),
                              "--format=C%H", span], cwd=repo, capture_output=True).stdout.decode("utf-8", "replace")
        commits = sum(1 for line in log.splitlines() if re.fullmatch(r"C[0-9a-f]{40}", line))
        if commits == int(r["Commits"]):
            agree += 1
        else:
            print("differs: %s %s: quorvel %s, git log -L %d" % (path, r["Function"], r["Commits"], commits))
    print("hotspot commits per function equal to git log -L: %d of %d (%.0f%%)" %
          (agree, len(picked), 100.0 * agree / max(1, len(picked))))


if __name__ == "__main__":
    main()
