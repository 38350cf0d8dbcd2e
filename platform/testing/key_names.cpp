/*
 * Turns a keysym name or a typed character into the key an X server would report for it, with a
 * flag telling whether Shift (or Num Lock on the keypad) must select its second level. Both public
 * lookups search the same constant tables and build a fresh PhysicalKey from the matching entry,
 * so no state is shared between calls. They test plain Latin letters first, then the table of
 * other keys, then the Cyrillic letters, and take the first match. Where two rows could answer,
 * the order of the rows therefore decides. What matches nowhere gives an empty optional.
 */
#include "platform/testing/key_names.h"

#include <cctype>
#include <vector>

namespace {

// One key that is not a letter, with its two levels side by side. A row is found by name or
// nameShift, not by keycode: keycode 49 stands in the grave row and again in the dead_circumflex
// row, because another layout puts another key there.
struct NamedRow {
    const char* name;
    // Null when the second level has no name of its own; such a key can only be found unshifted.
    const char* nameShift;
    unsigned keycode;
    unsigned keysym;
    unsigned keysymShift;
    int qtKey;
    int qtKeyShift;
    const char16_t* text;
    // Null and empty differ here: null means the same text as level 1 (space types a blank either
    // way), while empty means that the second level types nothing, as with Shift+Tab.
    const char16_t* textShift;
    // Besides being passed on in the key, this keeps the row out of keyTyping, so that typing a
    // digit does not depend on Num Lock.
    bool keypad;
};

// Keys that are not letters. Keypad keys name both levels: Num Lock picks the keysym.
constexpr NamedRow namedRows[] = {
    {"Escape", nullptr, 9, 0xFF1B, 0, Qt::Key_Escape, 0, u"\x1b", nullptr, false},
    {"1", "exclam", 10, '1', '!', Qt::Key_1, Qt::Key_Exclam, u"1", u"!", false},
    {"2", "at", 11, '2', '@', Qt::Key_2, Qt::Key_At, u"2", u"@", false},
    {"3", "numbersign", 12, '3', '#', Qt::Key_3, Qt::Key_NumberSign, u"3", u"#", false},
    {"4", "dollar", 13, '4', '$', Qt::Key_4, Qt::Key_Dollar, u"4", u"$", false},
    {"5", "percent", 14, '5', '%', Qt::Key_5, Qt::Key_Percent, u"5", u"%", false},
    {"6", "asciicircum", 15, '6', '^', Qt::Key_6, Qt::Key_AsciiCircum, u"6", u"^", false},
    {"7", "ampersand", 16, '7', '&', Qt::Key_7, Qt::Key_Ampersand, u"7", u"&", false},
    {"8", "asterisk", 17, '8', '*', Qt::Key_8, Qt::Key_Asterisk, u"8", u"*", false},
    {"9", "parenleft", 18, '9', '(', Qt::Key_9, Qt::Key_ParenLeft, u"9", u"(", false},
    {"0", "parenright", 19, '0', ')', Qt::Key_0, Qt::Key_ParenRight, u"0", u")", false},
    {"minus", "underscore", 20, '-', '_', Qt::Key_Minus, Qt::Key_Underscore, u"-", u"_", false},
    {"equal", "plus", 21, '=', '+', Qt::Key_Equal, Qt::Key_Plus, u"=", u"+", false},
    {"BackSpace", nullptr, 22, 0xFF08, 0, Qt::Key_Backspace, 0, u"\b", nullptr, false},
    // Shift+Tab arrives as Backtab with no text.
    {"Tab", "ISO_Left_Tab", 23, 0xFF09, 0xFE20, Qt::Key_Tab, Qt::Key_Backtab, u"\t", u"", false},
    {"bracketleft", "braceleft", 34, '[', '{', Qt::Key_BracketLeft, Qt::Key_BraceLeft, u"[", u"{",
     false},
    {"bracketright", "braceright", 35, ']', '}', Qt::Key_BracketRight, Qt::Key_BraceRight, u"]",
     u"}", false},
    {"Return", nullptr, 36, 0xFF0D, 0, Qt::Key_Return, 0, u"\r", nullptr, false},
    {"Control_L", nullptr, 37, 0xFFE3, 0, Qt::Key_Control, 0, u"", nullptr, false},
    {"semicolon", "colon", 47, ';', ':', Qt::Key_Semicolon, Qt::Key_Colon, u";", u":", false},
    {"apostrophe", "quotedbl", 48, '\'', '"', Qt::Key_Apostrophe, Qt::Key_QuoteDbl, u"'", u"\"",
     false},
    {"grave", "asciitilde", 49, '`', '~', Qt::Key_QuoteLeft, Qt::Key_AsciiTilde, u"`", u"~", false},
    {"Shift_L", nullptr, 50, 0xFFE1, 0, Qt::Key_Shift, 0, u"", nullptr, false},
    {"backslash", "bar", 51, '\\', '|', Qt::Key_Backslash, Qt::Key_Bar, u"\\", u"|", false},
    {"comma", "less", 59, ',', '<', Qt::Key_Comma, Qt::Key_Less, u",", u"<", false},
    {"period", "greater", 60, '.', '>', Qt::Key_Period, Qt::Key_Greater, u".", u">", false},
    {"slash", "question", 61, '/', '?', Qt::Key_Slash, Qt::Key_Question, u"/", u"?", false},
    {"Shift_R", nullptr, 62, 0xFFE2, 0, Qt::Key_Shift, 0, u"", nullptr, false},
    {"KP_Multiply", nullptr, 63, 0xFFAA, 0, Qt::Key_Asterisk, 0, u"*", nullptr, true},
    {"Alt_L", nullptr, 64, 0xFFE9, 0, Qt::Key_Alt, 0, u"", nullptr, false},
    {"space", nullptr, 65, ' ', 0, Qt::Key_Space, 0, u" ", nullptr, false},
    {"Caps_Lock", nullptr, 66, 0xFFE5, 0, Qt::Key_CapsLock, 0, u"", nullptr, false},
    {"F1", nullptr, 67, 0xFFBE, 0, Qt::Key_F1, 0, u"", nullptr, false},
    {"F2", nullptr, 68, 0xFFBF, 0, Qt::Key_F2, 0, u"", nullptr, false},
    {"F3", nullptr, 69, 0xFFC0, 0, Qt::Key_F3, 0, u"", nullptr, false},
    {"F4", nullptr, 70, 0xFFC1, 0, Qt::Key_F4, 0, u"", nullptr, false},
    {"F5", nullptr, 71, 0xFFC2, 0, Qt::Key_F5, 0, u"", nullptr, false},
    {"F6", nullptr, 72, 0xFFC3, 0, Qt::Key_F6, 0, u"", nullptr, false},
    {"F7", nullptr, 73, 0xFFC4, 0, Qt::Key_F7, 0, u"", nullptr, false},
    {"F8", nullptr, 74, 0xFFC5, 0, Qt::Key_F8, 0, u"", nullptr, false},
    {"F9", nullptr, 75, 0xFFC6, 0, Qt::Key_F9, 0, u"", nullptr, false},
    {"F10", nullptr, 76, 0xFFC7, 0, Qt::Key_F10, 0, u"", nullptr, false},
    {"Num_Lock", nullptr, 77, 0xFF7F, 0, Qt::Key_NumLock, 0, u"", nullptr, false},
    {"Scroll_Lock", nullptr, 78, 0xFF14, 0, Qt::Key_ScrollLock, 0, u"", nullptr, false},
    {"KP_Home", "KP_7", 79, 0xFF95, 0xFFB7, Qt::Key_Home, Qt::Key_7, u"", u"7", true},
    {"KP_Up", "KP_8", 80, 0xFF97, 0xFFB8, Qt::Key_Up, Qt::Key_8, u"", u"8", true},
    {"KP_Prior", "KP_9", 81, 0xFF9A, 0xFFB9, Qt::Key_PageUp, Qt::Key_9, u"", u"9", true},
    {"KP_Subtract", nullptr, 82, 0xFFAD, 0, Qt::Key_Minus, 0, u"-", nullptr, true},
    {"KP_Left", "KP_4", 83, 0xFF96, 0xFFB4, Qt::Key_Left, Qt::Key_4, u"", u"4", true},
    {"KP_Begin", "KP_5", 84, 0xFF9D, 0xFFB5, Qt::Key_Clear, Qt::Key_5, u"", u"5", true},
    {"KP_Right", "KP_6", 85, 0xFF98, 0xFFB6, Qt::Key_Right, Qt::Key_6, u"", u"6", true},
    {"KP_Add", nullptr, 86, 0xFFAB, 0, Qt::Key_Plus, 0, u"+", nullptr, true},
    {"KP_End", "KP_1", 87, 0xFF9C, 0xFFB1, Qt::Key_End, Qt::Key_1, u"", u"1", true},
    {"KP_Down", "KP_2", 88, 0xFF99, 0xFFB2, Qt::Key_Down, Qt::Key_2, u"", u"2", true},
    {"KP_Next", "KP_3", 89, 0xFF9B, 0xFFB3, Qt::Key_PageDown, Qt::Key_3, u"", u"3", true},
    {"KP_Insert", "KP_0", 90, 0xFF9E, 0xFFB0, Qt::Key_Insert, Qt::Key_0, u"", u"0", true},
    {"KP_Delete", "KP_Decimal", 91, 0xFF9F, 0xFFAE, Qt::Key_Delete, Qt::Key_Period, u"", u".",
     true},
    {"less_102", "greater_102", 94, '<', '>', Qt::Key_Less, Qt::Key_Greater, u"<", u">", false},
    {"F11", nullptr, 95, 0xFFC8, 0, Qt::Key_F11, 0, u"", nullptr, false},
    {"F12", nullptr, 96, 0xFFC9, 0, Qt::Key_F12, 0, u"", nullptr, false},
    {"KP_Enter", nullptr, 104, 0xFF8D, 0, Qt::Key_Enter, 0, u"\r", nullptr, true},
    {"Control_R", nullptr, 105, 0xFFE4, 0, Qt::Key_Control, 0, u"", nullptr, false},
    {"KP_Divide", nullptr, 106, 0xFFAF, 0, Qt::Key_Slash, 0, u"/", nullptr, true},
    {"Print", nullptr, 107, 0xFF61, 0, Qt::Key_Print, 0, u"", nullptr, false},
    {"Alt_R", nullptr, 108, 0xFFEA, 0, Qt::Key_Alt, 0, u"", nullptr, false},
    {"Home", nullptr, 110, 0xFF50, 0, Qt::Key_Home, 0, u"", nullptr, false},
    {"Up", nullptr, 111, 0xFF52, 0, Qt::Key_Up, 0, u"", nullptr, false},
    {"Prior", nullptr, 112, 0xFF55, 0, Qt::Key_PageUp, 0, u"", nullptr, false},
    {"Left", nullptr, 113, 0xFF51, 0, Qt::Key_Left, 0, u"", nullptr, false},
    {"Right", nullptr, 114, 0xFF53, 0, Qt::Key_Right, 0, u"", nullptr, false},
    {"End", nullptr, 115, 0xFF57, 0, Qt::Key_End, 0, u"", nullptr, false},
    {"Down", nullptr, 116, 0xFF54, 0, Qt::Key_Down, 0, u"", nullptr, false},
    {"Next", nullptr, 117, 0xFF56, 0, Qt::Key_PageDown, 0, u"", nullptr, false},
    {"Insert", nullptr, 118, 0xFF63, 0, Qt::Key_Insert, 0, u"", nullptr, false},
    // X gives Delete the text DEL; the translation drops it.
    {"Delete", nullptr, 119, 0xFFFF, 0, Qt::Key_Delete, 0, u"\x7f", nullptr, false},
    {"Pause", nullptr, 127, 0xFF13, 0, Qt::Key_Pause, 0, u"", nullptr, false},
    {"Super_L", nullptr, 133, 0xFFEB, 0, Qt::Key_Meta, 0, u"", nullptr, false},
    {"Menu", nullptr, 135, 0xFF67, 0, Qt::Key_Menu, 0, u"", nullptr, false},
    // Dead keys where a German layout has them.
    {"dead_acute", "dead_grave", 21, 0xFE51, 0xFE50, Qt::Key_Dead_Acute, Qt::Key_Dead_Grave, u"",
     u"", false},
    {"dead_circumflex", nullptr, 49, 0xFE52, 0, Qt::Key_Dead_Circumflex, 0, u"", nullptr, false},
    {"dead_diaeresis", "dead_tilde", 48, 0xFE57, 0xFE53, Qt::Key_Dead_Diaeresis, Qt::Key_Dead_Tilde,
     u"", u"", false},
};

// Aliases X accepts for the same keysyms.
constexpr const char* aliases[][2] = {
    {"Page_Up", "Prior"},        {"Page_Down", "Next"}, {"KP_Page_Up", "KP_Prior"},
    {"KP_Page_Down", "KP_Next"}, {"Enter", "Return"},   {"Esc", "Escape"},
};

// The US letters by place.
constexpr unsigned letterKeycodes[26] = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                         57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};

