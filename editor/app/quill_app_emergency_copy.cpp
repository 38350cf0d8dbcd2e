// CQuillApp ended from outside with unsaved text: it keeps the text, as a Save writes it (in
// the text's encoding, with its line ends; in UTF-8 when that encoding cannot hold it), in an
// emergency copy of its own.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/app/quill_app.h"
#include "editor/text/quill_doc.h"
#include "platform/base/crt.h"
#include "platform/base/emergency_copy.h"
#include "platform/framework/document.h"

void CQuillApp::SaveEmergencyCopy() {
    CDocTemplate* docTemplate = this->docTemplate();
    auto* doc = docTemplate ? dynamic_cast<CQuillDoc*>(docTemplate->document()) : nullptr;
    if (!doc || !doc->textChanged) return;
    // A character the text's encoding lacks would stop the copy: then it is written in UTF-8,
    // which holds every character of the text, rather than lost.
    const TextEncoding encoding =
        firstUnwritableLine(doc->lines, doc->encoding) >= 0 ? TextEncoding::utf8 : doc->encoding;
    CString copy;
    const int error = afx::writeEmergencyCopy(
        doc->hasFileName ? doc->pathName : CString(), CQuillDoc::copiesFolder,
        [doc, encoding](CFile& file) {
            return saveText(doc->lines, file, encoding, doc->lineEnds) ? 0 : -1;
        },
        copy);
    if (error == 0)
        std::fprintf(stderr, "quill: the unsaved text was kept in %s\n",
                     toFileSystemPath(copy).c_str());
    else
        std::fprintf(stderr, "quill: the unsaved text could not be kept: %s\n",
                     std::strerror(error > 0 ? error : EIO));
}
