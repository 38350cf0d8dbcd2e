#pragma once
// The texts the programs show, in the language of the user's messages locale (LC_ALL, else
// LC_MESSAGES, else LANG). A text is found by where it is used (its context: "string", "menu",
// "dialog" for the resource tables, the caller's word for a text built in code) and by its own
// words; with no translation, or under a locale the programs have none for, the text is shown
// exactly as written.

#include <initializer_list>

#include "platform/base/cstring.h"

namespace afx {

// The text to show for source; the pointer stays valid for the program's run. Null stays null.
const wchar_t* tr(const char* context, const wchar_t* source);
// The same for a text that names a count: the translation takes the form its language gives
// that count, and "%n" in it becomes the count.
CString trn(const char* context, const wchar_t* source, int count);
// Marks a text that the platform translates where it shows it (a file dialog's title and file
// types, the verb of a long work); changes nothing.
constexpr const wchar_t* shownText(const char*, const wchar_t* source) {
    return source;
}
// The pattern with "%1" to "%9" replaced by the arguments, so that a translation may put them
// where its language wants them.
CString formatted(const CString& pattern, std::initializer_list<CString> arguments);
// The language the texts are shown in ("ru"), or empty when they are shown as written.
const char* shownLanguage();

} // namespace afx