// One Cyrillic letter. Only the lower-case name and keysym are stored; the upper-case ones are
// worked out from them at lookup.
struct CyrillicRow {
    const char* name; // after "Cyrillic_", lower case
    unsigned keysym;  // lower case; upper case is 0x20 above (Cyrillic_io excepted)
    char16_t lower;
    char16_t upper;
    unsigned keycode; // on the Russian layout
};

// Rows follow the keysym values, 0x6C0 to 0x6DF, which is not alphabetical order; io lies outside
// that run and comes last. Keycodes are places on the keyboard shared with the Latin letters: "a"
// has 41, which is F in letterKeycodes.
constexpr CyrillicRow cyrillicRows[] = {
    {"yu", 0x6C0, u'ю', u'Ю', 60},       {"a", 0x6C1, u'а', u'А', 41},
    {"be", 0x6C2, u'б', u'Б', 59},       {"tse", 0x6C3, u'ц', u'Ц', 25},
    {"de", 0x6C4, u'д', u'Д', 46},       {"ie", 0x6C5, u'е', u'Е', 28},
    {"ef", 0x6C6, u'ф', u'Ф', 38},       {"ghe", 0x6C7, u'г', u'Г', 30},
    {"ha", 0x6C8, u'х', u'Х', 34},       {"i", 0x6C9, u'и', u'И', 56},
    {"shorti", 0x6CA, u'й', u'Й', 24},   {"ka", 0x6CB, u'к', u'К', 27},
    {"el", 0x6CC, u'л', u'Л', 45},       {"em", 0x6CD, u'м', u'М', 55},
    {"en", 0x6CE, u'н', u'Н', 29},       {"o", 0x6CF, u'о', u'О', 44},
    {"pe", 0x6D0, u'п', u'П', 42},       {"ya", 0x6D1, u'я', u'Я', 52},
    {"er", 0x6D2, u'р', u'Р', 43},       {"es", 0x6D3, u'с', u'С', 54},
    {"te", 0x6D4, u'т', u'Т', 57},       {"u", 0x6D5, u'у', u'У', 26},
    {"zhe", 0x6D6, u'ж', u'Ж', 47},      {"ve", 0x6D7, u'в', u'В', 40},
    {"softsign", 0x6D8, u'ь', u'Ь', 58}, {"yeru", 0x6D9, u'ы', u'Ы', 39},
    {"ze", 0x6DA, u'з', u'З', 33},       {"sha", 0x6DB, u'ш', u'Ш', 31},
    {"e", 0x6DC, u'э', u'Э', 48},        {"shcha", 0x6DD, u'щ', u'Щ', 32},
    {"che", 0x6DE, u'ч', u'Ч', 53},      {"hardsign", 0x6DF, u'ъ', u'Ъ', 35},
    {"io", 0x6A3, u'ё', u'Ё', 49},
};

