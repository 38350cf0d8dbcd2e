// Icon 128, the program's icon (48, 32 and 16 pixels), and icon 129, the document icon (32 and
// 16 pixels). The install step turns the same images into the desktop's icon files.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"

namespace {

#include "editor/app/icons/document_16.xpm"
#include "editor/app/icons/document_32.xpm"
#include "editor/app/icons/quill_16.xpm"
#include "editor/app/icons/quill_32.xpm"
#include "editor/app/icons/quill_48.xpm"

constexpr IconImageResource programImages[] = {
    {48, quill_48_xpm},
    {32, quill_32_xpm},
    {16, quill_16_xpm},
};

constexpr IconImageResource documentImages[] = {
    {32, document_32_xpm},
    {16, document_16_xpm},
};

constexpr IconResource icons[] = {
    {IDR_MAINFRAME, programImages},
    {IDR_QUILLTYPE, documentImages},
};

} // namespace

extern constexpr std::span<const IconResource> quillIcons{icons};
