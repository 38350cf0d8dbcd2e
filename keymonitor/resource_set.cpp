// All of Moth's resources in the one set the framework looks them up in.

#include "keymonitor/resources.h"

const ResourceSet& mothResources() {
    static const ResourceSet set{
        mothStrings(), mothMenus(), mothAccelerators(), mothToolbars(),
        mothDialogs(), mothIcons(), &mothVersion(),
    };
    return set;
}
