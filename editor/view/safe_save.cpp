#include "editor/view/safe_save.h"

#include "editor/text/text_list.h"
#include "editor/text/text_writer.h"
#include "platform/base/long_work.h"
#include "platform/base/replace_file.h"

#include <cerrno>

bool saveTextFile(const TextList& lines, const CString& path, afx::ReplaceReport* report) {
    afx::ReplaceReport own;
    afx::ReplaceReport& told = report ? *report : own;
    told.program = "quill";
    // The lines go straight into the new file in large blocks: no second copy of the text
    // is ever held. Their size is counted first only for a rewrite in place, which reserves it.
    afx::LongWork writing(L"Writing", path);
    const auto write = [&lines, &writing](CFile& file) {
        if (lines.save(&file, writing.progress())) return 0;
        return writing.cancelled() ? ECANCELED : -1;
    };
    const int error = afx::replaceFile(path, write, savedSize(lines), &told);
    if (error > 0) errno = error;
    return error == 0;
}
