#pragma once
// Where a program's shell open channel lives: one per user, per display and per program, at a
// socket path short enough for any runtime folder.

#include <QByteArray>
#include <QString>

namespace afx {

// The display the program's windows are on, as one name. X11 displays are normalised (":0",
// ":0.0" and "unix:0" are one display); Wayland names the compositor's socket ("wayland-0"
// when WAYLAND_DISPLAY is unset); any other platform (offscreen, say) is a display of its own.
QString displayIdentity(const QString& platform, const QByteArray& display,
                        const QByteArray& waylandDisplay, const QByteArray& runtimeFolder);
// The same for this process: the toolkit's platform once it runs, else the environment's.
QString currentDisplayIdentity();

// A folder that is this user's alone (a directory, owned by the user, closed to others).
bool isPrivateFolder(const QByteArray& path);

// The channel's socket path for a program, or an empty string when no safe folder exists. The
// user's runtime folder serves when it is private and the path fits a socket address; else a
// private folder of the user's under /tmp, made when missing and refused when not private.
QString shellOpenChannelPath(const QString& registryKey, const QString& appName);

} // namespace afx
