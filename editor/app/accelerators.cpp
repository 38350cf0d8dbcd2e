// Accelerator table 128, the framework's standard keys. The key table sees every key-down first,
// so the rows for Ctrl+N, Ctrl+S, Shift+Delete, Ctrl+Insert and Shift+Insert are never reached
// while the view exists.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/standard_actions.h"

namespace {
constexpr AcceleratorResource accelerators[] = {{IDR_MAINFRAME, afx::standardAccelerators}};
} // namespace

extern constexpr std::span<const AcceleratorResource> quillAccelerators{accelerators};
