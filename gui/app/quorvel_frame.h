// The main window: menus, toolbar, status bar and the statistics list over
// the one project it owns, with the commands behind them.
#ifndef QUORVEL_GUI_APP_QUORVEL_FRAME_H
#define QUORVEL_GUI_APP_QUORVEL_FRAME_H

#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include "addfiles/add_producer.h"
#include "gui/common/command_site.h"
#include "gui/common/fitted_frame.h"
#include "history/history_choice.h"
#include "model/project_tree.h"
#include "model/tree_place.h"
#include "session/project_session.h"
#include "treemap/map_svg.h"

class StatListCtrl;
class MapWindow;
class CompareWindow;
class HistoryWindow;
class FunctionsWindow;
class HotspotsWindow;
struct HotspotChoice;
struct Hotspots;

// Menu and window identifiers; the tools use the fixed numbers 1 to 6.
extern const wxWindowID CMD_QUIT;
extern const wxWindowID CMD_ABOUT;
extern const wxWindowID STATUSBAR_ID;
enum { TOOL_NEW = 1, TOOL_OPEN = 2, TOOL_SAVE = 3, TOOL_ADD = 4, TOOL_DELETE = 5, TOOL_UPDATE = 6 };

class QuorvelFrame : public FittedFrame {
public:
    // With `startPaths` (the command line) the start-up add chooser is not
    // shown; the paths are opened or added instead (OpenOrAddPaths).
    QuorvelFrame(wxWindow* parent, wxWindowID id, const std::vector<std::string>& startPaths = {});
    ~QuorvelFrame() override;

    // The title rule: "Quorvel", or the project path and " - Quorvel"; a
    // '*' before either while the project has unsaved changes.
    void SetProjectPath(const wxString* path);

    // The Add command: the add chooser, every delivered file counted into
    // the project, then the list refreshed and the tools set.
    void AddFiles();
    // Paths from outside (the command line, a drop on the window): a single
    // .qvp file is opened as File > Open opens it; otherwise every path is
    // added as the add chooser's Add would add it.
    void OpenOrAddPaths(const std::vector<std::string>& paths);
    // Opens the project file at `path`, as File > Open does after its chooser.
    void OpenProjectFile(const wxString& path);

    // Before the project is discarded: a project with changes that were
    // never saved is written into the user's state folder first, so that
    // File > Recover unsaved project can open it again. True when the
    // project may go (nothing to keep, or kept); false, after a message,
    // when it could not be kept, and then it must stay.
    bool KeepUnsaved();
    // Opens a kept copy as a changed project without a path: Save asks for
    // a name and offers the folder and name the project had; a later Quit
    // keeps it again.
    void RecoverProject(const wxString& copyPath);
    // Whether a command changed the rows since the project was last saved,
    // opened or made new.
    bool HasUnsavedChanges() const { return m_session.changed; }
    // Whether an Add, an Update or another command that lets events run
    // meanwhile is running.
    bool IsRunningCommand() const { return m_session.running > 0; }

