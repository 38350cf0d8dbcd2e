#include "editor/app/quill_command_line.h"

#include <algorithm>
#include <utility>

namespace {

struct EncodingName {
    const wchar_t* name;
    EncodingChoice choice;
};

constexpr EncodingName encodingNames[] = {
    {L"utf-8", EncodingChoice::utf8},
    {L"UTF-8", EncodingChoice::utf8},
    {L"cp1251", EncodingChoice::cp1251},
};

const wchar_t* encodingNeeded() {
    return afx::tr("usage", L"--encoding needs utf-8 or cp1251");
}

} // namespace

void QuillCommandLine::ParseParam(const wchar_t* param, BOOL flag, BOOL last) {
    const CString text = param ? param : L"";
    if (expectEncoding_) {
        expectEncoding_ = false;
        if (flag) {
            fail(L"--encoding", encodingNeeded());
        } else {
            takeEncoding(text);
            if (last) checkComplete();
            return;
        }
    }
    if (flag && text == L"encoding") {
        switchAsWritten.clear();
        if (const CString* value = std::exchange(switchValue, nullptr)) {
            takeEncoding(*value);
            if (last) checkComplete();
            return;
        }
        expectEncoding_ = true;
        if (last) fail(L"--encoding", encodingNeeded());
        return;
    }
    CCommandLineInfo::ParseParam(param, flag, last);
}

void QuillCommandLine::takeEncoding(const CString& text) {
    const auto* named =
        std::find_if(std::begin(encodingNames), std::end(encodingNames),
                     [&text](const EncodingName& each) { return text == each.name; });
    if (named == std::end(encodingNames))
        fail(L"--encoding",
             afx::formatted(afx::tr("usage", L"--encoding takes utf-8 or cp1251, not %1"), {text}));
    else
        encoding = named->choice;
}
