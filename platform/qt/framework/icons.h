#pragma once
// Icons and toolbar images from the program's resources.

#include <QIcon>
#include <QPixmap>

#include "platform/framework/resources.h"

namespace afx {

// Every image of icon resource id (empty when there is none).
QIcon iconOf(UINT id);
// The image of icon id closest to size pixels (null when there is none).
QPixmap iconPixmap(UINT id, int size);
// An XPM image of the resources.
QPixmap pixmapOf(XpmImage image);

} // namespace afx
