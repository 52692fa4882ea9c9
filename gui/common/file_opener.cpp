#include "gui/common/file_opener.h"

#include <string>

#include <wx/process.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "model/file_uri.h"
#include "startup/editor_command.h"

namespace {

const wxChar kNoOpener[] = wxS("No application could be started to open\n");

std::function<void(const char*)> g_openerHook;  // see SetOpenerHook
std::function<void(const std::vector<std::string>&)> g_editorHook;  // see SetEditorHook

// The desktop's opener, run without waiting for it: when it ends with a
// failure (no application for the file, a broken one), the user is told
// which file did not open. It deletes itself when the opener ends.
class OpenerProcess : public wxProcess {
public:
    OpenerProcess(wxWindow* parent, const wxString& path) : m_parent(parent), m_path(path) {}
    void OnTerminate(int, int status) override {
        if (status != 0) ShowCannotOpen(m_parent.get(), m_path);
        delete this;
    }

private:
    wxWeakRef<wxWindow> m_parent;  // the window it was opened from, or null once it is gone
    wxString m_path;               // the file shown in the message
};

}  // namespace

void SetEditorHook(std::function<void(const std::vector<std::string>& argv)> hook) { g_editorHook = std::move(hook); }

void OpenAtLine(wxWindow* parent, const char* path, uint32_t line) {
    const std::vector<std::string> argv = EditorCommand(EditorSettingsFromEnvironment(), path, line);
    if (argv.empty() || path == nullptr || path[0] != '/') {
        OpenInDesktop(parent, path);
        return;
    }
    if (g_editorHook) {
        g_editorHook(argv);
        return;
    }
    std::vector<wxString> words;
    for (const std::string& word : argv) words.push_back(PathToText(word.c_str()));
    std::vector<const wchar_t*> pointers;
    for (const wxString& word : words) pointers.push_back(word.wc_str());
    pointers.push_back(nullptr);
    auto* editor = new OpenerProcess(parent, PathToText(path));
    if (wxExecute(pointers.data(), wxEXEC_ASYNC, editor) == 0) {
        delete editor;
        ShowCannotOpen(parent, PathToText(path));
    }
}

void ShowCannotOpen(wxWindow* parent, const wxString& path) { ShowProblem(parent, wxS("Open File"), kNoOpener + path); }

void SetOpenerHook(std::function<void(const char* path)> hook) { g_openerHook = std::move(hook); }

void OpenInDesktop(wxWindow* parent, const char* path) {
    if (g_openerHook) {
        g_openerHook(path);
        return;
    }
    const wxString shown = PathToText(path);
    const std::string uri = FileUri(path);
    if (uri.empty()) {
        ShowCannotOpen(parent, shown);
        return;
    }
    auto* opener = new OpenerProcess(parent, shown);
    const wxString address = wxString::FromAscii(uri.c_str());
    const wchar_t* argv[] = {L"xdg-open", address.wc_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC, opener) == 0) {
        // Not started at all; wx has not taken the process over.
        delete opener;
        ShowCannotOpen(parent, shown);
    }
}
