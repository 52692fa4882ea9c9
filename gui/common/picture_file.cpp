/*
 * Saves a picture by choosing a writer from the path's ending, in either case of letters, and
 * handing it to WriteFileWith, whose error code decides between success and a message.
 */
#include "gui/common/picture_file.h"

#include <cerrno>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "model/readable_file.h"
#include "model/write_file.h"

bool SavePictureFile(wxWindow* parent, const wxString& path, const std::function<bool(FILE* out)>& writeSvg,
                     const std::function<wxBitmap()>& picture) {
    std::function<bool(FILE*)> write = writeSvg;
    if (!path.Lower().EndsWith(wxS(".svg"))) {
        // wxImage takes ownership of the handler, and the check keeps a second save from adding
        // another.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
        // Encoded in memory first, so the file is written as any other.
        write = [&picture](FILE* out) {
            wxMemoryOutputStream png;
            wxLogNull quiet;  // the message below says it once
            const wxBitmap drawn = picture();
            if (!drawn.IsOk() || !drawn.ConvertToImage().SaveFile(png, wxBITMAP_TYPE_PNG)) {
                // A failed drawing or encoding leaves no dependable errno, so one is set.
                errno = EIO;
                return false;
            }
            const wxStreamBuffer* bytes = png.GetOutputStreamBuffer();
            const size_t length = png.GetLength();
            return fwrite(bytes->GetBufferStart(), 1, length, out) == length;
        };
    }
    // The PNG writer holds `picture` by reference, so it must run before this function returns.
    const int error = WriteFileWith(TextToPath(path).c_str(), write);
    if (error == 0) return true;
    ShowProblem(parent, wxS("Save picture"),
                wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    return false;
}
