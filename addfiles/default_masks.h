// The masks an Add walks folders with, named once for both front ends.
#ifndef QUORVEL_ADDFILES_DEFAULT_MASKS_H
#define QUORVEL_ADDFILES_DEFAULT_MASKS_H

// The add chooser's first filter ("c/c++ files") and quorvel-cli's default.
constexpr char kDefaultMasks[] = "*.c;*.cpp;*.h";

// Every C and C++ source and header: the add chooser's second filter and
// quorvel-cli's --mask sources. Masks match case-sensitively, so the
// upper-case .C and .H of older C++ code are named too.
constexpr char kSourceMasks[] = "*.c;*.cc;*.cpp;*.cxx;*.c++;*.h;*.hh;*.hpp;*.hxx;*.inl;*.C;*.H";

#endif
