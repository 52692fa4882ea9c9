// The Hotspots window, titled "Hotspots - NAME": the files and the
// functions a range of commits changed, on two tabs, each a list sortable
// by every column (by Score at first), the filter field (words in the file
// or the name), "Save as CSV..." (quorvel-cli's CSV of the rows shown) and
// "Show on map" (the project map coloured by each file's Score). Enter or a
// double-click opens a row's file; the status bar says how many commits
// were read, and where a Stop ended the reading.
#ifndef QUORVEL_GUI_HOTSPOTS_HOTSPOTS_WINDOW_H
#define QUORVEL_GUI_HOTSPOTS_HOTSPOTS_WINDOW_H

#include <functional>
#include <memory>

#include <wx/notebook.h>

#include "gui/common/list_window.h"
#include "hotspots/hotspot_rows.h"

class HotspotsWindow : public ListWindow {
public:
    // Paths show without their first `baseLength` bytes. Not shown until
    // ShowFitted(WantedSize()).
    HotspotsWindow(wxWindow* parent, const wxString& name, std::shared_ptr<const Hotspots> hotspots,
                   size_t baseLength);

    const Hotspots& Result() const { return *m_hotspots; }
    ReportList* FileList() const { return m_files; }
    ReportList* FunctionList() const { return m_functions; }
    wxNotebook* Tabs() const { return m_tabs; }
    wxButton* MapButton() const { return m_mapButton; }
    // What "Show on map" does with the count; the button is off without it.
    void SetMapHandler(std::function<void(const Hotspots&)> handler);
    void OpenRow(long item) override;

private:
    void ApplyFilter() override;
    bool WriteCsv(FILE* out) const override;
    void ShowCounts();
    bool ShowsFunctions() const { return m_tabs->GetSelection() == 1; }

    std::shared_ptr<const Hotspots> m_hotspots;  // the count both lists show
    wxNotebook* m_tabs;                          // "Files" and "Functions"
    ReportList* m_files;                         // the files' rows
    ReportList* m_functions;                     // the functions' rows
    wxButton* m_mapButton;                       // "Show on map"
    std::function<void(const Hotspots&)> m_showMap;  // may be empty
};

#endif
