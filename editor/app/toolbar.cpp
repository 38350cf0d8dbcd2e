// Toolbar 128: 16 x 15 buttons. Each button takes the desktop theme's icon of its name when the
// theme has one, else our own image.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/ids.h"

namespace {

#include "editor/app/icons/button_about.xpm"
#include "editor/app/icons/button_about_2x.xpm"
#include "editor/app/icons/button_copy.xpm"
#include "editor/app/icons/button_copy_2x.xpm"
#include "editor/app/icons/button_cut.xpm"
#include "editor/app/icons/button_cut_2x.xpm"
#include "editor/app/icons/button_new.xpm"
#include "editor/app/icons/button_new_2x.xpm"
#include "editor/app/icons/button_open.xpm"
#include "editor/app/icons/button_open_2x.xpm"
#include "editor/app/icons/button_paste.xpm"
#include "editor/app/icons/button_paste_2x.xpm"
#include "editor/app/icons/button_print.xpm"
#include "editor/app/icons/button_print_2x.xpm"
#include "editor/app/icons/button_save.xpm"
#include "editor/app/icons/button_save_2x.xpm"

// Describes the toolbar as rows of command id, theme icon name, own image and double-size image,
// which the span at the end passes to quillResources(). The ids are the ones the main menu uses,
// so a button and its menu item raise the same command, and the string table's prompt for that id
// covers both. Separator rows have neither name nor images, so code that walks the rows must check
// the id before using the pointers.
constexpr ToolbarButtonResource mainButtons[] = {
    {ID_FILE_NEW, "document-new", button_new_xpm, button_new_2x_xpm},
    {ID_FILE_OPEN, "document-open", button_open_xpm, button_open_2x_xpm},
    {ID_FILE_SAVE, "document-save", button_save_xpm, button_save_2x_xpm},
    {ID_SEPARATOR, nullptr, nullptr, nullptr},
    {ID_EDIT_CUT, "edit-cut", button_cut_xpm, button_cut_2x_xpm},
    {ID_EDIT_COPY, "edit-copy", button_copy_xpm, button_copy_2x_xpm},
    {ID_EDIT_PASTE, "edit-paste", button_paste_xpm, button_paste_2x_xpm},
    {ID_SEPARATOR, nullptr, nullptr, nullptr},
    {ID_FILE_PRINT, "document-print", button_print_xpm, button_print_2x_xpm},
    {ID_APP_ABOUT, "help-about", button_about_xpm, button_about_2x_xpm},
};

// Shares id 128 with the main menu and the document template string; each kind of resource has its
// own table, so they don't clash.
constexpr ToolbarResource toolbars[] = {{IDR_MAINFRAME, 16, 15, mainButtons}};

} // namespace

extern constexpr std::span<const ToolbarResource> quillToolbars{toolbars};
