#include "platform/qt/framework/shell_channel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace afx {
namespace {
// "[protocol/][host]:display[.screen]" as "host:display", with the local host spelled "".
QString normalisedX11Display(const QByteArray& display) {
    const QString text = QString::fromLocal8Bit(display).trimmed();
    const qsizetype colon = text.lastIndexOf(':');
    if (colon < 0) return text;
    QString host = text.left(colon);
    QString number = text.mid(colon + 1);
    const qsizetype dot = number.indexOf('.');
    if (dot >= 0) number.truncate(dot);
    bool isNumber = false;
    number.toUInt(&isNumber);
    // A socket path, DECnet or something unknown: the name as it is is the best identity.
    if (!isNumber || host.startsWith('/') || host.endsWith(':')) return text;
    const qsizetype slash = host.indexOf('/');
    if (slash >= 0) {
        const QString protocol = host.left(slash);
        host = host.mid(slash + 1);
        if (protocol == QLatin1String("unix")) host.clear();
    }
    if (host == QLatin1String("unix")) host.clear();
    return host + ':' + QString::number(number.toUInt());
}

QString waylandSocket(const QByteArray& waylandDisplay, const QByteArray& runtimeFolder) {
    QString name = QString::fromLocal8Bit(waylandDisplay);
    if (name.isEmpty()) return QStringLiteral("wayland-0");
    // A relative name is under the runtime folder: the full path there is the same socket.
    const QString folder = QString::fromLocal8Bit(runtimeFolder);
    if (!folder.isEmpty() && name.startsWith(folder + '/')) name = name.mid(folder.size() + 1);
    return name;
}

QString safeName(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (out.size() == 24) break;
        out += c.isLetterOrNumber() && c.unicode() < 128 ? c.toLower() : QChar('-');
    }
    return out;
}

bool fits(const QString& path) {
    return std::size_t(QFile::encodeName(path).size()) < sizeof(sockaddr_un::sun_path);
}

// The user's own folder under /tmp: short whatever the environment says.
QString fallbackFolder() {
    const QByteArray folder = "/tmp/afx-shell-" + QByteArray::number(::getuid());
    if (::mkdir(folder.constData(), S_IRWXU) != 0 && errno != EEXIST) return {};
    return isPrivateFolder(folder) ? QFile::decodeName(folder) : QString();
}
} // namespace

QString displayIdentity(const QString& platform, const QByteArray& display,
                        const QByteArray& waylandDisplay, const QByteArray& runtimeFolder) {
    if (platform == QLatin1String("xcb")) return "x11 " + normalisedX11Display(display);
    if (platform.startsWith(QLatin1String("wayland")))
        return "wayland " + waylandSocket(waylandDisplay, runtimeFolder);
    return platform.isEmpty() ? QStringLiteral("none") : platform;
}

QString currentDisplayIdentity() {
    QString platform;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        platform = QGuiApplication::platformName();
    else if (const QByteArray chosen = qgetenv("QT_QPA_PLATFORM"); !chosen.isEmpty())
        platform = QString::fromLocal8Bit(chosen.split(';').front()).section(':', 0, 0);
    else if (!qgetenv("WAYLAND_DISPLAY").isEmpty())
        platform = QStringLiteral("wayland");
    else if (!qgetenv("DISPLAY").isEmpty())
        platform = QStringLiteral("xcb");
    return displayIdentity(platform, qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                           qgetenv("XDG_RUNTIME_DIR"));
}

bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    // Not followed: a link put in its place by someone else is no folder of ours.
    if (path.isEmpty() || ::lstat(path.constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString shellOpenChannelPath(const QString& registryKey, const QString& appName) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The session's runtime folder is part of the identity: in the fallback folder, sessions
    // with runtime folders of their own stay apart as they would in those folders.
    const QByteArray identity =
        (registryKey + '\n' + appName + '\n' + QString::number(::getuid()) + '\n' +
         currentDisplayIdentity() + '\n' + QString::fromLocal8Bit(runtime))
            .toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16));
    const QString file = safeName(appName) + '-' + hash + QStringLiteral(".shell");
    const QString runtimeFolder = QFile::decodeName(runtime);
    // Room for the lock's name beside it is no concern: only the socket has a length limit.
    if (isPrivateFolder(runtime) && fits(runtimeFolder + '/' + file))
        return runtimeFolder + '/' + file;
    const QString folder = fallbackFolder();
    return folder.isEmpty() ? QString() : folder + '/' + file;
}

} // namespace afx
