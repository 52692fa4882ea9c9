#include "startup/option_args.h"

bool SplitOptionArgs(int argc, char** argv, const std::function<bool(const std::string& name)>& takesValue,
                     OptionArgs* args, std::string* error) {
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (onlyPaths) {
            args->paths.push_back(arg);
        } else if (arg == "--") {
            onlyPaths = true;
        } else if (arg.compare(0, 2, "--") == 0 && arg.find('=') != std::string::npos) {
            const std::string name = arg.substr(0, arg.find('='));
            if (!takesValue(name)) {
                *error = "unknown option: " + arg;  // a value for an option that takes none
                return false;
            }
            // "--name=" is an empty value, never a sign to take the next
            // argument: an unset variable in a script must not make a path
            // the value of --save.
            if (name.size() + 1 == arg.size()) {
                *error = "unknown value for " + name + ": ''";
                return false;
            }
            args->options.push_back(arg);
        } else if (arg.compare(0, 2, "--") == 0 && takesValue(arg)) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            if (argv[i + 1][0] == '\0') {
                *error = "unknown value for " + arg + ": ''";
                return false;
            }
            args->options.push_back(arg + "=" + argv[++i]);
        } else {
            args->options.push_back(arg);
        }
    }
    return true;
}

bool TakePaths(const std::vector<std::string>& left, std::vector<std::string>* paths, std::string* error) {
    for (const std::string& arg : left) {
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            *error = "unknown option: " + arg;
            return false;
        }
        paths->push_back(arg);
    }
    return true;
}
