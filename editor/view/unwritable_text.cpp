/*
 * Refuses a save when some line holds a character the chosen encoding lacks, and tells the user
 * which line, before the caller writes anything.
 */
#include "editor/view/unwritable_text.h"

#include <string>

#include "editor/text/quill_doc.h"
#include "editor/view/modal_command.h"
#include "platform/framework/app.h"
#include "platform/framework/translation.h"

bool mayWriteIn(CQuillView& view, const TextList& lines, TextEncoding encoding) {
    const std::int64_t line = firstUnwritableLine(lines, encoding);
    if (line < 0) return true;
    ModalCommand waiting(view);
    AfxMessageBox(afx::formatted(afx::tr("message", L"Line %1 holds a character that %2 lacks, "
                                                    L"so the text cannot be saved in %2."),
                                 {std::to_wstring(line + 1), encodingName(encoding)})
                      .c_str(),
                  MB_OK | MB_ICONERROR, 0,
                  afx::tr("message", L"Change that character, or choose another encoding with "
                                     L"Save As. Nothing was written."));
    return false;
}
