// Feeds arbitrary bytes to the project loader. Whatever loads must save and
// load again to the same project, and nothing may crash, hang or leak. The
// round trip stays in memory, so a run reaches many inputs a second.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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
        std::string scratch;
        const char* path = TreePathAt(tree, i, &scratch);
        out.push_back(std::string(path ? path : "-") + "|" + std::to_string(s->size) + "|" +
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

    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    if (out == nullptr) abort();
    if (WriteProjectStream(&tree, out) != 0) abort();
    fclose(out);
    ProjectTree again;
    if (length > 0) {
        FILE* back = fmemopen(text, length, "rb");
        if (back == nullptr) abort();
        LoadOutcome outcome = LoadProjectStream(&again, back);
        fclose(back);
        if (!LoadedWhole(outcome)) abort();  // what Quorvel wrote it reads whole
    }
    free(text);
    if (Files(&again) != Files(&tree)) abort();
    return 0;
}
