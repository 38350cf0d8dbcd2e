// The framework's settings and recent-file list, kept through QSettings in a folder of the
// program's own in the user's configuration directory, as desktop programs keep theirs:
// $XDG_CONFIG_HOME/quill/quill.conf. Earlier versions kept the file in a folder named after the
// registry key; the first run that finds one there moves it, values and all.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

#include "platform/framework/app.h"
#include "platform/framework/desktop_entry_text.h"
#include "platform/qt/deferred_task.h"
#include "platform/qt/wide_strings.h"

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

QString configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Where earlier versions kept the file: the registry key as the folder, the name as the file.
QString oldSettingsPath(const CWinApp& app) {
    const CString name = app.appName();
    const CString organisation = app.m_pszRegistryKey.empty() ? name : app.m_pszRegistryKey;
    return configFolder() + '/' + afx::qstr(organisation) + '/' + afx::qstr(name) + ".conf";
}

// The file earlier versions kept goes to the new place once; a file there already is the
// user's newer one and wins. False when an old file is there that could not be moved.
bool movedOldSettings(const QString& from, const QString& to) {
    if (QFileInfo::exists(to) || !QFileInfo(from).isFile()) return true;
    if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::rename(from, to)) return false;
    // The old folder goes too when nothing else is left in it (rmdir takes only an empty one).
    QDir().rmdir(QFileInfo(from).path());
    return true;
}

// A missing, unreadable or corrupt file reads as no settings; QSettings never throws.
QSettings openSettings(const CWinApp& app) {
    const QString path = afx::qstr(AfxSettingsFilePath(app));
    const QString old = oldSettingsPath(app);
    // A run that only writes text (--help, a wrong command line) moves nothing. An old file that
    // stays where it is (the new folder cannot be made) is still the one read.
    const bool readNew = app.textOnlyRun() ? !QFileInfo(old).isFile() || QFileInfo::exists(path)
                                           : movedOldSettings(old, path);
    return QSettings(readNew ? path : old, QSettings::IniFormat);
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

CString AfxSettingsFilePath(const CWinApp& app) {
    const CString id = AfxDesktopFileId(app.appName());
    return afx::wstr(configFolder()) + L"/" + id + L"/" + id + L".conf";
}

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
