#include "model/readable_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

namespace {

// Types (statfs f_type) of the file systems whose files are made up by the
// kernel as they are read.
const unsigned long kPseudoTypes[] = {
    0x9fa0,      // proc
    0x62656572,  // sysfs
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x27e0eb,    // cgroup
    0x63677270,  // cgroup2
    0x1cd1,      // devpts
    0x73636673,  // securityfs
    0xf97cff8c,  // selinuxfs
    0x43415d53,  // smackfs
    0x6165676c,  // pstore
    0xcafe4a11,  // bpf
    0x62656570,  // configfs
    0xde5e81e4,  // efivarfs
    0x65735543,  // fusectl
    0x42494e4d,  // binfmt_misc
    0x19800202,  // mqueue
    0x6e736673,  // nsfs
    0x67596969,  // rpc_pipefs
};

}  // namespace

bool OnPseudoFileSystem(int fd) {
    struct statfs fs;
    if (fstatfs(fd, &fs) != 0) return false;
    // f_type is signed on some systems: compare its low 32 bits.
    unsigned long type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul;
    for (unsigned long pseudo : kPseudoTypes) {
        if (type == pseudo) return true;
    }
    return false;
}

int CheckReadableFile(int fd, struct stat* st) {
    struct stat own;
    if (st == nullptr) st = &own;
    if (fstat(fd, st) != 0) return errno;
    if (!S_ISREG(st->st_mode)) return ERROR_NOT_REGULAR;
    // A file system kept on a block device (a device number with a major
    // number) is never a pseudo one: those have no device and get an
    // anonymous number, major 0, as tmpfs, overlays and network file
    // systems do. Only those are asked their type, which saves a system
    // call per file on an ordinary disk.
    if (major(st->st_dev) == 0 && OnPseudoFileSystem(fd)) return ERROR_PSEUDO_FILE;
    return 0;
}

const char* ErrorText(int error) {
    switch (error) {
    case ERROR_NOT_REGULAR: return "not a regular file";
    case ERROR_PSEUDO_FILE: return "lies on a pseudo file system (proc, sysfs and the like)";
    case ERROR_PATH_CONFLICT: return "a file of the project stands on its path, or a folder of the project has its name";
    case ERROR_NOT_ABSOLUTE: return "not an absolute path";
    case ERROR_DAMAGED_OBJECT: return "the repository is damaged: the file's object cannot be read";
    case ERROR_SHARED_LINK: return "not following a link owned by another user in a shared folder";
    case ERROR_NOT_OWN_FOLDER: return "not a folder of this user (a symbolic link, or owned by another user)";
    default: return strerror(error);
    }
}
