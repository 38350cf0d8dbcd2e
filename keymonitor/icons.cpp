// Icon 128 is the program's (a moth), icon 129 the document's. The images are XPM files; the
// desktop's icon files are made from the same ones.

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"

namespace {

#include "keymonitor/images/document_16.xpm"
#include "keymonitor/images/document_32.xpm"
#include "keymonitor/images/moth_16.xpm"
#include "keymonitor/images/moth_32.xpm"
#include "keymonitor/images/moth_48.xpm"

constexpr IconImageResource programImages[] = {
    {48, moth_48_xpm},
    {32, moth_32_xpm},
    {16, moth_16_xpm},
};
constexpr IconImageResource documentImages[] = {
    {32, document_32_xpm},
    {16, document_16_xpm},
};

constexpr IconResource icons[] = {
    {IDR_MAINFRAME, programImages},
    {IDR_DOCUMENT_ICON, documentImages},
};

} // namespace

std::span<const IconResource> mothIcons() {
    return icons;
}
