#pragma once
// File > Reopen with Encoding: a command for each encoding the text's file may be read in again.

#include "editor/text/text_encoding.h"
#include "platform/base/types.h"

struct ReopenCommand {
    UINT id;
    EncodingChoice choice;
    const wchar_t* menuText; // the encoding's name as the format pane shows it, with a mnemonic
};

// The submenu's items in their order (their ids in the range the window system leaves to
// programs); UTF-16 is read by its mark, little-endian without one.
inline constexpr ReopenCommand reopenCommands[] = {
    {32810, EncodingChoice::cp1251, L"CP&1251"},
    {32811, EncodingChoice::utf8, L"UTF-&8"},
    {32812, EncodingChoice::koi8r, L"&KOI8-R"},
    {32813, EncodingChoice::koi8u, L"KOI8-&U"},
    {32814, EncodingChoice::cp866, L"C&P866"},
    {32815, EncodingChoice::iso88595, L"&ISO-8859-5"},
    {32816, EncodingChoice::macCyrillic, L"&Mac Cyrillic"},
    {32817, EncodingChoice::utf16, L"UTF-1&6"},
};
