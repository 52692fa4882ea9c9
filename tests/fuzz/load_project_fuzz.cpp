// Feeds arbitrary bytes to the project loader. Whatever loads must save and
// load again to the same project, and nothing may crash, hang or leak.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "projectfile/project_file.h"

namespace {

// The file entries in list order. Folders are rebuilt from the files'
// paths, so a folder that holds no file is not expected back.
std::vector<std::string> Files(ProjectTree* tree) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        if (TreeTypeAt(tree, i) != NODE_FILE) continue;
        const FileStats* s = TreeStatsAt(tree, i);
        out.push_back(std::string(s->path ? s->path : "-") + "|" + std::to_string(s->size) + "|" +
                      std::to_string(s->loc) + "|" + std::to_string(s->lloc) + "|" + std::to_string(s->comml) +
                      "|" + std::to_string(s->ratio));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProjectTree tree;
    FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (in == nullptr) return 0;
    LoadProjectStream(&tree, in);
    fclose(in);

    static const std::string file = "/tmp/quorvel-fuzz-" + std::to_string(getpid()) + ".qvp";
    if (WriteProjectFile(&tree, file.c_str()) != 0) abort();
    ProjectTree again;
    LoadOutcome outcome = LoadProjectFile(&again, file.c_str());
    if (outcome.status != LOAD_COMPLETE || Files(&again) != Files(&tree)) abort();
    unlink(file.c_str());
    return 0;
}
