#include "gui/app/quorvel_frame.h"

#include <algorithm>

#include <wx/dnd.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "gui/app/bitmap_files.h"
#include "gui/app/file_types.h"
#include "gui/common/path_text.h"
#include "gui/common/window_fit.h"
#include "gui/list/stat_list_ctrl.h"
#include "resources/aaaa.xpm"
#include "gui/treemap/map_window.h"

const wxWindowID CMD_QUIT = wxNewId();
const wxWindowID CMD_ABOUT = wxNewId();
const wxWindowID STATUSBAR_ID = wxNewId();

namespace {

using Handler = void (QuorvelFrame::*)(wxCommandEvent&);

// One row of the toolbar; a row without a bitmap is a separator.
struct ToolRow {
    int id;                   // TOOL_*
    const wchar_t* label;     // tool label
    const wchar_t* bitmap;    // image file, or null for a separator
    const wchar_t* shortHelp; // tooltip
    Handler handler;          // what a click runs; null when a menu item runs it
};

const ToolRow kToolRows[] = {
    {0, nullptr, nullptr, nullptr, nullptr},
    {TOOL_NEW, L"New", L"bitmaps/new.png", L"Create new project", &QuorvelFrame::OnNewProject},
    {TOOL_OPEN, L"Open", L"bitmaps/open.png", L"Open project", &QuorvelFrame::OnOpenProject},
    {TOOL_SAVE, L"Save", L"bitmaps/disk.png", L"Save project", &QuorvelFrame::OnSaveProject},
    {0, nullptr, nullptr, nullptr, nullptr},
    {TOOL_ADD, L"Add", L"bitmaps/add.png", L"Add files to project", nullptr},
    {TOOL_DELETE, L"Delete", L"bitmaps/delete.png", L"Delete files from project", nullptr},
    {TOOL_UPDATE, L"Update", L"bitmaps/update.png", L"Update statistics", nullptr},
};

const wchar_t kLongHelp[] = L"This is help for open file tool";

// The main window's width on a screen wide enough for it (1600 pixels and
// more), in pixels at the usual density.
const int kWideStartWidth = 1100;

// `count` identifiers in a row, for a range of menu items.
wxWindowID NewIdRange(int count) {
    const wxWindowID first = wxNewId();
    wxRegisterId(first + count - 1);
    return first;
}

// Files and folders dropped on the window: a single .qvp is opened, the
// rest added, as from the command line.
class PathDropTarget : public wxFileDropTarget {
public:
    explicit PathDropTarget(QuorvelFrame* frame) : m_frame(frame) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
        std::vector<std::string> paths;
        for (const wxString& name : names) paths.push_back(TextToPath(name));
        m_frame->OpenOrAddPaths(paths);
        return !paths.empty();
    }

private:
    QuorvelFrame* m_frame;  // the window dropped on
};

}  // namespace

