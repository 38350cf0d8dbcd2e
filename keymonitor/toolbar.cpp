// Toolbar 128: the framework's standard buttons, drawn by Moth's images (images/button_*.xpm).

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/framework/program_images.h"
#include "platform/framework/standard_actions.h"

std::span<const ToolbarResource> mothToolbars() {
    static constexpr ToolbarResource toolbars[] = {{IDR_MAINFRAME, afx::standardButtonWidth,
                                                    afx::standardButtonHeight,
                                                    afx::programToolbarButtons}};
    return toolbars;
}
