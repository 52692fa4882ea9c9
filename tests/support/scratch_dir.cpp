#include "tests/support/scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <ftw.h>
#include <unistd.h>

namespace {

int RemoveOne(const char* path, const struct stat*, int, struct FTW*) {
    chmod(path, 0700);  // a test may have taken the permissions away
    return remove(path);
}

int OpenUp(const char* path, const struct stat* st, int type, struct FTW*) {
    if (type == FTW_D || type == FTW_DNR) chmod(path, 0700);
    (void)st;
    return 0;
}

}  // namespace

ScratchDir::ScratchDir() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorvel-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

ScratchDir::~ScratchDir() {
    nftw(m_path.c_str(), OpenUp, 16, FTW_PHYS);
    nftw(m_path.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

std::string ScratchDir::MakeDir(const std::string& name) const {
    std::string full = m_path;
    size_t start = 0;
    while (start < name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        full += "/" + name.substr(start, slash - start);
        mkdir(full.c_str(), 0755);
        start = slash + 1;
    }
    return full;
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) MakeDir(name.substr(0, slash));
    std::string full = m_path + "/" + name;
    FILE* f = fopen(full.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + full);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return full;
}