// Null gives a null QString; otherwise the text is read up to its terminating zero, so the
// literals need no length.
QString textOf(const char16_t* text) {
    return text != nullptr ? QString::fromUtf16(text) : QString();
}

// Copies a row into the form callers use. A zero keysymShift or qtKeyShift is copied as it is, so
// whoever presses the key must read it as "no separate level 2". The letter flag keeps its default
// of false, since Caps Lock must not turn 1 into an exclamation mark.
PhysicalKey keyOf(const NamedRow& row) {
    PhysicalKey key;
    key.keycode = row.keycode;
    key.keysym = row.keysym;
    key.keysymShift = row.keysymShift;
    key.qtKey = row.qtKey;
    key.qtKeyShift = row.qtKeyShift;
    key.text = textOf(row.text);
    // Tests the pointer and not the text: Tab's empty textShift has to stay empty, and must not
    // fall back to the tab character of level 1.
    key.textShift = row.textShift != nullptr ? textOf(row.textShift) : key.text;
    key.keypad = row.keypad;
    return key;
}

// Builds a Latin letter from its place in the alphabet. The index must be 0 to 25, which both
// callers ensure by testing the character's range first. Index 2 gives keycode 54, keysyms 'c' and
// 'C', and Qt::Key_C.
PhysicalKey letterKey(int index) {
    PhysicalKey key;
    key.keycode = letterKeycodes[index];
    key.keysym = 'a' + index;
    key.keysymShift = 'A' + index;
    // Qt has one key code per letter whatever its case, and the codes run on from Key_A, so both
    // levels get the same value. Case shows only in the keysym and the text.
    key.qtKey = key.qtKeyShift = Qt::Key_A + index;
    key.text = QString(QChar('a' + index));
    key.textShift = QString(QChar('A' + index));
    key.letter = true;
    return key;
}

