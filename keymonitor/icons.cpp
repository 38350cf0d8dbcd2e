// Icon 128 is the program's (a moth, images/moth_48.xpm, _32 and _16), icon 129 the document's
// (images/document_32.xpm and _16); the desktop's icon files are made from the same images.

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/framework/program_images.h"

std::span<const IconResource> mothIcons() {
    static constexpr IconResource icons[] = {{IDR_MAINFRAME, afx::programIconImages},
                                             {IDR_DOCUMENT_ICON, afx::documentIconImages}};
    return icons;
}
