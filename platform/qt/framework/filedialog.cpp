// CFileDialog on Qt's own file dialog, with the settings of its OPENFILENAME: filter list and
// index, default extension, initial name and folder, title and the overwrite question.

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QTreeView>

#include <cwchar>

#include "platform/framework/app.h"
#include "platform/framework/filedialog.h"
#include "platform/framework/framework_text.h"
#include "platform/framework/translation.h"
#include "platform/qt/application.h"
#include "platform/qt/framework/modal.h"
#include "platform/qt/wide_strings.h"

namespace {

// The Type column by a file's name alone. Qt's own provider reads every listed file
// to guess its type, on the thread that runs the dialog: in /proc or on a hung network mount one
// read never returns, and the dialog (and the program with its unsaved text) stops for good.
class FileTypesByName : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        // Qt's own word for a folder has no translation of Qt's.
        if (info.isDir()) return afx::qstr(afx::tr("filetype", L"Folder"));
        if (!info.isFile()) return QFileIconProvider::type(info);
        return database_.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase database_;
};
// The pairs of a NUL-separated filter list.
std::vector<std::pair<CString, CString>> filterPairs(const wchar_t* filter) {
    std::vector<std::pair<CString, CString>> pairs;
    if (!filter) return pairs;
    const wchar_t* p = filter;
    while (*p) {
        CString description = afx::tr("filter", p);
        p += std::wcslen(p) + 1;
        CString pattern = p;
        p += pattern.size() + 1;
        const bool last = pattern.empty();
        pairs.emplace_back(std::move(description), std::move(pattern));
        if (last) break;
    }
    return pairs;
}

// "Text files" with "*.*" as Qt's "Text files (*)": to Qt "*.*" means names with a dot only.
QString nameFilterOf(const std::pair<CString, CString>& pair) {
    QStringList patterns;
    for (const QString& pattern : afx::qstr(pair.second).split(';', Qt::SkipEmptyParts))
        patterns << (pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*")
                                                               : pattern.trimmed());
    // A description that shows its patterns already ("Text Files (*.txt)") shows Qt's form.
    QString description = afx::qstr(pair.first).trimmed();
    if (description.endsWith(')') && description.contains('('))
        description = description.left(description.lastIndexOf('(')).trimmed();
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
}

QString withDefaultExtension(const QString& path, const wchar_t* extension) {
    if (!extension || !*extension || path.isEmpty()) return path;
    if (QFileInfo(path).fileName().contains('.')) return path;
    return path + '.' + afx::qstr(extension);
}

// Where the program's settings keep the size the user last gave the file dialogs.
constexpr wchar_t sizeSection[] = L"File Dialogs"; // not shown
constexpr wchar_t sizeEntry[] = L"Size";           // not shown
// Wide enough for the name, size, type and date columns of a folder side by side.
constexpr QSize defaultSize(960, 560);
constexpr QSize smallestSize(320, 200);

QSize keptDialogSize() {
    CWinApp* app = AfxGetApp();
    if (!app) return defaultSize;
    const CString kept = app->GetProfileString(sizeSection, sizeEntry);
    int width = 0, height = 0;
    if (std::swscanf(kept.c_str(), L"%dx%d", &width, &height) != 2) return defaultSize;
    return QSize(width, height).expandedTo(smallestSize).boundedTo(QSize(8192, 8192));
}

void keepDialogSize(const QSize& size) {
    CWinApp* app = AfxGetApp();
    if (!app || size == keptDialogSize()) return;
    const CString text = std::to_wstring(size.width()) + L"x" + std::to_wstring(size.height());
    app->WriteProfileString(sizeSection, sizeEntry, text.c_str());
}

// The name column takes the room left over; the others are as wide as what they show, so a
// size or a date is never cut short.
void fitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>();
    if (!view || !view->header()) return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

void copyInto(wchar_t* buffer, DWORD size, const CString& text) {
    if (!buffer || size == 0) return;
    const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = L'\0';
}
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt, const wchar_t* fileName,
                         DWORD flags, const wchar_t* filter, CWnd* parent, DWORD, BOOL)
    : CDialog(0, parent), open_(openFileDialog) {
    ofn_.hwndOwner = parent;
    ofn_.Flags = flags | OFN_EXPLORER;
    ofn_.lpstrDefExt = defaultExt;
    ofn_.lpstrFile = ownFile_;
    ofn_.nMaxFile = DWORD(std::size(ownFile_));
    if (fileName) copyInto(ownFile_, ofn_.nMaxFile, fileName);
    if (filter) {
        // The framework's form "description|pattern|...||".
        filter_ = filter;
        for (wchar_t& c : filter_)
            if (c == L'|') c = L'\0';
        filter_ += L'\0';
        ofn_.lpstrFilter = filter_.c_str();
    }
}

