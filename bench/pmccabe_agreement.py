#!/usr/bin/env python3
"""Agreement of quorvel-cli --functions with pmccabe, a peer that reads C
the same tolerant way, on the C files under some folders.

    pmccabe_agreement.py QUORVEL_CLI ROOT DIR... [--min-found P] [--min-ccn P] [--min-modified P] [--show N]

A function pmccabe reports is found when quorvel-cli reports one in the
same file, with the same last component of its name, on the same line of
the name. Of those found, CCN is compared with pmccabe's traditional
complexity and CCN_Modified with its modified one. Prints the three shares
(and up to N functions missed or measured otherwise) and exits 1 when a
share is below its minimum.
"""
import argparse
import csv
import io
import os
import re
import subprocess
import sys


def pmccabe_functions(root, files):
    found = {}
    for start in range(0, len(files), 500):
        out = subprocess.run(["pmccabe"] + files[start:start + 500], cwd=root, capture_output=True,
                             check=False).stdout.decode("utf-8", "replace")
        for line in out.splitlines():
            m = re.match(r"(\d+)\t(\d+)\t\d+\t\d+\t\d+\t(.*)\((\d+)\): (.*)$", line)
            if m:
                modified, traditional, path, number, name = m.groups()
                key = (os.path.normpath(path), name.split("::")[-1].strip(), int(number))
                found.setdefault(key, (int(traditional), int(modified)))
    return found


def quorvel_functions(cli, root, dirs):
    out = subprocess.run([cli, "--functions", "--format", "csv", "--mask", "*.c;*.h"] + dirs, cwd=root,
                         capture_output=True, check=False).stdout.decode("utf-8", "replace")
    found = {}
    prefix = os.path.realpath(root) + "/"
    for row in csv.DictReader(io.StringIO(out)):
        path = row["File"][len(prefix):] if row["File"].startswith(prefix) else row["File"]
        key = (os.path.normpath(path), row["Function"].split("::")[-1], int(row["Line"]))
        found.setdefault(key, (int(row["CCN"]), int(row["CCN_Modified"])))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("root")
    parser.add_argument("dirs", nargs="+")
    parser.add_argument("--min-found", type=float, default=99.0)
    parser.add_argument("--min-ccn", type=float, default=99.5)
    parser.add_argument("--min-modified", type=float, default=99.0)
    parser.add_argument("--show", type=int, default=0)
    args = parser.parse_args()
    args.cli = os.path.abspath(args.cli)
    files = []
    for d in args.dirs:
        for folder, subdirs, names in os.walk(os.path.join(args.root, d)):
            subdirs[:] = sorted(s for s in subdirs if not s.startswith("."))
            files += [os.path.relpath(os.path.join(folder, n), args.root) for n in sorted(names)
                      if n.endswith((".c", ".h")) and not n.startswith(".")]
    peer = pmccabe_functions(args.root, files)
    ours = quorvel_functions(args.cli, args.root, args.dirs)
    matched = [k for k in peer if k in ours]
    ccn = [k for k in matched if peer[k][0] == ours[k][0]]
    modified = [k for k in matched if peer[k][1] == ours[k][1]]
    share = lambda part, whole: 100.0 * len(part) / max(1, len(whole))
    print("pmccabe reports %d functions in %d files; found %.2f%%, CCN equal on %.2f%%, CCN_Modified on %.2f%%"
          % (len(peer), len(files), share(matched, peer), share(ccn, matched), share(modified, matched)))
    for k in [k for k in peer if k not in ours][:args.show]:
        print("  not found: %s:%d %s" % (k[0], k[2], k[1]))
    for k in [k for k in matched if peer[k] != ours[k]][:args.show]:
        print("  measured otherwise: %s:%d %s: pmccabe %s, quorvel %s" % (k[0], k[2], k[1], peer[k], ours[k]))
    ok = (share(matched, peer) >= args.min_found and share(ccn, matched) >= args.min_ccn
          and share(modified, matched) >= args.min_modified)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