// Builds a Cyrillic letter from its row, marked as a letter like the Latin ones so that Caps Lock
// acts on it.
PhysicalKey cyrillicKey(const CyrillicRow& row) {
    PhysicalKey key;
    key.keycode = row.keycode;
    key.keysym = row.keysym;
    // Upper case is 0x20 above lower case in the main run, so yu goes from 0x6C0 to 0x6E0. For io
    // the distance is 0x10, from 0x6A3 to 0x6B3, and the general rule would name a wrong keysym.
    key.keysymShift = row.keysym == 0x6A3 ? 0x6B3 : row.keysym + 0x20;
    // Qt identifies a letter key without a constant of its own by the Unicode value of its
    // upper-case form, at both levels.
    key.qtKey = key.qtKeyShift = row.upper;
    key.text = QString(QChar(row.lower));
    key.textShift = QString(QChar(row.upper));
    key.letter = true;
    return key;
}

} // namespace

// Names are case-sensitive. "KP_2" matches the nameShift of the KP_Down row and comes back as that
// key with shifted set, whereas "KP_Down" gives the same key unshifted.
std::optional<NamedKey> keyNamed(const std::string& name) {
    std::string wanted = name;
    // Aliases are replaced before any lookup, so the tables need just one spelling: "Esc" becomes
    // "Escape". No replacement is itself an alias, so the order of the pairs does not matter.
    for (auto& alias : aliases)
        if (wanted == alias[0]) wanted = alias[1];
    // The length test keeps longer names such as "space" out of the letter branch. One-character
    // digits pass both letter tests and are found in namedRows.
    if (wanted.size() == 1 && wanted[0] >= 'a' && wanted[0] <= 'z')
        return NamedKey{letterKey(wanted[0] - 'a'), false};
    if (wanted.size() == 1 && wanted[0] >= 'A' && wanted[0] <= 'Z')
        return NamedKey{letterKey(wanted[0] - 'A'), true};
    for (const NamedRow& row : namedRows) {
        if (wanted == row.name) return NamedKey{keyOf(row), false};
        if (row.nameShift != nullptr && wanted == row.nameShift) return NamedKey{keyOf(row), true};
    }
    const std::string prefix = "Cyrillic_";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test that does not scan the rest of the name.
    if (wanted.rfind(prefix, 0) == 0) {
        std::string rest = wanted.substr(prefix.size());
        for (const CyrillicRow& row : cyrillicRows) {
            std::string lower = row.name, upper = row.name;
            // Upper case is the whole name in capitals: "Cyrillic_YA" is the shifted ya, while
            // "Cyrillic_Ya" matches neither form. The cast is needed because toupper is undefined
            // for negative char values.
            for (char& c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            if (rest == lower) return NamedKey{cyrillicKey(row), false};
            if (rest == upper) return NamedKey{cyrillicKey(row), true};
        }
    }
    return std::nullopt;
}

// Gives the key together with the level that types c: 'a' and 'A' differ only in the shifted flag.
std::optional<NamedKey> keyTyping(char16_t c) {
    if (c >= 'a' && c <= 'z') return NamedKey{letterKey(c - 'a'), false};
    if (c >= 'A' && c <= 'Z') return NamedKey{letterKey(c - 'A'), true};
    for (const NamedRow& row : namedRows) {
        // Without this, characters that the main block also types could come from the keypad: '*'
        // would find KP_Multiply only if Shift+8 did not stand earlier, and its digits need Num
        // Lock.
        if (row.keypad) continue;
        // Only a text of exactly one code unit counts. The first row wins: '<' is typed by the
        // comma key with Shift, not by the later less_102 row.
        if (row.text != nullptr && row.text[0] == c && row.text[1] == 0)
            return NamedKey{keyOf(row), false};
        if (row.textShift != nullptr && row.textShift[0] == c && row.textShift[1] == 0)
            return NamedKey{keyOf(row), true};
    }
    for (const CyrillicRow& row : cyrillicRows) {
        if (row.lower == c) return NamedKey{cyrillicKey(row), false};
        if (row.upper == c) return NamedKey{cyrillicKey(row), true};
    }
    // Dead keys have empty texts, so an accented character such as 'é' ends here; composing it is
    // left to the caller.
    return std::nullopt;
}
