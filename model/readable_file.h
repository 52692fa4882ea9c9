// Which opened files the program reads, and the errors it gives for those
// it refuses. Only a regular file on a real file system is read: a device
// such as /dev/zero never ends, a FIFO waits for a writer, and the files of
// proc, sysfs and their kind can block a reader (/proc/kmsg) or never end.
#ifndef QUORVEL_MODEL_READABLE_FILE_H
#define QUORVEL_MODEL_READABLE_FILE_H

// Error values beyond errno's own. They travel where errno values travel
// (a CountOutcome's error, a save's result, a load's error) and ErrorText
// describes both kinds.
enum : int {
    ERROR_NOT_REGULAR = 0x10001,  // not a regular file: a device, FIFO, socket or folder
    ERROR_PSEUDO_FILE = 0x10002,  // on a pseudo file system such as proc or sysfs
    ERROR_PATH_CONFLICT = 0x10003,  // a project path through a file, or a file where a folder is
    ERROR_NOT_ABSOLUTE = 0x10004,   // a project name that is not an absolute path
    ERROR_NOT_OWN_FOLDER = 0x10005,  // a folder kept private that is a link, or another user's
    ERROR_SHARED_LINK = 0x10006,     // a link of another user in a sticky world-writable folder
    ERROR_DAMAGED_OBJECT = 0x10007,  // a file's object in a git repository cannot be read
};

struct stat;

// 0 when the open descriptor `fd` is a regular file on a real file system;
// otherwise ERROR_NOT_REGULAR, ERROR_PSEUDO_FILE, or errno when it cannot
// be examined. When `st` is given it receives the file's fstat.
int CheckReadableFile(int fd, struct stat* st = nullptr);

// Whether the folder or file open at `fd` lies on a pseudo file system
// (proc, sysfs, debugfs, tracefs, cgroup, devpts, securityfs, bpf and their
// kind), told by the file system's type. devtmpfs cannot be told from tmpfs
// this way; its entries are devices, which CheckReadableFile refuses.
bool OnPseudoFileSystem(int fd);

// A sentence fragment for people: strerror for errno values, our own words
// for the values above.
const char* ErrorText(int error);

#endif
