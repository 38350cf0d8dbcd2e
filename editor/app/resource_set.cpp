// Every resource of Quill in the one set the framework looks things up in.

#include "editor/app/resources.h"
#include "editor/view/save_query_dlg.h"

const ResourceSet& quillResources() {
    static const DialogResource dialogs[] = {aboutBoxTemplate, saveQueryTemplate};
    static const ResourceSet set{quillStrings, quillMenus, quillAccelerators, quillToolbars,
                                 dialogs,      quillIcons, &quillVersion};
    return set;
}