    void OnNewProject(wxCommandEvent& event);
    void OnOpenProject(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnSaveProjectAs(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnRecoverProject(wxCommandEvent& event);
    void OnExportList(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnFilterMenu(wxCommandEvent& event);
    void OnFilesOnly(wxCommandEvent& event);

    // Writes the rows shown, in the order shown, as quorvel-cli writes them:
    // JSON for a name ending in ".json", CSV for any other. False, after a
    // message, when the file could not be written.
    bool ExportList(const wxString& path);
    // Shows every row again: the filter field emptied, Files only off.
    void ClearFilter();
    // The filter field above the list, or null.
    wxTextCtrl* FilterField() const { return m_filterField; }
    void OnAddFiles(wxCommandEvent& event);
    void OnDeleteFiles(wxCommandEvent& event);
    void OnUpdateStatistics(wxCommandEvent& event);
    void OnStatusBarUpdateUI(wxUpdateUIEvent& event);
    void OnAbout(wxCommandEvent& event);
    // Help > Quorvel Help: the user guide in the desktop's browser, or a
    // message when it is not installed.
    void OnHelp(wxCommandEvent& event);
    // The installed user guide's path, or empty when there is none.
    static wxString UserGuidePath();
    // Project > Project map: opens the map window, or raises it.
    void OnProjectMap(wxCommandEvent& event);

    // Project > Compare with project: a project file chosen, then compared.
    void OnCompareProject(wxCommandEvent& event);
    // Compares the project with the project file at `path` (the old side)
    // in a new window; null, after a message, when the file could not be
    // read completely.
    CompareWindow* CompareWithProjectFile(const wxString& path);
    // Project > Compare with folder: a folder chosen, then compared.
    void OnCompareFolder(wxCommandEvent& event);
    // Compares the project with the folder at `path` (the old side), counted
    // now with the masks of the project's Add, in a new window; null, after
    // a message, when it was stopped or holds no file.
    CompareWindow* CompareWithFolder(const wxString& path);

    // Project > History: the revisions asked for, then the chart of the
    // selected rows' folders (the project's base when none is selected).
    void OnHistory(wxCommandEvent& event);
    // Enabled while the project's files lie in one git work tree.
    void OnHistoryUpdateUI(wxUpdateUIEvent& event);
    // The folders History charts now.
    std::vector<std::string> HistoryPaths() const;
    // Counts `paths` at the revisions `choice` names (a progress window and
    // Stop after a moment, as an Update) and opens the History window;
    // null, after a message, when nothing could be charted.
    HistoryWindow* ShowHistory(const std::vector<std::string>& paths, const HistoryChoice& choice);

    // Project > Hotspots: the commits asked for, then the hotspots of the
    // selected rows' folders (the project's base when none is selected).
    // Enabled as History is.
    void OnHotspots(wxCommandEvent& event);
    // Reads the commits `choice` names for `paths` and opens the Hotspots
    // window; null, after a message, when nothing could be read.
    HotspotsWindow* ShowHotspots(const std::vector<std::string>& paths, const HotspotChoice& choice);
    // "Show on map" of the Hotspots window: the project map, coloured by
    // each file's hotspot score.
    void ShowHotspotMap(const Hotspots& hotspots);

    // Project > Functions: the functions of the selected rows' files (every
    // file of the project when none is selected), counted now (a progress
    // window and Stop after a moment), in a window of their own; null,
    // after a message, when stopped or when there is no file.
    void OnFunctions(wxCommandEvent& event);
    FunctionsWindow* ShowFunctions();
    // File > Export report: the report page of the project as the list
    // shows it (its functions read now), its map coloured as the map window
    // colours it. False when it was stopped or could not be written (after
    // a message).
    void OnExportReport(wxCommandEvent& event);
    bool ExportReport(const wxString& path);
    // View > Function columns: the list's three function columns, their
    // totals read from every file of the project now and after every change
    // of its rows.
    void OnFunctionColumns(wxCommandEvent& event);
    // Reads the totals the function columns show; false (the columns taken
    // away, the menu item unticked) when the user stopped the reading.
    bool ReadFunctionColumns();
    // The files Functions reads now, in list order.
    std::vector<std::string> FunctionFilePaths() const;

    // The highest complexities of the project's files and folders, read now
    // for the map's colours; false when the user stopped it.
    bool ReadComplexity(MapComplexity* totals);
    static const uint32_t kMapCcnLimit = 15;  // what "over" means in the map's totals

    // Selects the row of `node` alone in the list and scrolls to it.
    void ShowInList(TreePlace place);

    // How long an Update runs before its progress window appears (tests
    // make it 0).
    void SetUpdateProgressDelay(int milliseconds) { m_updateProgressDelayMs = milliseconds; }

    ProjectTree* Project() const { return m_project; }
    StatListCtrl* List() const { return m_list; }
    const wxString& ProjectPath() const { return m_projectPath; }
    // The map window, or null while none is open.
    MapWindow* Map() const { return m_map.get(); }

    wxWindowID CMD_NEW_PROJECT;      // File > New project
    wxWindowID CMD_OPEN_PROJECT;     // File > Open project
    wxWindowID CMD_SAVE_PROJECT;     // File > Save project
    wxWindowID CMD_SAVE_PROJECT_AS;  // File > Save project as
    wxWindowID TOOLBAR_ID;           // the toolbar window
    wxWindowID LIST_ID;              // the statistics list window
    wxWindowID CMD_PROJECT_MAP;      // Project > Project map
    wxWindowID CMD_COMPARE_PROJECT;  // Project > Compare with project
    wxWindowID CMD_RECOVER_FIRST;    // File > Recover unsaved project: the newest of its
                                     // items, the others numbered on from here
    static const int kRecoverItems = 10;  // kept copies that menu offers
    const wxWindowID CMD_EXPORT_LIST = wxNewId();  // File > Export list
    const wxWindowID CMD_EXPORT_REPORT = wxNewId();  // File > Export report
    const wxWindowID CMD_COPY = wxNewId();         // Edit > Copy
    const wxWindowID CMD_SELECT_ALL = wxNewId();   // Edit > Select all
    const wxWindowID CMD_FILTER = wxNewId();       // View > Filter
    const wxWindowID CMD_FILES_ONLY = wxNewId();   // View > Files only
    const wxWindowID FILTER_ID = wxNewId();        // the filter field
    const wxWindowID CMD_HISTORY = wxNewId();      // Project > History
    const wxWindowID CMD_COMPARE_FOLDER = wxNewId();  // Project > Compare with folder
    const wxWindowID CMD_HELP = wxNewId();            // Help > Quorvel Help
    const wxWindowID CMD_FUNCTIONS = wxNewId();       // Project > Functions
    const wxWindowID CMD_HOTSPOTS = wxNewId();        // Project > Hotspots
    const wxWindowID CMD_FUNCTION_COLUMNS = wxNewId();  // View > Function columns

private:
    void BuildMenus();
    wxMenu* BuildFileMenu();
    wxMenu* BuildProjectMenu();
    void BuildToolBar();
    // Whatever changed the rows (Add, Delete, Update, New, Open) ends here:
    // the list is refreshed and the tools that need rows are set.
    void RowsChanged();
    void RunAdd(const std::vector<AddEntry>* given);
    void AddPaths(const std::vector<std::string>& paths);
    // Where a command of a window beside this one runs: this window, the
    // project, the choosers of exports.
    CommandSite Site();
    // The entries of the list's selected rows.
    std::vector<uint32_t> SelectedEntries() const;
    void SetDataTools(bool enable);
    // Notes whether the rows changed since the last save, open or New, and
    // shows it in the title.
    void SetChanged(bool changed);
    // The project was saved, opened or made new: nothing unsaved, no
    // recovered name offered.
    void Settle();
    void ShowTitle();
    // Saves the project to `path`; false, after the message, when it failed.
    bool SaveTo(const wxString& path);
    // Puts `project` (owned from now on) in the place of the current one.
    void TakeProject(ProjectTree* project);
    // Fills File > Recover unsaved project with the newest kept copies.
    void FillRecoverMenu();
    // Narrows the list to what the filter field and Files only say.
    void ApplyListFilter();
    void OnFilterText(wxCommandEvent& event);
    void OnFilterKey(wxKeyEvent& event);

    wxToolBar* m_toolBar;       // from CreateToolBar; a child window
    wxStatusBar* m_statusBar;   // a child window
    wxArrayString m_sourceTypes;  // mask and description pairs for the add chooser
    wxString m_saveFolder;      // initial folder of the save chooser; always empty
    StatListCtrl* m_list;       // the statistics list; a child window
    ProjectTree* m_project;     // the project; owned
    wxString m_projectPath;     // the current project file, empty when none
    int m_updateProgressDelayMs = 500;  // an Update shorter than this shows no progress window
    wxWeakRef<MapWindow> m_map; // the map window while it is open; it follows the project
    ProjectSession m_session;   // the rest of what the window holds of the project; its tree is m_project
    wxMenu* m_recoverMenu = nullptr;  // File > Recover unsaved project; owned by the menu bar
    wxMenuItem* m_recoverItem = nullptr;  // its item in the File menu
    std::vector<wxString> m_recoverPaths;  // the copies its items open, newest first
    wxTextCtrl* m_filterField = nullptr;   // the filter above the list; a child window
};

#endif
