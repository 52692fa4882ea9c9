#include "projectfile/project_io_session.h"

#include "projectfile/item_record.h"
#include "projectfile/project_reader.h"

namespace {

std::mutex g_projectIo;  // held by the session in progress

}  // namespace

ProjectIoSession::ProjectIoSession(ProjectTree* tree) : m_lock(g_projectIo) {
    BeginProjectIo();
    BindProject(tree);
}

ProjectIoSession::~ProjectIoSession() {
    ClearItemStaging();  // a path it holds is the tree's, or its own
    g_item.tree = nullptr;
    EndProjectIo();
}
