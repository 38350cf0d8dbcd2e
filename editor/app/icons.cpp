// Icon 128, the program's icon (icons/quill_48.xpm, _32 and _16), and icon 129, the document
// icon (icons/document_32.xpm and _16). The install step turns the same images into the
// desktop's icon files.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/program_images.h"

namespace {
constexpr IconResource icons[] = {
    {IDR_MAINFRAME, afx::programIconImages},
    {IDR_QUILLTYPE, afx::documentIconImages},
};
} // namespace

extern constexpr std::span<const IconResource> quillIcons{icons};
