#pragma once
// Conversions between the programs' wide strings (one UTF-16 unit per wchar_t) and QString.

#include <QString>

#include "platform/base/cstring.h"

namespace afx {

inline QString qstr(const CString& text) {
    QString out(qsizetype(text.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < text.size(); ++i)
        out[qsizetype(i)] = QChar(char16_t(text[i]));
    return out;
}

inline QString qstr(const wchar_t* text) {
    return text ? qstr(CString(text)) : QString();
}

inline CString wstr(const QString& text) {
    CString out(std::size_t(text.size()), L'\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        out[std::size_t(i)] = wchar_t(text[i].unicode());
    return out;
}

} // namespace afx
