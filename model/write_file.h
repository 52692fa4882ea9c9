// Writing a whole file (a project, a picture, a report) so that nothing of
// the user's is lost when the write fails or the program is ended part way.
#ifndef QUORVEL_MODEL_WRITE_FILE_H
#define QUORVEL_MODEL_WRITE_FILE_H

#include <cstdio>
#include <functional>

// Lets `write` fill a temporary file beside the file at `path`, which
// replaces that file only once every byte was written and flushed to disk;
// `write` returns false when a write failed (errno says why). On failure
// the file is untouched and the temporary file removed.
//
// A symbolic link is written through (a chain of them; a dangling link
// names the file to create) and stays a link, except where the kernel's
// protected-symlinks rule would not follow it: a link in a sticky folder
// every user may write (/tmp) owned by neither that folder's owner nor the
// user is refused with ERROR_SHARED_LINK. The temporary file is named
// ".NAME.quorvel-HOST-PID.XXXXXX"; one that a process of this host left
// when it was killed outright is removed at the next write into its folder. An existing target that is
// not a regular file is refused before anything is written: EISDIR for a
// folder, ERROR_NOT_REGULAR (model/readable_file.h) for a device, FIFO or
// socket. An existing file that the process may not write is refused with
// EACCES, though the rename would not ask for its write bit (root may). The
// replaced file keeps its mode and, where the process may set them, its
// owner and group. 0 on success, else the errno value of what failed.
int WriteFileWith(const char* path, const std::function<bool(FILE*)>& write);

// Removes the temporary file of every write in progress. Async-signal-safe,
// for a handler of a signal that ends the program.
void RemoveUnfinishedWrites();

// The signals that end a program and that a handler may clean up after:
// SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
// SIGPROF, SIGPIPE and SIGXCPU. (SIGSEGV, SIGBUS and SIGFPE are left to the
// sanitizers and the default action.)
extern const int kEndingSignals[11];

// The handler for those signals: removes unfinished writes, then ends the
// program as the signal would have.
void EndAfterRemovingWrites(int signal);

// Installs EndAfterRemovingWrites for every ending signal, and ignores
// SIGXFSZ, so that a write past the file-size limit fails with EFBIG ("File
// too large") and is cleaned up like any failed write.
void RemoveUnfinishedWritesOnSignals();

#endif
