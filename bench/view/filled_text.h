#pragma once
// The view benchmarks' texts: count lines of the same bytes, with an empty undo history as
// after a load.

#include <string>

#include "editor/text/quill_doc.h"

inline void fill(CQuillDoc& doc, int count, const std::string& text) {
    doc.lines.clear();
    for (int i = 0; i < count; ++i) {
        auto* line = new TextLine;
        line->setText(text.data(), int(text.size()));
        doc.lines.insertBefore(line);
    }
    doc.edits.forget(); // as a load does
}
