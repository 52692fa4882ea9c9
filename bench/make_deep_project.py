#!/usr/bin/env python3
"""Writes a project file whose entries lie thousands of folders deep:
make_deep_project.py CHAINS DEPTH > deep.qvp. Each chain is a file at
/pN/d/d/.../f.c, DEPTH one-letter folders down, so the file grows with
CHAINS * DEPTH while the full paths of its folders together grow with
CHAINS * DEPTH^2: a program that keeps every folder's path, or compares
whole paths, shows it at once. 10 chains of 4,000 make 82 KB, 160 make
1.3 MB."""
import sys


def main():
    chains, depth = int(sys.argv[1]), int(sys.argv[2])
    items = []
    for n in range(chains):
        path = "/p%d/" % n + "d/" * depth + "f.c"
        items.append('"ITEM":{"NAME":"%s","SIZE":10,"LOC":1,"LLOC":1,"COMML":0,"TYPE":"FILE"}' % path)
    sys.stdout.write("{" + ",\n".join(items) + "}\n")


if __name__ == "__main__":
    main()