std::intptr_t CFileDialog::DoModal() {
    const OPENFILENAME& ofn = ofn_;
    afx::ShownDialog shown;
    shown.kind = open_ ? afx::ShownDialog::FileOpen : afx::ShownDialog::FileSave;
    shown.title =
        afx::tr("title", ofn.lpstrTitle ? ofn.lpstrTitle
                                        : (open_ ? afxtext::openTitle : afxtext::saveAsTitle));
    shown.caption = shown.title;
    shown.initialFolder = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : L"";
    shown.initialName = ofn.lpstrFile ? ofn.lpstrFile : L"";
    shown.defaultExtension = ofn.lpstrDefExt ? ofn.lpstrDefExt : L"";
    shown.filters = filterPairs(ofn.lpstrFilter);
    shown.filterIndex = ofn.nFilterIndex;
    shown.flags = ofn.Flags;
    shown.maxFile = ofn.nMaxFile;
    const std::size_t index = afx::shownDialogs().size();
    afx::shownDialogs().push_back(shown);

    QString chosen;
    DWORD chosenFilter = ofn.nFilterIndex;
    if (testMode()) {
        const QSize size = keptDialogSize();
        afx::shownDialogs()[index].width = size.width();
        afx::shownDialogs()[index].height = size.height();
        // No widget: the answers stand for what the user would pick.
        for (int attempt = 0; attempt < 16 && chosen.isEmpty(); ++attempt) {
            afx::DialogAnswer answer;
            if (!afx::takeAnswer(answer)) {
                afx::reportUnanswered(afx::shownDialogs()[index]);
                break;
            }
            if (answer.kind == afx::DialogAnswer::Run) {
                if (answer.whileOpen) answer.whileOpen();
                continue;
            }
            if (answer.kind != afx::DialogAnswer::Choose) break;
            QString path = withDefaultExtension(afx::qstr(answer.path), ofn.lpstrDefExt);
            if (QFileInfo(path).isRelative() && !shown.initialFolder.empty())
                path = QDir(afx::qstr(shown.initialFolder)).filePath(path);
            if (!open_ && (ofn.Flags & OFN_OVERWRITEPROMPT) && QFileInfo::exists(path) &&
                AfxMessageBox(afxtext::replaceQuestion(afx::wstr(path)).c_str(),
                              MB_YESNO | MB_ICONWARNING) != IDYES)
                continue; // back in the dialog: the next answer picks again
            chosen = path;
            if (answer.filterIndex > 0) chosenFilter = answer.filterIndex;
        }
    } else {
        QFileDialog dialog(afx::dialogOwner(), afx::qstr(shown.title));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(open_ && (ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
        if (!open_ && !(ofn.Flags & OFN_OVERWRITEPROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QStringList filters;
        for (const auto& pair : shown.filters)
            filters << nameFilterOf(pair);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int filterIndex = ofn.nFilterIndex > 0 ? int(ofn.nFilterIndex) - 1 : 0;
            if (filterIndex < filters.size()) dialog.selectNameFilter(filters[filterIndex]);
        }
        if (ofn.lpstrDefExt && *ofn.lpstrDefExt)
            dialog.setDefaultSuffix(afx::qstr(ofn.lpstrDefExt));
        if (!shown.initialFolder.empty()) dialog.setDirectory(afx::qstr(shown.initialFolder));
        if (!shown.initialName.empty()) dialog.selectFile(afx::qstr(shown.initialName));
        FileTypesByName types;
        dialog.setIconProvider(&types);
        fitColumns(dialog);
        dialog.resize(keptDialogSize());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().constFirst();
            const qsizetype picked = filters.indexOf(dialog.selectedNameFilter());
            if (picked >= 0) chosenFilter = DWORD(picked + 1);
        }
        keepDialogSize(dialog.size());
        afx::reactivateMainWindow();
    }
    afx::ShownDialog& record = afx::shownDialogs()[index];
    if (chosen.isEmpty()) {
        record.result = IDCANCEL;
        return IDCANCEL;
    }
    path_ = afx::wstr(QDir::cleanPath(QFileInfo(chosen).absoluteFilePath()));
    copyInto(ofn_.lpstrFile, ofn_.nMaxFile, path_);
    ofn_.nFilterIndex = chosenFilter;
    record.result = IDOK;
    record.chosenPath = path_;
    return IDOK;
}
