#pragma once
// Quill's command line: the framework's, and --encoding=utf-8|cp1251, which says what the file
// named with it is written in instead of finding it out from its bytes.

#include "editor/text/text_encoding.h"
#include "platform/framework/app.h"
#include "platform/framework/translation.h"

class QuillCommandLine : public CCommandLineInfo {
public:
    void ParseParam(const wchar_t* param, BOOL flag, BOOL last) override;

    EncodingChoice encoding = EncodingChoice::detect;

private:
    void takeEncoding(const CString& text);
    bool expectEncoding_ = false; // the next argument is the encoding's name
};

// The usage lines of Quill's own switch.
inline constexpr const wchar_t* quillSwitchesUsage = afx::shownText(
    "usage", L"  --encoding=utf-8|cp1251  read and save FILE in UTF-8 or in code page 1251\n");
