#pragma once
// A CQuillDoc and a CQuillView hosted in a real frame of the platform, as the document template
// makes them: the view is the frame's active view, has had its initial update (so the screen
// font exists) and is shown in an active frame.

#include <memory>
#include <string>

#include "editor/text/quill_doc.h"
#include "editor/view/quill_view.h"

class ViewHost {
public:
    ViewHost();
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    CQuillDoc& document();
    CQuillView& view();
    // The framework's own routes: a file opened through the template and Serialize, and a new
    // document.
    bool openFile(const std::wstring& path);
    bool newDocument();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
