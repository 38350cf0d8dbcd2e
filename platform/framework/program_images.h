#pragma once
// A program's own images as the framework's standard resources show them: the standard toolbar's
// buttons with the program's pictures, the program's icon at 48, 32 and 16 pixels and its
// document's icon at 32 and 16. The build defines them from the program's image folder
// (afx_program_images() in platform/framework/CMakeLists.txt), which holds button_NAME.xpm and
// button_NAME_2x.xpm for new, open, save, cut, copy, paste, print and about, PROGRAM_48.xpm,
// PROGRAM_32.xpm, PROGRAM_16.xpm, document_32.xpm and document_16.xpm.

#include "platform/framework/resources.h"

namespace afx {

// New, Open, Save; Cut, Copy, Paste; Print and About, each with the desktop theme's icon of its
// name, tried before the program's image.
extern const ToolbarButtonResource programToolbarButtons[10];
extern const IconImageResource programIconImages[3];
extern const IconImageResource documentIconImages[2];

} // namespace afx
