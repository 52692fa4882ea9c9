// File > Export report: the project's report page, its functions read now
// on the counting engine.
#include <wx/choice.h>

#include "gui/app/file_types.h"
#include "gui/app/quorvel_frame.h"
#include "gui/common/project_functions.h"
#include "gui/common/running_command.h"
#include "gui/addfiles/ctr_file_dir.h"
#include "functions/function_record.h"
#include "gui/common/report_page_file.h"
#include "gui/treemap/map_canvas.h"
#include "gui/treemap/map_window.h"

void QuorvelFrame::OnExportReport(wxCommandEvent&) {
    const wxString path = ChooseExportFile(this, wxS("Export report"), ReportFileTypes);
    if (!path.empty()) ExportReport(path);
}

// The page names the masks and exclusions of the last Add, which later
// walks (History, the comparisons) take too. Stop writes nothing: a page
// of some files' functions would pass for all of them.
bool QuorvelFrame::ExportReport(const wxString& path) {
    RunningCommand running(&m_session.running);
    FunctionFiles functions;
    if (!ReadProjectFunctions(Site(), this, wxS("Export Progress"), &functions)) return false;
    HtmlReportInput page;
    page.tree = m_project;
    page.functions = &functions;
    if (m_map) {
        page.mapMeasure = m_map->Canvas()->AreaMeasure();
        page.mapByComplexity = m_map->ColourChoice()->GetSelection() == 1;
    }
    page.countedAt = PageTimeNow();
    page.masks = m_session.walkMasks;
    page.excludes = ExcludeTexts(m_session.walkRules.patterns);
    page.gitignore = m_session.walkRules.ignored != nullptr;
    return SaveReportPage(this, path, page);
}
