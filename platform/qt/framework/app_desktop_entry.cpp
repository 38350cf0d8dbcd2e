// Registering the document type with the desktop: a desktop entry (and the program's icon) in
// the user's data directory, for a program that was not installed. An entry that an install or
// a package put in any of the desktop's data folders is never rewritten: only one the program
// wrote itself (it carries the program's own key) is brought up to date, and it goes once an
// installed one is there. The user's choice of default applications (mimeapps.list) is theirs:
// it is never read or written here.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>
#include <vector>

#include "platform/framework/app.h"
#include "platform/framework/desktop_entry_text.h"
#include "platform/framework/document.h"
#include "platform/framework/resources.h"
#include "platform/qt/deferred_task.h"
#include "platform/qt/wide_strings.h"

namespace {
QString dataHome() {
    // XDG_DATA_HOME, else ~/.local/share, as the desktop's own tools read it.
    const QByteArray configured = qgetenv("XDG_DATA_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(configured)))
        return QString::fromLocal8Bit(configured);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

// The folders the desktop reads installed entries from besides the user's own: XDG_DATA_DIRS,
// else its default. Relative entries are ignored, as the desktop ignores them.
QStringList systemDataDirs() {
    QString configured = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    if (configured.isEmpty()) configured = QStringLiteral("/usr/local/share:/usr/share");
    const QString home = QDir::cleanPath(dataHome());
    QStringList dirs;
    for (const QString& dir : configured.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir) && QDir::cleanPath(dir) != home) dirs.push_back(dir);
    return dirs;
}

bool installedElsewhere(const QString& fileName) {
    for (const QString& dir : systemDataDirs())
        if (QFileInfo::exists(dir + QStringLiteral("/applications/") + fileName)) return true;
    return false;
}

// An entry carries the key as a line "KEY=..." of its own.
bool carriesKey(const QByteArray& entry, const QByteArray& key) {
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith(key + '=')) return true;
    return false;
}

// Writes bytes to path unless it already holds exactly them; atomically, so a reader never
// sees half an entry.
bool writeIfDifferent(const QString& path, const QByteArray& bytes) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

// Removes the file at path if it holds exactly bytes: what the program wrote there, never a
// file of the user's or of an install under the same name.
void removeIfHolding(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::ReadOnly) || file.readAll() != bytes) return;
    file.close();
    file.remove();
}

// The icon image as the PNG file the registration writes; empty when it cannot be made.
QByteArray pngOf(XpmImage xpm) {
    const QImage image(xpm);
    QByteArray png;
    if (image.isNull()) return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

CString iconNameOf(const CWinApp& app) {
    return AfxDesktopFileId(app.appName());
}

DesktopEntryInfo entryInfoOf(const CWinApp& app, const CString& exec) {
    DesktopEntryInfo info;
    CDocTemplate* docTemplate = app.docTemplate();
    if (!docTemplate) return info;
    docTemplate->GetDocString(info.typeId, CDocTemplate::regFileTypeId);
    docTemplate->GetDocString(info.typeName, CDocTemplate::regFileTypeName);
    docTemplate->GetDocString(info.extension, CDocTemplate::filterExt);
    info.appName = app.appName();
    info.exec = exec;
    // The toolkit names the windows' class after the program's file, as it does its own name.
    info.windowClass = afx::wstr(QFileInfo(afx::qstr(exec)).baseName());
    if (AfxFindIcon(docTemplate->resourceId())) info.icon = iconNameOf(app);
    return info;
}

void addMimeTypes(DesktopEntryInfo& info) {
    if (info.extension.empty()) return;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        QStringLiteral("document") + afx::qstr(info.extension), QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault()) info.mimeTypes.push_back(afx::wstr(type.name()));
}

// The registration's files are written once the program is up: looking up the MIME type and
// encoding the icons would otherwise hold back the first window. A program that ends sooner
// writes them as it ends.
DeferredTask& registration() {
    static DeferredTask task(500);
    return task;
}
} // namespace

CString CWinApp::desktopEntry(const CString& exec) const {
    DesktopEntryInfo info = entryInfoOf(*this, exec);
    if (info.typeId.empty()) return {};
    addMimeTypes(info);
    const std::string text = AfxDesktopEntryText(info);
    return afx::wstr(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

CString CWinApp::desktopEntryPath() const {
    CString typeId;
    if (!template_ || !template_->GetDocString(typeId, CDocTemplate::regFileTypeId) ||
        typeId.empty())
        return {};
    return afx::wstr(dataHome() + QStringLiteral("/applications/") +
                     afx::qstr(AfxDesktopFileId(appName())) + QStringLiteral(".desktop"));
}

void CWinApp::RegisterShellFileTypes(BOOL) {
    const CString path = desktopEntryPath();
    if (path.empty() || textOnlyRun()) return;
    AfxFinishShellRegistration();
    DesktopEntryInfo info = entryInfoOf(*this, afx::wstr(QCoreApplication::applicationFilePath()));
    // The icon the entry names, in the sizes the resources hold.
    std::vector<std::pair<QString, XpmImage>> icons;
    if (const IconResource* icon = AfxFindIcon(template_->resourceId()))
        for (const IconImageResource& image : icon->images)
            if (image.image)
                icons.emplace_back(
                    dataHome() + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(image.size) +
                        afx::qstr(iconNameOf(*this)) + QStringLiteral(".png"),
                    image.image);
    const QByteArray key = afx::qstr(AfxRegisteredKey(appName())).toUtf8();
    registration().schedule([entryPath = afx::qstr(path), key, info, icons]() mutable {
        QFile existing(entryPath);
        const bool present = existing.exists();
        const bool own = existing.open(QIODevice::ReadOnly) && carriesKey(existing.readAll(), key);
        existing.close();
        if (installedElsewhere(QFileInfo(entryPath).fileName())) {
            // The installed entry serves; a copy of ours would hide it, and its icons would
            // stand in for the installed ones.
            if (own && QFile::remove(entryPath))
                for (const auto& [iconPath, xpm] : icons)
                    removeIfHolding(iconPath, pngOf(xpm));
            return;
        }
        if (present && !own) return; // installed into the user's own prefix, or the user's
        addMimeTypes(info);
        const std::string text = AfxDesktopEntryText(info);
        if (!writeIfDifferent(entryPath, QByteArray(text.data(), qsizetype(text.size())) + key +
                                             QByteArrayLiteral("=true\n")))
            return;
        for (const auto& [iconPath, xpm] : icons)
            if (const QByteArray png = pngOf(xpm); !png.isEmpty()) writeIfDifferent(iconPath, png);
    });
}

void AfxFinishShellRegistration() {
    registration().flush();
}
