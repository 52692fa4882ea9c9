#!/usr/bin/env python3
"""Writes source files made to hurt the function scanner into a folder:

    make_hostile_sources.py FOLDER

braces.c and parens.c (50 MB of one '{' or '(' each), namespaces.cpp (five
namespaces of 1,000-byte names around 200,000 small functions), growing.cpp
(1,000 nested namespaces of 1,000-byte names, a function in each) and
qualifiers.cpp (one function named by 2,000 qualifiers of 1,000 bytes).
"""
import os
import sys


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    name = "n" * 995

    def write(file, text):
        with open(os.path.join(folder, file), "w") as out:
            out.write(text)

    write("braces.c", "{" * 50_000_000)
    write("parens.c", "(" * 50_000_000)
    head = "".join("namespace %s%05d {\n" % (name, i) for i in range(5))
    write("namespaces.cpp", head + "".join("void f%d(){}\n" % i for i in range(200_000)) + "}" * 5 + "\n")
    write("growing.cpp", "".join("namespace %s%05d { void f() {}\n" % (name, i) for i in range(1000)) + "}" * 1000 + "\n")
    write("qualifiers.cpp", "void " + "::".join("%s%05d" % (name, i) for i in range(2000)) + "::f() {}\n")


if __name__ == "__main__":
    main()
