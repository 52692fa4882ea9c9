// What both command lines do before their options are parsed: the
// arguments after "--" are paths whatever they look like, and an option
// that takes a value takes the next argument whatever it looks like
// ("--mask -x"), so "--name VALUE" is given to the parser as
// "--name=VALUE".
#ifndef QUORVEL_STARTUP_OPTION_ARGS_H
#define QUORVEL_STARTUP_OPTION_ARGS_H

#include <functional>
#include <string>
#include <vector>

// The arguments of a command line, made ready for the parser.
struct OptionArgs {
    std::vector<std::string> options;  // before "--", "--name VALUE" joined, in order
    std::vector<std::string> paths;    // after "--", as given
};

// Splits argv[1..argc). False, with "--name needs a value" in `error`, when
// an option that takes a value is the last argument before "--", with
// "unknown value for --name: ''" when its value is empty ("--name ''" or
// "--name="), or with "unknown option: --name=VALUE" for a value given to
// one that takes none.
bool SplitOptionArgs(int argc, char** argv, const std::function<bool(const std::string& name)>& takesValue,
                     OptionArgs* args, std::string* error);

// Of the arguments a parser did not take (in their order), those that look
// like long options ("--bogus") are unknown; the rest are paths. False,
// with "unknown option: --bogus" in `error`, for the first unknown one.
bool TakePaths(const std::vector<std::string>& left, std::vector<std::string>* paths, std::string* error);

#endif
