// Registering the document type with the desktop: a desktop entry (and the program's icon) in
// the user's data directory, written only when missing or different. The user's choice of
// default applications (mimeapps.list) is theirs: it is never read or written here.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>
#include <vector>

#include "platform/afx/app.h"
#include "platform/afx/desktop_entry.h"
#include "platform/afx/document.h"
#include "platform/afx/resources.h"
#include "platform/qt/afx_strings.h"
#include "platform/qt/deferred_task.h"

namespace {
QString dataHome() {
    // XDG_DATA_HOME, else ~/.local/share, as the desktop's own tools read it.
    const QByteArray configured = qgetenv("XDG_DATA_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(configured)))
        return QString::fromLocal8Bit(configured);
    return QDir::homePath() + QStringLiteral("/.local/share");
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

CString iconNameOf(const CWinApp& app) {
    CString name;
    for (wchar_t c : app.appName())
        if (std::iswalnum(wint_t(c))) name += wchar_t(std::towlower(wint_t(c)));
    return name;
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
                     afx::qstr(AfxDesktopEntryFileName(typeId)));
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
    registration().schedule([entryPath = afx::qstr(path), info, icons]() mutable {
        addMimeTypes(info);
        const std::string text = AfxDesktopEntryText(info);
        writeIfDifferent(entryPath, QByteArray(text.data(), qsizetype(text.size())));
        for (const auto& [iconPath, xpm] : icons) {
            const QImage image(xpm);
            if (image.isNull()) continue;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            writeIfDifferent(iconPath, png);
        }
    });
}

void AfxFinishShellRegistration() {
    registration().flush();
}
