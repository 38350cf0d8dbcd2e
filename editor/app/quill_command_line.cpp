/*
 * Declares the program's two switches and turns the words given with them into a request about the
 * file named on the command line. commandLineRequestOf combines the answers of the two readers
 * above it, and each reader falls back to a neutral value when its word matches none it knows.
 */
#include "editor/app/quill_command_line.h"

#include "platform/framework/translation.h"

namespace {

constexpr ProgramSwitch switches[] = {
    {L"encoding",
     {L"utf-8", L"cp1251", L"koi8-r", L"koi8-u", L"cp866", L"iso-8859-5", L"mac-cyrillic",
      L"utf-16"},
     afx::shownText("usage", L"read and save FILE in UTF-8, in code page 1251, in KOI8-R,\n"
                             L"KOI8-U, CP866, ISO-8859-5, Mac Cyrillic, or in UTF-16\n"
                             L"(by its mark; little-endian without one)")},
    {L"line-ends",
     {L"lf", L"crlf"},
     afx::shownText("usage", L"save FILE with LF or with CR LF line ends")},
};

} // namespace

extern const std::span<const ProgramSwitch> quillSwitches{switches};

EncodingChoice encodingAskedBy(const CCommandLineInfo& info) {
    // The switch's words, in its order.
    constexpr EncodingChoice chosen[] = {
        EncodingChoice::utf8,        EncodingChoice::cp1251, EncodingChoice::koi8r,
        EncodingChoice::koi8u,       EncodingChoice::cp866,  EncodingChoice::iso88595,
        EncodingChoice::macCyrillic, EncodingChoice::utf16,
    };
    const CString word = info.programWord(L"encoding");
    const auto& words = switches[0].words;
    // Position ties each word to its value, so both lists must change together and the encoding
    // row must stay first in switches: koi8-u is words[3] and gives chosen[3],
    // EncodingChoice::koi8u. The null test keeps an empty slot out of the comparison.
    for (std::size_t i = 0; i < std::size(chosen); ++i)
        if (words[i] && word == words[i]) return chosen[i];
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
    // Both print commands make the request's second value false; any other shell command makes it
    // true.
    const bool printing = info.m_nShellCommand == CCommandLineInfo::FilePrint ||
                          info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
    return CommandLineRequest{encodingAskedBy(info), !printing, lineEndsAskedBy(info)};
}
