/*
 * Builds the text of a program's desktop entry, and from the application name the id and the
 * marker key that go with it. The text is put together as wide characters, one key per line, and
 * converted to bytes at the end. The Exec line passes through all three helpers, in a fixed order;
 * the other escaped values need only the last, escapeValue. Nothing here touches the disk or keeps
 * state.
 */
#include "platform/framework/desktop_entry_text.h"

#include <cwctype>

#include "platform/base/crt.h"

namespace {
// One argument of Exec as the desktop entry format quotes it: in double quotes when it holds
// a reserved character, with ", `, $ and \ escaped inside.
CString quoteArgument(const CString& argument) {
    const CString reserved = L" \t\n\"'\\><~|&;$*?#()`";
    // An empty argument is quoted too, as "", or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(reserved) == CString::npos) return argument;
    CString quoted = L"\"";
    for (wchar_t c : argument) {
        if (c == L'"' || c == L'`' || c == L'$' || c == L'\\') quoted += L'\\';
        quoted += c;
    }
    return quoted + L"\"";
}

// A value of the string type: backslashes, and the line breaks no value may hold, escaped.
CString escapeValue(const CString& value) {
    CString out;
    for (wchar_t c : value) {
        if (c == L'\\')
            out += L"\\\\";
        else if (c == L'\n')
            out += L"\\n";
        else if (c == L'\t')
            out += L"\\t";
        else if (c == L'\r')
            out += L"\\r";
        else
            out += c;
    }
    return out;
}

// Exec's field codes start with "%": a literal one is "%%".
CString escapePercent(const CString& value) {
    CString out;
    for (wchar_t c : value) {
        out += c;
        if (c == L'%') out += L'%';
    }
    return out;
}
} // namespace

CString AfxDesktopFileId(const CString& appName) {
    CString name;
    for (wchar_t c : appName) {
        // Other characters become one hyphen per run, and none at the start: "My App!" gives
        // "my-app-", trimmed below to "my-app".
        if ((std::iswalnum(wint_t(c)) && c < 0x80) || c == L'-' || c == L'_')
            name += wchar_t(std::towlower(wint_t(c)));
        else if (!name.empty() && name.back() != L'-')
            name += L'-';
    }
    while (!name.empty() && name.back() == L'-')
        name.pop_back();
    if (name.empty()) name = L"program";
    return name;
}

CString AfxRegisteredKey(const CString& appName) {
    CString key = L"X-";
    // Unlike the file id, the key keeps its case and drops other characters outright: "My App"
    // gives "X-MyApp-Registered".
    for (wchar_t c : appName)
        if (std::iswalnum(wint_t(c)) && c < 0x80) key += c;
    return key + L"-Registered";
}

std::string AfxDesktopEntryText(const DesktopEntryInfo& info) {
    CString text = L"[Desktop Entry]\n";
    text += L"Type=Application\n";
    text += L"Version=1.0\n";
    text += L"Name=" + escapeValue(info.appName) + L"\n";
    CString comment = L"Opens " + (info.typeName.empty() ? info.typeId : info.typeName);
    if (!info.extension.empty()) comment += L" (" + info.extension + L")";
    text += L"Comment=" + escapeValue(comment) + L"\n";
    // Quoting comes first and escapeValue last, as a reader undoes them in reverse: /opt/a$b
    // becomes "/opt/a\$b", then "/opt/a\\$b". Percent signs are doubled before %f is appended, so
    // that %f stays a field code. The switch is added unquoted, as it stands.
    CString exec = escapePercent(quoteArgument(info.exec));
    if (!info.shellSwitch.empty()) exec += L" " + info.shellSwitch;
    text += L"Exec=" + escapeValue(exec + L" %f") + L"\n";
    if (!info.icon.empty()) text += L"Icon=" + escapeValue(info.icon) + L"\n";
    if (!info.mimeTypes.empty()) {
        text += L"MimeType=";
        // Each type ends in a semicolon, the last one too: "text/plain;".
        for (const CString& type : info.mimeTypes)
            text += type + L";";
        text += L"\n";
    }
    if (!info.windowClass.empty())
        text += L"StartupWMClass=" + escapeValue(info.windowClass) + L"\n";
    text += L"Terminal=false\n";
    text += L"Categories=Utility;\n";
    text += L"X-Document-Type-Id=" + escapeValue(info.typeId) + L"\n";
    if (!info.typeName.empty())
        text += L"X-Document-Type-Name=" + escapeValue(info.typeName) + L"\n";
    return toFileSystemPath(text);
}
