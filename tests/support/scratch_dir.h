// A fresh folder for one test, removed with everything in it afterwards.
#ifndef QUORVEL_TESTS_SCRATCH_DIR_H
#define QUORVEL_TESTS_SCRATCH_DIR_H

#include <string>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The folder's absolute path, without a trailing '/'.
    const std::string& path() const { return m_path; }

    // Writes `bytes` to the relative path `name`, creating folders on the
    // way; returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

    // Creates the relative folder `name` and those above it; returns its path.
    std::string MakeDir(const std::string& name) const;

    // Creates the folder `name` holding a chain of folders whose full path
    // is longer than any path the system opens (ENAMETOOLONG): a folder a
    // walk cannot read, even as root. Returns the path of `name`.
    std::string MakeTooDeep(const std::string& name) const;

private:
    std::string m_path;
};

// The whole content of a file, or "<missing>" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The text of a report page's data block of id `id` ("quorvel-rows"), with
// the page's \u003c turned back into '<'; "<none>" when the page has none.
std::string PageBlock(const std::string& page, const std::string& id);

#endif
