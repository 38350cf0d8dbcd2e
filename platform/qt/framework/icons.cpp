/*
 * Turns the program's XPM icon resources into Qt icons and pixmaps. AfxFindIcon() supplies the
 * images and pixmapOf() converts them; a missing resource gives a null result.
 */
#include "platform/qt/framework/icons.h"

#include <cstdlib>

#include <QIcon>
#include <QPixmap>

namespace afx {

QPixmap pixmapOf(XpmImage image) {
    return image ? QPixmap(image) : QPixmap();
}

QIcon iconOf(UINT id) {
    QIcon icon;
    if (const IconResource* resource = AfxFindIcon(id))
        for (const IconImageResource& image : resource->images) {
            const QPixmap pixmap = pixmapOf(image.image);
            if (!pixmap.isNull()) icon.addPixmap(pixmap);
        }
    return icon;
}

QPixmap iconPixmap(UINT id, int size) {
    const IconResource* resource = AfxFindIcon(id);
    if (!resource) return {};
    const IconImageResource* best = nullptr;
    // On a tie the earlier image stays: for size 24, 16 listed before 32 wins.
    for (const IconImageResource& image : resource->images)
        if (!best || std::abs(image.size - size) < std::abs(best->size - size)) best = &image;
    return best ? pixmapOf(best->image) : QPixmap();
}

} // namespace afx
