// Accelerator table 128. The key table sees every key-down first, so the rows for Ctrl+N,
// Ctrl+S, Shift+Delete, Ctrl+Insert and Shift+Insert are never reached while the view exists.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/base/messages.h"
#include "platform/framework/ids.h"

namespace {

constexpr AcceleratorEntry mainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};

constexpr AcceleratorResource accelerators[] = {{IDR_MAINFRAME, mainAccelerators}};

} // namespace

extern constexpr std::span<const AcceleratorResource> quillAccelerators{accelerators};
