#include "platform/base/locale_encoding.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace afx {

bool localeUsesUtf8() {
    // A locale of its own, so that the process's (which the toolkit sets) stays as it is.
    const locale_t named = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (named == locale_t(nullptr)) return false;
    const char* codeset = nl_langinfo_l(CODESET, named);
    const bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0);
    freelocale(named);
    return utf8;
}

} // namespace afx
