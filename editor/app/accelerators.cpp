// Accelerator table 128, the framework's standard keys and Quill's keys for Redo. The key table
// sees every key-down first, so the rows for Ctrl+N, Ctrl+S, Shift+Delete, Ctrl+Insert and
// Shift+Insert are never reached while the view exists.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/ids.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/standard_actions.h"

namespace {
constexpr AcceleratorEntry quillKeys[] = {
    {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
    {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
};
constexpr auto keys = afx::joinedRows(afx::standardAccelerators, quillKeys);
constexpr AcceleratorResource accelerators[] = {{IDR_MAINFRAME, keys}};
} // namespace

extern constexpr std::span<const AcceleratorResource> quillAccelerators{accelerators};
