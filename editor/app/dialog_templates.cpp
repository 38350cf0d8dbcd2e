// Dialog template 100, the About box, in the framework's layout. (Template 130, the save query,
// belongs to the view.)

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/standard_actions.h"

namespace {
constexpr auto aboutBoxControls = afx::aboutBoxControls(IDR_MAINFRAME, L"Quill, Version 1.0",
                                                        L"A plain-text editor on a grid of cells");
} // namespace

extern constexpr DialogResource aboutBoxTemplate =
    afx::aboutBox(IDD_ABOUTBOX, L"About Quill", aboutBoxControls);
