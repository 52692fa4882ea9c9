// One save or load of a project file at a time. The reader and the writer
// keep their state in one set of process-wide records (the parser, the
// record registry, the staging area); a session holds them for its whole
// run, from any thread, and leaves no tree bound when it ends, so a second
// project (the old side of a comparison) can be loaded beside the current
// one and freed again without harm. Everything that drives the reader or
// the writer, tests included, does so inside a session.
#ifndef QUORVEL_PROJECTFILE_PROJECT_IO_SESSION_H
#define QUORVEL_PROJECTFILE_PROJECT_IO_SESSION_H

#include <mutex>

#include "model/project_tree.h"

class ProjectIoSession {
public:
    // Waits for any other session to end, starts a fresh save or load
    // (BeginProjectIo) and binds `tree` (may be null) to the staging area.
    explicit ProjectIoSession(ProjectTree* tree);
    // Releases what the staging area holds and unbinds the tree.
    ~ProjectIoSession();
    ProjectIoSession(const ProjectIoSession&) = delete;
    ProjectIoSession& operator=(const ProjectIoSession&) = delete;

private:
    std::lock_guard<std::mutex> m_lock;  // held for the whole save or load
};

#endif
