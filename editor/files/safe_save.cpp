#include "editor/files/safe_save.h"

#include "editor/text/text_list.h"
#include "platform/base/long_work.h"
#include "platform/base/replace_file.h"
#include "platform/framework/translation.h"

#include <cerrno>

bool saveTextFile(const TextList& lines, const CString& path, TextEncoding encoding,
                  afx::ReplaceReport* report) {
    return saveTextFile(lines, path, encoding, LineEnds::crlf, report);
}

bool saveTextFile(const TextList& lines, const CString& path, TextEncoding encoding, LineEnds ends,
                  afx::ReplaceReport* report) {
    afx::ReplaceReport own;
    afx::ReplaceReport& told = report ? *report : own;
    told.program = "quill";
    // The lines go straight into the new file in large blocks: no second copy of the text
    // is ever held. Their size is counted first only for a rewrite in place, which reserves it.
    afx::LongWork writing(afx::tr("progress", L"Writing"), path);
    // One capture: the writer fits in the function object itself, which allocates nothing, so
    // that a save without memory fails inside replaceFile, which says so.
    const struct {
        const TextList& lines;
        afx::LongWork& writing;
        TextEncoding encoding;
        LineEnds ends;
    } job{lines, writing, encoding, ends};
    const auto write = [&job](CFile& file) {
        if (saveText(job.lines, file, job.encoding, job.ends, job.writing.progress())) return 0;
        return job.writing.cancelled() ? ECANCELED : -1;
    };
    const int error = afx::replaceFile(path, write, savedSize(lines, encoding, ends), &told);
    if (error > 0) errno = error;
    return error == 0;
}
