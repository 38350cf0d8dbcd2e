#pragma once
// The user's locale, as far as a text file's edge needs it. Free of Qt.

namespace afx {

// Whether the locale the environment names (LC_ALL, else LC_CTYPE, else LANG) has UTF-8 as its
// character set, as setlocale(LC_ALL, "") would make it; false for C, POSIX, an unknown locale
// and every code page. Reads the environment at each call and changes no locale of the process.
bool localeUsesUtf8();

} // namespace afx
