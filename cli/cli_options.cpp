#include "cli/cli_options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "addfiles/default_masks.h"
#include "compare/compare_sort.h"
#include "model/tree_sort.h"

namespace {

struct Choice {
    const char* word;  // as typed
    int value;         // what it selects
};

const Choice kKeys[] = {{"name", KEY_NAME},
                        {"size", KEY_SIZE},
                        {"loc", KEY_LOC},
                        {"lloc", KEY_LLOC},
                        {"comml", KEY_COMML},
                        {"ratio", KEY_RATIO},
                        {"size_delta", KEY_SIZE_DELTA},
                        {"loc_delta", KEY_LOC_DELTA},
                        {"lloc_delta", KEY_LLOC_DELTA},
                        {"comml_delta", KEY_COMML_DELTA},
                        {"status", KEY_STATUS}};
const Choice kOrders[] = {{"asc", ORDER_ASCENDING}, {"desc", ORDER_DESCENDING}};
const Choice kFormats[] = {{"table", FORMAT_TABLE}, {"csv", FORMAT_CSV}, {"json", FORMAT_JSON}};
const Choice kMapKeys[] = {{"size", KEY_SIZE}, {"loc", KEY_LOC}, {"lloc", KEY_LLOC}, {"comml", KEY_COMML}};

// "WxH" with both from 1 to 100,000.
bool PickSize(const std::string& text, int* width, int* height) {
    unsigned w = 0, h = 0;
    char end = 0;
    if (sscanf(text.c_str(), "%5ux%5u%c", &w, &h, &end) != 2) return false;
    if (w < 1 || h < 1 || w > 100000 || h > 100000) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

template <size_t N>
bool Pick(const Choice (&choices)[N], const std::string& word, int* value) {
    for (const Choice& c : choices) {
        if (word == c.word) {
            *value = c.value;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* CliUsage() {
    static const std::string usage = std::string("usage: quorvel-cli [--open FILE] [--mask \"M1;M2\"] [--update]\n"
           "                   [--sort name|size|loc|lloc|comml|ratio] [--order asc|desc]\n"
           "                   [--save FILE] [--format table|csv|json]\n"
           "                   [--map FILE.svg [--map-by size|loc|lloc|comml] [--map-size WxH]]\n"
           "                   [--compare OLD [--changed]] [PATH ...]\n"
           "       quorvel-cli --help | --version\n"
           "\n"
           "Counts the size, lines (LOC), logical lines (LLOC), comment lines (CommL) and\n"
           "comment ratio of C and C++ source files, with totals for every folder.\n"
           "A folder is walked with the masks (default \"") + kDefaultMasks + "\"), hidden entries\n"
           "skipped; a file is counted as it is.\n"
           "\n"
           "--open loads a project (.qvp) before the PATHs are added; --update counts\n"
           "every file again; --save writes the project in the printed order; --map\n"
           "writes the project map (a treemap: areas by LOC or --map-by, colours by\n"
           "comment ratio) as SVG of 1600x1000 pixels or --map-size.\n"
           "\n"
           "--compare OLD prints, in place of the project, its comparison with OLD (a\n"
           "project file .qvp, or a folder or file counted with the same masks): one row\n"
           "per file and folder, added, removed, changed or same, with the change of\n"
           "every count. --sort then also takes size_delta, loc_delta, lloc_delta,\n"
           "comml_delta and status; --changed leaves out the rows that are the same.\n";
    return usage.c_str();
}

bool ParseCliOptions(int argc, char** argv, CliOptions* options, std::string* error) {
    *options = CliOptions{kDefaultMasks, KEY_NAME, ORDER_ASCENDING, FORMAT_TABLE, {}, "", "", "", KEY_LOC, 1600, 1000,
                          "", false, false, false, false};
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (onlyPaths || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            options->paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPaths = true;
            continue;
        }
        if (arg == "--help") {
            options->help = true;
            continue;
        }
        if (arg == "--update") {
            options->update = true;
            continue;
        }
        if (arg == "--changed") {
            options->changedOnly = true;
            continue;
        }
        if (arg == "--version") {
            options->version = true;
            continue;
        }
        std::string name = arg, value;
        size_t eq = arg.find('=');
        if (eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (name == "--mask" || name == "--sort" || name == "--order" || name == "--format" ||
                   name == "--open" || name == "--save" || name == "--map" || name == "--map-by" ||
                   name == "--map-size" || name == "--compare") {
            if (i + 1 >= argc) {
                *error = name + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        int picked = 0;
        if (name == "--mask") {
            options->masks = value;
        } else if (name == "--open" && !value.empty()) {
            options->openFile = value;
        } else if (name == "--save" && !value.empty()) {
            options->saveFile = value;
        } else if (name == "--compare" && !value.empty()) {
            options->compareFile = value;
        } else if (name == "--map" && !value.empty()) {
            options->mapFile = value;
        } else if (name == "--map-by" && Pick(kMapKeys, value, &picked)) {
            options->mapKey = static_cast<uint8_t>(picked);
        } else if (name == "--map-size" && PickSize(value, &options->mapWidth, &options->mapHeight)) {
        } else if (name == "--sort" && Pick(kKeys, value, &picked)) {
            options->key = static_cast<uint8_t>(picked);
        } else if (name == "--order" && Pick(kOrders, value, &picked)) {
            options->order = static_cast<uint8_t>(picked);
        } else if (name == "--format" && Pick(kFormats, value, &picked)) {
            options->format = static_cast<ReportFormat>(picked);
        } else if (name == "--sort" || name == "--order" || name == "--format" || name == "--open" ||
                   name == "--save" || name == "--map" || name == "--map-by" || name == "--map-size" ||
                   name == "--compare") {
            *error = "unknown value for " + name + ": " + value;
            return false;
        } else {
            *error = "unknown option: " + arg;
            return false;
        }
    }
    if (options->compareFile.empty() && options->key > KEY_RATIO) {
        *error = "--sort by a change or the status needs --compare";
        return false;
    }
    if (options->compareFile.empty() && options->changedOnly) {
        *error = "--changed needs --compare";
        return false;
    }
    return true;
}
