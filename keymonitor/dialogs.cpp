// Dialog template 100, the About box, in the framework's layout.

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/framework/standard_actions.h"

std::span<const DialogResource> mothDialogs() {
    static constexpr auto controls =
        afx::aboutBoxControls(IDR_MAINFRAME, L"Moth, Version 1.0", L"Keyboard message monitor");
    static constexpr DialogResource dialogs[] = {
        afx::aboutBox(IDD_ABOUTBOX, L"About Moth", controls)};
    return dialogs;
}