QuorvelFrame::QuorvelFrame(wxWindow* parent, wxWindowID id, const std::vector<std::string>& startPaths)
    : CMD_NEW_PROJECT(wxNewId()), CMD_OPEN_PROJECT(wxNewId()), CMD_SAVE_PROJECT(wxNewId()),
      CMD_SAVE_PROJECT_AS(wxNewId()), TOOLBAR_ID(wxNewId()), LIST_ID(wxNewId()), CMD_PROJECT_MAP(wxNewId()), CMD_COMPARE_PROJECT(wxNewId()),
      CMD_RECOVER_FIRST(NewIdRange(kRecoverItems)),
      m_toolBar(nullptr),
      m_statusBar(nullptr), m_list(nullptr), m_project(nullptr) {
    m_project = new ProjectTree;
    TreeInit(m_project);
    m_session.tree = m_project;
    Create(parent, id, wxS("Quorvel"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, wxS("id"));

    wxIcon icon(aaaa_xpm);
    if (icon.IsOk()) SetIcon(icon);

    SetSizer(new wxBoxSizer(wxVERTICAL));
    SetProjectPath(nullptr);
    BuildMenus();
    BuildToolBar();

    m_statusBar = new wxStatusBar(this, STATUSBAR_ID, 0, wxS("ID_STATUSBAR"));
    // " Files in project:N"; files and folders; the rows shown while a
    // filter narrows the list.
    const int widths[3] = {-1, -1, -1};
    const int styles[3] = {wxSB_NORMAL, wxSB_NORMAL, wxSB_NORMAL};
    m_statusBar->SetFieldsCount(3, widths);
    m_statusBar->SetStatusStyles(3, styles);
    Bind(wxEVT_UPDATE_UI, &QuorvelFrame::OnStatusBarUpdateUI, this, STATUSBAR_ID);
    SetStatusBar(m_statusBar);

    if (AppendFileTypes(&m_sourceTypes, SourceFileTypes) == 0) {
        m_list = new StatListCtrl(m_project, this, LIST_ID, wxDefaultPosition, wxSize(895, 365));
        m_list->SetRowsChangedHandler([this]() {  // told after a Delete
            SetChanged(true);
            RowsChanged();
        });
        m_filterField = new wxTextCtrl(this, FILTER_ID, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxTE_PROCESS_ENTER);
        m_filterField->SetHint(wxS("Filter: words the name must hold"));
        m_filterField->Bind(wxEVT_TEXT, &QuorvelFrame::OnFilterText, this);
        m_filterField->Bind(wxEVT_CHAR_HOOK, &QuorvelFrame::OnFilterKey, this);
        GetSizer()->Add(m_filterField, 0, wxALL | wxEXPAND, 2);
        GetSizer()->Add(m_list, 1, wxALL | wxEXPAND | wxFIXED_MINSIZE, 0);
        SetDropTarget(new PathDropTarget(this));
    }
    // Sized and placed before it is shown, once: a window that grows after
    // it is mapped is placed by the window manager for its first size and
    // may end past the screen's edge.
    GetSizer()->SetSizeHints(this);
    wxSize wanted = GetSize();
    if (m_list != nullptr) wanted.x += std::max(0, m_list->StartingWidth() - m_list->GetMinSize().x);
    // On a wide screen the window takes more of it, so that long names show
    // whole; on a small one every column at its starting width is enough.
    wanted.x = std::max(wanted.x, std::min(FromDIP(kWideStartWidth), WorkAreaSize(this).x * 11 / 16));
    ShowFitted(wanted);
    if (m_list == nullptr) return;
    // The start-up Add or Open runs once the window is up, so its chooser
    // and messages open over it.
    CallAfter([this, startPaths]() {
        if (startPaths.empty()) {
            AddFiles();
        } else {
            OpenOrAddPaths(startPaths);
        }
    });
}

QuorvelFrame::~QuorvelFrame() {
    TreeClear(m_project);
    delete m_project;
}

wxMenu* QuorvelFrame::BuildFileMenu() {
    auto* file = new wxMenu;
    file->Append(CMD_NEW_PROJECT, wxS("New project\tCtrl-N"), wxS("Create new project"), wxITEM_NORMAL);
    Bind(wxEVT_MENU, &QuorvelFrame::OnNewProject, this, CMD_NEW_PROJECT);
    file->AppendSeparator();
    file->Append(CMD_OPEN_PROJECT, wxS("Open project...\tCtrl-O"), wxS("Open project"), wxITEM_NORMAL);
    Bind(wxEVT_MENU, &QuorvelFrame::OnOpenProject, this, CMD_OPEN_PROJECT);
    file->Append(CMD_SAVE_PROJECT, wxS("Save project\tCtrl-S"), wxS("Save the active project"), wxITEM_NORMAL);
    Bind(wxEVT_MENU, &QuorvelFrame::OnSaveProject, this, CMD_SAVE_PROJECT);
    file->Append(CMD_SAVE_PROJECT_AS, wxS("Save project as...\tCtrl+Shift+S"),
                 wxS("Save active project under a different name"), wxITEM_NORMAL);
    Bind(wxEVT_MENU, &QuorvelFrame::OnSaveProjectAs, this, CMD_SAVE_PROJECT_AS);
    file->Append(CMD_EXPORT_LIST, wxS("Export list...\tCtrl+E"), wxS("Write the rows shown as CSV or JSON"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnExportList, this, CMD_EXPORT_LIST);
    file->Append(CMD_EXPORT_REPORT, wxS("Export report..."),
                 wxS("Write a page of the project that any browser opens: totals, rows, map, functions"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnExportReport, this, CMD_EXPORT_REPORT);
    m_recoverMenu = new wxMenu;
    m_recoverItem = file->AppendSubMenu(m_recoverMenu, wxS("Recover unsaved project"),
                                        wxS("Open a project whose changes were never saved"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnRecoverProject, this, CMD_RECOVER_FIRST, CMD_RECOVER_FIRST + kRecoverItems - 1);
    file->AppendSeparator();
    file->Append(CMD_QUIT, wxS("Quit\tCtrl+Q"), wxS("Quit the application"),
                 wxITEM_NORMAL);
    Bind(wxEVT_MENU, &QuorvelFrame::OnQuit, this, CMD_QUIT);
    return file;
}

// The Project menu runs the commands of the Add, Delete and Update tools,
// under the same identifiers, so a menu item, its shortcut and its tool are
// one command.
wxMenu* QuorvelFrame::BuildProjectMenu() {
    auto* project = new wxMenu;
    project->Append(TOOL_ADD, wxS("Add files or directory...\tCtrl+Shift+A"), wxS("Add files to project"));
    project->Append(TOOL_DELETE, wxS("Delete\tDel"), wxS("Delete files from project"));
    project->Append(TOOL_UPDATE, wxS("Update statistics\tF5"), wxS("Update statistics"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnAddFiles, this, TOOL_ADD);
    Bind(wxEVT_MENU, &QuorvelFrame::OnDeleteFiles, this, TOOL_DELETE);
    Bind(wxEVT_MENU, &QuorvelFrame::OnUpdateStatistics, this, TOOL_UPDATE);
    project->AppendSeparator();
    project->Append(CMD_PROJECT_MAP, wxS("Project map\tCtrl+M"), wxS("Show the project as a map"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnProjectMap, this, CMD_PROJECT_MAP);
    project->Append(CMD_COMPARE_PROJECT, wxS("Compare with project..."),
                    wxS("Compare the project with a saved one"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnCompareProject, this, CMD_COMPARE_PROJECT);
    project->Append(CMD_COMPARE_FOLDER, wxS("Compare with folder..."),
                    wxS("Compare the project with a folder, counted with the same masks"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnCompareFolder, this, CMD_COMPARE_FOLDER);
    project->Append(CMD_HISTORY, wxS("History..."), wxS("Chart the folders over the revisions of their git repository"));
    project->Append(CMD_FUNCTIONS, wxS("Functions...\tCtrl+Shift+F"),
                    wxS("List the functions of the selected files and folders, or of the whole project"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnFunctions, this, CMD_FUNCTIONS);
    project->Append(CMD_HOTSPOTS, wxS("Hotspots..."),
                    wxS("Where the folders change often and are complex, from the commits of their git repository"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnHistory, this, CMD_HISTORY);
    Bind(wxEVT_UPDATE_UI, &QuorvelFrame::OnHistoryUpdateUI, this, CMD_HISTORY);
    Bind(wxEVT_MENU, &QuorvelFrame::OnHotspots, this, CMD_HOTSPOTS);
    Bind(wxEVT_UPDATE_UI, &QuorvelFrame::OnHistoryUpdateUI, this, CMD_HOTSPOTS);
    return project;
}

void QuorvelFrame::BuildMenus() {
    auto* bar = new wxMenuBar;
    wxMenu* file = BuildFileMenu();
    wxMenu* project = BuildProjectMenu();
    auto* edit = new wxMenu;
    edit->Append(CMD_COPY, wxS("Copy\tCtrl+C"), wxS("Copy the selected rows as text"));
    edit->Append(CMD_SELECT_ALL, wxS("Select all\tCtrl+A"), wxS("Select every row shown"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnCopy, this, CMD_COPY);
    Bind(wxEVT_MENU, &QuorvelFrame::OnSelectAll, this, CMD_SELECT_ALL);
    auto* view = new wxMenu;
    view->Append(CMD_FILTER, wxS("Filter...\tCtrl+F"), wxS("Show only the rows whose name holds some words"));
    view->AppendCheckItem(CMD_FILES_ONLY, wxS("Files only"), wxS("Hide the folder rows"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnFilterMenu, this, CMD_FILTER);
    Bind(wxEVT_MENU, &QuorvelFrame::OnFilesOnly, this, CMD_FILES_ONLY);
    view->AppendCheckItem(CMD_FUNCTION_COLUMNS, wxS("Function columns"),
                          wxS("Show each row's functions and their complexity (read from the files)"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnFunctionColumns, this, CMD_FUNCTION_COLUMNS);
    auto* help = new wxMenu;
    help->Append(CMD_HELP, wxS("Quorvel Help\tShift+F1"), wxS("Open the user guide in the browser"));
    Bind(wxEVT_MENU, &QuorvelFrame::OnHelp, this, CMD_HELP);
    help->Append(CMD_ABOUT, wxS("About\tF1"), wxS("Show info about this application"),
                 wxITEM_NORMAL);
    bar->Append(file, wxS("&File"));
    bar->Append(edit, wxS("&Edit"));
    bar->Append(view, wxS("&View"));
    bar->Append(project, wxS("&Project"));
    bar->Append(help, wxS("Help"));
    SetMenuBar(bar);
    bar->Enable(TOOL_DELETE, false);
    bar->Enable(TOOL_UPDATE, false);
    Bind(wxEVT_MENU, &QuorvelFrame::OnAbout, this, CMD_ABOUT);
    // The windows beside this one pass Ctrl+Q and F1 on as these.
    Bind(wxEVT_MENU, &QuorvelFrame::OnQuit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &QuorvelFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_CLOSE_WINDOW, &QuorvelFrame::OnClose, this);
    FillRecoverMenu();
}

// A tool whose image cannot be loaded is left out, with its binding.
void QuorvelFrame::BuildToolBar() {
    m_toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, TOOLBAR_ID, wxS("QuorvelToolBar"));
    if (m_toolBar == nullptr) return;
    {
        wxLogNull quiet;  // handlers already installed are only noted in the log
        wxInitAllImageHandlers();
    }
    for (const ToolRow& row : kToolRows) {
        if (row.bitmap == nullptr) {
            m_toolBar->AddSeparator();
            continue;
        }
        wxBitmapBundle bitmap = LoadBitmapBundle(row.bitmap);
        if (!bitmap.IsOk()) continue;
        m_toolBar->AddTool(row.id, row.label, bitmap, wxBitmapBundle(), wxITEM_NORMAL, row.shortHelp, kLongHelp);
        // Add, Delete and Update are bound with their menu items.
        if (row.handler != nullptr) Bind(wxEVT_MENU, row.handler, this, row.id);
    }
    m_toolBar->Realize();
    m_toolBar->EnableTool(TOOL_DELETE, false);
    m_toolBar->EnableTool(TOOL_UPDATE, false);
}

void QuorvelFrame::RowsChanged() {
    // The functions read of the rows before hold for them alone.
    m_session.functions.clear();
    m_session.functionsRead = false;
    if (m_list != nullptr && !(m_list->FunctionColumnsShown() && ReadFunctionColumns())) m_list->RefreshList();
    if (m_map) m_map->SetProject(m_project);
    SetDataTools(m_list != nullptr && m_list->GetItemCount() != 0);
}

void QuorvelFrame::SetDataTools(bool enable) {
    if (wxMenuBar* bar = GetMenuBar()) {
        bar->Enable(TOOL_DELETE, enable);
        bar->Enable(TOOL_UPDATE, enable);
        bar->Enable(CMD_FUNCTIONS, enable);
        bar->Enable(CMD_EXPORT_REPORT, enable);
    }
    if (m_toolBar == nullptr) return;
    m_toolBar->EnableTool(TOOL_DELETE, enable);
    m_toolBar->EnableTool(TOOL_UPDATE, enable);
}

void QuorvelFrame::SetProjectPath(const wxString* path) {
    m_projectPath = path != nullptr ? *path : wxString();
    ShowTitle();
}

void QuorvelFrame::SetChanged(bool changed) {
    if (changed == m_session.changed) return;
    m_session.changed = changed;
    ShowTitle();
}

// A changed project is marked by a '*' before the whole title, so the mark
// shows however long the path is.
void QuorvelFrame::Settle() {
    SessionSettled(&m_session);
    ShowTitle();
}

void QuorvelFrame::ShowTitle() {
    wxString title = m_projectPath.empty() ? wxString(wxS("Quorvel")) : m_projectPath + wxS(" - Quorvel");
    SetTitle(m_session.changed ? wxS("*") + title : title);
}
