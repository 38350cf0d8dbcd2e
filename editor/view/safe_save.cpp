#include "editor/view/safe_save.h"

#include "editor/text/text_list.h"
#include "editor/text/text_writer.h"
#include "platform/base/replace_file.h"

bool saveTextFile(const TextList& lines, const CString& path) {
    // The lines go straight into the new file in large blocks: no second copy of the text
    // is ever held. Their size is counted first only for a rewrite in place, which reserves it.
    const auto write = [&lines](CFile& file) { return lines.save(&file) ? 0 : -1; };
    return afx::replaceFile(path, write, savedSize(lines)) == 0;
}
