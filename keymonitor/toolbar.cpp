// Toolbar 128: buttons of 16 x 15 pixels. The desktop theme's icon is used when it has one.

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/framework/ids.h"

namespace {

#include "keymonitor/images/button_about.xpm"
#include "keymonitor/images/button_about_2x.xpm"
#include "keymonitor/images/button_copy.xpm"
#include "keymonitor/images/button_copy_2x.xpm"
#include "keymonitor/images/button_cut.xpm"
#include "keymonitor/images/button_cut_2x.xpm"
#include "keymonitor/images/button_new.xpm"
#include "keymonitor/images/button_new_2x.xpm"
#include "keymonitor/images/button_open.xpm"
#include "keymonitor/images/button_open_2x.xpm"
#include "keymonitor/images/button_paste.xpm"
#include "keymonitor/images/button_paste_2x.xpm"
#include "keymonitor/images/button_print.xpm"
#include "keymonitor/images/button_print_2x.xpm"
#include "keymonitor/images/button_save.xpm"
#include "keymonitor/images/button_save_2x.xpm"

// Describes the one toolbar, which the frame fills while it is being created. The rows stand in
// button order, and an ID_SEPARATOR row has no images because it only parts two groups. A row
// carries just a command id: a click goes through the command maps, where New, Open and About are
// in CMothApp's and Print is in CMothView's.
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

// The id has to stay the one that the frame passes to LoadToolBar; if the toolbar isn't found,
// OnCreate returns -1 and no main window appears.
constexpr ToolbarResource toolbars[] = {{IDR_MAINFRAME, 16, 15, mainButtons}};

} // namespace

std::span<const ToolbarResource> mothToolbars() {
    return toolbars;
}
