// The programs' texts through Qt's translators: every "<program>_<language>.qm" embedded under
// ":/i18n", chosen by the language of the messages locale, and Qt's own texts (its dialogs'
// buttons and labels) from Qt's translation of that language.

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/framework/translation.h"
#include "platform/qt/framework/translation.h"
#include "platform/qt/wide_strings.h"

namespace {

// The language of the messages locale as POSIX orders its variables: "ru" of "ru_RU.UTF-8";
// empty for the C and POSIX locales.
std::string messagesLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale(value);
        const std::string language = locale.substr(0, locale.find_first_of("_.@"));
        if (language == "C" || language == "POSIX") return {};
        return language;
    }
    return {};
}

class Translations {
public:
    Translations() : language_(messagesLanguage()) {
        if (language_.empty()) return;
        const QString suffix = QStringLiteral("_%1.qm").arg(QString::fromStdString(language_));
        const QDir folder(QStringLiteral(":/i18n"));
        for (const QString& file : folder.entryList({QStringLiteral("*") + suffix}, QDir::Files)) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(folder.filePath(file)))
                translators_.push_back(std::move(translator));
        }
        if (translators_.empty()) language_.clear();
    }

    const std::string& language() const { return language_; }

    // The first translation any translator has, or a null string.
    QString find(const char* context, const QString& source, int count) const {
        const QByteArray words = source.toUtf8();
        for (const auto& translator : translators_) {
            QString text = translator->translate(context, words.constData(), nullptr, count);
            if (!text.isNull()) return text;
        }
        return {};
    }

    const wchar_t* shown(const char* context, const wchar_t* source) {
        if (translators_.empty()) return source;
        std::lock_guard lock(mutex_);
        const std::wstring key =
            std::wstring(context, context + std::strlen(context)) + L'\x1' + source;
        auto found = cache_.find(key);
        if (found == cache_.end()) {
            const QString text = find(context, afx::qstr(source), -1);
            found = cache_.emplace(key, text.isNull() ? CString(source) : afx::wstr(text)).first;
        }
        return found->second.c_str();
    }

private:
    std::string language_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
    std::mutex mutex_;
    // Translated texts by context and source; nodes never move, so their texts can be handed out.
    std::unordered_map<std::wstring, std::wstring> cache_;
};

Translations& translations() {
    static Translations instance;
    return instance;
}

} // namespace

namespace afx {

const wchar_t* tr(const char* context, const wchar_t* source) {
    return source ? translations().shown(context, source) : nullptr;
}

CString trn(const char* context, const wchar_t* source, int count) {
    QString text = translations().find(context, qstr(source), count);
    if (text.isNull()) text = qstr(source);
    return wstr(text.replace(QStringLiteral("%n"), QString::number(count)));
}

const char* shownLanguage() {
    return translations().language().c_str();
}

void installToolkitTranslation() {
    // Installed for the whole run and never destroyed: at the program's end its destructor would
    // tell the application of a change of language while the event hooks' statics are gone.
    static QTranslator* const qtOwn = new QTranslator;
    const std::string& language = translations().language();
    if (language.empty() || !QCoreApplication::instance()) return;
    if (qtOwn->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtOwn);
}

} // namespace afx
