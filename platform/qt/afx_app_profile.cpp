// The framework's settings and recent-file list, kept through QSettings under the registry key
// as organisation and the application's name, in the user's configuration directory.

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <utility>

#include "platform/framework/app.h"
#include "platform/qt/afx_strings.h"
#include "platform/qt/deferred_task.h"

namespace {
constexpr UINT maxRecentLimit = ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1;
const QString recentSection = QStringLiteral("Recent File List");

// A changed list is written a moment later rather than at once: opening a file never waits for
// the settings file to reach the disk. An application that ends writes what is pending.
DeferredTask& recentSave() {
    static DeferredTask task(500);
    return task;
}
CWinApp* pendingRecentSave = nullptr;

// A missing, unreadable or corrupt file reads as no settings; QSettings never throws.
QSettings openSettings(const CWinApp& app) {
    const CString name = app.appName();
    const CString organisation = app.m_pszRegistryKey.empty() ? name : app.m_pszRegistryKey;
    return QSettings(afx::qstr(organisation), afx::qstr(name));
}

QString canonical(const QString& path) {
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
}

// What a settings file may hold that is no path at all is dropped when the list is read.
bool plausiblePath(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return false;
    for (QChar c : path)
        if (c.unicode() < 0x20 || c.category() == QChar::Other_Surrogate) return false;
    return true;
}
} // namespace

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry,
                                  const wchar_t* defaultValue) {
    QSettings settings = openSettings(*this);
    const QVariant value = settings.value(afx::qstr(section) + '/' + afx::qstr(entry));
    if (!value.isValid() || !value.canConvert<QString>()) return defaultValue ? defaultValue : L"";
    return afx::wstr(value.toString());
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry,
                                 const wchar_t* value) {
    QSettings settings = openSettings(*this);
    const QString key = afx::qstr(section) + '/' + afx::qstr(entry);
    if (value)
        settings.setValue(key, afx::qstr(value));
    else
        settings.remove(key);
    settings.sync();
    return settings.status() == QSettings::AccessError ? FALSE : TRUE;
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    maxRecent_ = std::min(maxRecentFiles, maxRecentLimit);
    loadRecentFiles();
}

void CWinApp::loadRecentFiles() {
    recent_.clear();
    if (maxRecent_ == 0) return;
    QSettings settings = openSettings(*this);
    QStringList seen;
    for (UINT i = 1; i <= maxRecent_; ++i) {
        const QVariant value = settings.value(recentSection + "/File" + QString::number(i));
        if (!value.canConvert<QString>()) continue;
        const QString path = value.toString();
        if (!plausiblePath(path)) continue;
        const QString key = canonical(path);
        if (seen.contains(key)) continue;
        seen.append(key);
        recent_.push_back(afx::wstr(path));
    }
}

void CWinApp::saveRecentFiles() {
    if (pendingRecentSave == this) pendingRecentSave = nullptr;
    if (maxRecent_ == 0) return;
    QSettings settings = openSettings(*this);
    for (UINT i = 1; i <= maxRecent_; ++i) {
        const QString key = recentSection + "/File" + QString::number(i);
        if (i <= recent_.size())
            settings.setValue(key, afx::qstr(recent_[i - 1]));
        else
            settings.remove(key);
    }
    settings.sync();
}

void CWinApp::scheduleRecentFilesSave() {
    if (pendingRecentSave != nullptr && pendingRecentSave != this)
        pendingRecentSave->flushRecentFiles();
    pendingRecentSave = this;
    // The list of whichever application is pending when it runs: none, once that one wrote it.
    recentSave().schedule([] {
        if (CWinApp* app = std::exchange(pendingRecentSave, nullptr)) app->saveRecentFiles();
    });
}

void CWinApp::flushRecentFiles() {
    if (pendingRecentSave == this) recentSave().flush();
}

void CWinApp::AddToRecentFileList(const wchar_t* path) {
    if (maxRecent_ == 0 || !path || !*path) return;
    // One entry a file, under the name it was last opened or saved by: a symbolic link stays
    // the link the user chose, not the file it points at.
    const QString full = canonical(afx::qstr(path));
    std::erase_if(recent_,
                  [&](const CString& entry) { return canonical(afx::qstr(entry)) == full; });
    recent_.insert(recent_.begin(),
                   afx::wstr(QDir::cleanPath(QFileInfo(afx::qstr(path)).absoluteFilePath())));
    if (recent_.size() > maxRecent_) recent_.resize(maxRecent_);
    scheduleRecentFilesSave();
}

void CWinApp::removeRecentFile(const wchar_t* path) {
    if (!path) return;
    const QString full = canonical(afx::qstr(path));
    const std::size_t before = recent_.size();
    std::erase_if(recent_, [&](const CString& entry) {
        return entry == path || canonical(afx::qstr(entry)) == full;
    });
    if (recent_.size() != before) scheduleRecentFilesSave();
}
