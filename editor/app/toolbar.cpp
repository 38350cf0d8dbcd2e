// Toolbar 128, the framework's standard buttons with Quill's images (icons/button_*.xpm).

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/program_images.h"
#include "platform/framework/standard_actions.h"

namespace {
constexpr ToolbarResource toolbars[] = {{IDR_MAINFRAME, afx::standardButtonWidth,
                                         afx::standardButtonHeight, afx::programToolbarButtons}};
} // namespace

extern constexpr std::span<const ToolbarResource> quillToolbars{toolbars};
