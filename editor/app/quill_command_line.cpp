#include "editor/app/quill_command_line.h"

#include "platform/framework/translation.h"

namespace {

constexpr ProgramSwitch switches[] = {
    {L"encoding",
     {L"utf-8", L"cp1251"},
     afx::shownText("usage", L"read and save FILE in UTF-8 or in code page 1251")},
    {L"line-ends",
     {L"lf", L"crlf"},
     afx::shownText("usage", L"save FILE with LF or with CR LF line ends")},
};

} // namespace

extern const std::span<const ProgramSwitch> quillSwitches{switches};

EncodingChoice encodingAskedBy(const CCommandLineInfo& info) {
    const CString word = info.programWord(L"encoding");
    if (word == L"utf-8") return EncodingChoice::utf8;
    if (word == L"cp1251") return EncodingChoice::cp1251;
    return EncodingChoice::detect;
}

std::optional<LineEnds> lineEndsAskedBy(const CCommandLineInfo& info) {
    const CString word = info.programWord(L"line-ends");
    if (word == L"lf") return LineEnds::lf;
    if (word == L"crlf") return LineEnds::crlf;
    return std::nullopt;
}

std::optional<CommandLineRequest> commandLineRequestOf(const CCommandLineInfo& info) {
    if (info.m_strFileName.empty()) return std::nullopt;
    const bool printing = info.m_nShellCommand == CCommandLineInfo::FilePrint ||
                          info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
    return CommandLineRequest{encodingAskedBy(info), !printing, lineEndsAskedBy(info)};
}
