#!/usr/bin/env python3
"""Quorvel's cognitive complexity (CogC) against clang-tidy's
readability-function-cognitive-complexity at threshold 0.

    cogc_agreement.py QUORVEL_CLI [--show N] [--min-found P] [--min-equal P]
                      -- FILE... [-- COMPILER ARGS...]

Every FILE is read by clang-tidy (with the compiler arguments after the
second --) and by `quorvel-cli --functions`. A function clang-tidy reports
is found when Quorvel has a function in the same file whose name's last
component and line are the same; of those found, the share whose CogC is
equal is told, for all of them and for those none of whose increments
clang-tidy found inside a macro's expansion (Quorvel reads a macro as a
call, as the measure's definition does: clang-tidy counts the code a macro
expands to). Lambdas clang-tidy reports on their own are left out: Quorvel
counts them in the function that holds them. With --min-found and
--min-equal (percentages), the exit status is 1 when either is missed.
"""

import csv
import io
import os
import re
import subprocess
import sys

WARNING = re.compile(r"^(.*?):(\d+):(\d+): warning: function '(.*)' has cognitive complexity of (\d+)")


def split_args(argv):
    options, files, compiler = [], [], []
    part = options
    for arg in argv:
        if arg == "--" and part is options:
            part = files
        elif arg == "--" and part is files:
            part = compiler
        else:
            part.append(arg)
    return options, files, compiler


def option(options, name, default, kind=str):
    return kind(options[options.index(name) + 1]) if name in options else default


def last_component(name):
    # "ns::Class::method" and "operator()" alike: what follows the last "::"
    # outside template arguments.
    depth, cut = 0, 0
    for i, c in enumerate(name):
        if c == "<":
            depth += 1
        elif c == ">":
            depth = max(0, depth - 1)
        elif c == ":" and depth == 0 and i + 1 < len(name) and name[i + 1] == ":":
            cut = i + 2
    return name[cut:].split("<")[0].strip()


def clang_tidy(files, compiler):
    config = "{Checks: '-*,readability-function-cognitive-complexity', CheckOptions: " \
             "[{key: readability-function-cognitive-complexity.Threshold, value: 0}, " \
             "{key: readability-function-cognitive-complexity.DescribeBasicIncrements, value: true}]}"
    found, macro = {}, set()
    for path in files:
        run = subprocess.run(["clang-tidy", "--quiet", "--config=" + config, path, "--"] + compiler,
                             capture_output=True, text=True, errors="replace")
        key = None
        for line in run.stdout.splitlines():
            m = WARNING.match(line)
            if m is None:
                if key is not None and "note: expanded from macro" in line:
                    macro.add(key)
                if " warning: " in line:
                    key = None
                continue
            key = None
            where = os.path.realpath(m.group(1))
            if where != os.path.realpath(path):
                continue  # a header's function, reported with the file that included it
            key = (where, last_component(m.group(4)), int(m.group(2)))
            found[key] = int(m.group(5))
    return found, macro


def quorvel(cli, files):
    found = {}
    run = subprocess.run([cli, "--functions", "--format", "csv"] + [os.path.realpath(f) for f in files],
                         capture_output=True, text=True, errors="replace")
    for row in csv.DictReader(io.StringIO(run.stdout)):
        key = (os.path.realpath(row["File"]), last_component(row["Function"]), int(row["Line"]))
        found[key] = int(row["CogC"])
    return found


def main():
    options, files, compiler = split_args(sys.argv[1:])
    if not options or not files:
        print(__doc__, file=sys.stderr)
        return 2
    theirs, macro = clang_tidy(files, compiler)
    ours = quorvel(options[0], files)
    found = [key for key in theirs if key in ours]
    equal = [key for key in found if ours[key] == theirs[key]]
    plain = [key for key in found if key not in macro]
    plainEqual = [key for key in plain if ours[key] == theirs[key]]
    share = lambda part, whole: 100.0 * len(part) / len(whole) if whole else 100.0
    print("clang-tidy: %d functions; found by Quorvel: %d (%.2f%%); CogC equal: %d (%.2f%% of those found)"
          % (len(theirs), len(found), share(found, theirs), len(equal), share(equal, found)))
    print("  without increments in macro expansions: %d; CogC equal: %d (%.2f%%)"
          % (len(plain), len(plainEqual), share(plainEqual, plain)))
    for key in sorted(set(plain) - set(plainEqual))[:option(options, "--show", 0, int)]:
        print("  %s:%d %s: clang-tidy %d, Quorvel %d" % (key[0], key[2], key[1], theirs[key], ours[key]))
    missed = share(found, theirs) < option(options, "--min-found", 0.0, float) or \
        share(plainEqual, plain) < option(options, "--min-equal", 0.0, float)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
