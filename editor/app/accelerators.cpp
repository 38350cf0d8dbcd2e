// Accelerator table 128, the framework's standard keys and Quill's own (Redo, Find and Replace,
// the key reference). The key table sees every key-down first, so the rows for Ctrl+N, Ctrl+S,
// Shift+Delete, Ctrl+Insert and Shift+Insert are never reached while the view exists.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "editor/view/edit_command_ids.h"
#include "platform/framework/ids.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/standard_actions.h"

namespace {
constexpr AcceleratorEntry quillKeys[] = {
    {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
    {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
    {FVIRTKEY | FCONTROL, 'F', ID_EDIT_FIND},
    {FVIRTKEY, VK_F3, ID_EDIT_FIND_NEXT},
    {FVIRTKEY | FSHIFT, VK_F3, ID_EDIT_FIND_PREVIOUS},
    {FVIRTKEY | FCONTROL, 'H', ID_EDIT_REPLACE},
    {FVIRTKEY, VK_F1, ID_HELP_KEYS},
};
constexpr auto keys = afx::joinedRows(afx::standardAccelerators, quillKeys);
constexpr AcceleratorResource accelerators[] = {{IDR_MAINFRAME, keys}};
} // namespace

extern constexpr std::span<const AcceleratorResource> quillAccelerators{accelerators};
