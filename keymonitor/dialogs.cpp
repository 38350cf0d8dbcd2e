// Dialog template 100, the About box.

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/drawing/gdi.h"
#include "platform/framework/ids.h"

namespace {

// Describes the About box as tables that the framework turns into a dialog. Positions and sizes
// are in dialog units: the OK button ends at 113 + 50 = 163, which leaves 7 units to the box's
// right edge at 170. The version text is typed in, so it has to be changed together with the
// version block.
constexpr DialogControlResource aboutControls[] = {
    {ControlKind::StaticIcon, IDC_STATIC, nullptr, 14, 14, 21, 20, 0, IDR_MAINFRAME},
    {ControlKind::Static, IDC_STATIC, L"Moth, Version 1.0", 42, 14, 114, 8, CS_NOPREFIX},
    {ControlKind::Static, IDC_STATIC, L"Keyboard message monitor", 42, 26, 114, 8},
    {ControlKind::DefPushButton, IDOK, L"OK", 113, 41, 50, 14, CS_TABSTOP},
};

constexpr DialogResource dialogs[] = {
    {IDD_ABOUTBOX, L"About Moth", 0, 0, 170, 62, L"MS Shell Dlg", 8, FW_NORMAL, DEFAULT_CHARSET,
     aboutControls},
};

} // namespace

std::span<const DialogResource> mothDialogs() {
    return dialogs;
}
