// Dialog template 100, the About box. (Template 130, the save query, belongs to the view.)

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/drawing/gdi.h"
#include "platform/framework/ids.h"

namespace {

// Positions and sizes share the units of the template below: the OK button ends at 113 + 50 = 163
// of 170 across and 41 + 14 = 55 of 62 down, a margin of 7 both ways.
constexpr DialogControlResource aboutBoxControls[] = {
    {ControlKind::StaticIcon, IDC_STATIC, nullptr, 14, 14, 21, 20, 0, IDR_MAINFRAME},
    {ControlKind::Static, IDC_STATIC, L"Quill, Version 1.0", 42, 14, 114, 8, CS_NOPREFIX},
    {ControlKind::Static, IDC_STATIC, L"A plain-text editor on a grid of cells", 42, 26, 114, 8},
    {ControlKind::DefPushButton, IDOK, L"OK", 113, 41, 50, 14, CS_TABSTOP},
};

} // namespace

// Without extern a constexpr object would be local to this file and could not be linked from
// others.
extern constexpr DialogResource aboutBoxTemplate{
    IDD_ABOUTBOX,    L"About Quill",  0, 0, 170, 62, L"MS Shell Dlg", 8, FW_NORMAL,
    DEFAULT_CHARSET, aboutBoxControls};
