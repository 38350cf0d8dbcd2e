/*
 * Turns a Qt key event into the numbers a key message carries. translateKey drives it: it reads
 * the modifiers, has virtualKeyOf find the virtual key through the tables, takes the scan code
 * from the X keycode or, for an event without one, from the virtual key just found, and decides
 * last whether the key is a system key. KeyStroke::lParam then packs the finished stroke. The
 * tables are constant and nothing is kept between calls, so a result depends on the event alone.
 */
#include "platform/qt/keyboard_translate.h"

#include <algorithm>
#include <iterator>

#include <QKeyEvent>

namespace {

// Searched by keysym, so a keysym may stand in one row, while several may share a virtual key:
// both Shift keysyms, 0xFFE1 and 0xFFE2, give VK_SHIFT and the side is lost.
struct KeysymRow {
    quint32 keysym;
    UINT virtualKey;
};

// Keys named by their keysym whatever their place. The keypad's keysyms follow Num Lock: KP_Down
// with it off, KP_2 with it on.
constexpr KeysymRow keysymRows[] = {
    {0xFF08, VK_BACK},     {0xFF09, VK_TAB},      {0xFE20, VK_TAB}, // ISO_Left_Tab: Shift+Tab
    {0xFF0D, VK_RETURN},   {0xFF13, VK_PAUSE},    {0xFF14, VK_SCROLL},   {0xFF1B, VK_ESCAPE},
    {0xFF50, VK_HOME},     {0xFF51, VK_LEFT},     {0xFF52, VK_UP},       {0xFF53, VK_RIGHT},
    {0xFF54, VK_DOWN},     {0xFF55, VK_PRIOR},    {0xFF56, VK_NEXT},     {0xFF57, VK_END},
    {0xFF61, VK_SNAPSHOT}, {0xFF63, VK_INSERT},   {0xFF67, VK_APPS},     {0xFF7F, VK_NUMLOCK},
    {0xFF80, VK_SPACE},    {0xFF8D, VK_RETURN}, // KP_Enter
    {0xFF95, VK_HOME},     {0xFF96, VK_LEFT},     {0xFF97, VK_UP},       {0xFF98, VK_RIGHT},
    {0xFF99, VK_DOWN},     {0xFF9A, VK_PRIOR},    {0xFF9B, VK_NEXT},     {0xFF9C, VK_END},
    {0xFF9D, VK_CLEAR}, // KP_Begin: keypad 5
    {0xFF9E, VK_INSERT},   {0xFF9F, VK_DELETE},   {0xFFAA, VK_MULTIPLY}, {0xFFAB, VK_ADD},
    {0xFFAC, VK_DECIMAL},  {0xFFAD, VK_SUBTRACT}, {0xFFAE, VK_DECIMAL},  {0xFFAF, VK_DIVIDE},
    {0xFFB0, VK_NUMPAD0},  {0xFFB1, VK_NUMPAD1},  {0xFFB2, VK_NUMPAD2},  {0xFFB3, VK_NUMPAD3},
    {0xFFB4, VK_NUMPAD4},  {0xFFB5, VK_NUMPAD5},  {0xFFB6, VK_NUMPAD6},  {0xFFB7, VK_NUMPAD7},
    {0xFFB8, VK_NUMPAD8},  {0xFFB9, VK_NUMPAD9},  {0xFFE1, VK_SHIFT},    {0xFFE2, VK_SHIFT},
    {0xFFE3, VK_CONTROL},  {0xFFE4, VK_CONTROL},  {0xFFE5, VK_CAPITAL},  {0xFFE7, VK_LWIN},
    {0xFFE9, VK_MENU},     {0xFFEA, VK_MENU},     {0xFFEB, VK_LWIN},     {0xFFEC, VK_RWIN},
    {0xFE03, VK_MENU},     {0xFFFF, VK_DELETE},   {0x0020, VK_SPACE},
};

// The keycode is the raw X number, without the 8 that scanCodeOfKeycode takes off. Keys such as
// Tab or Return have no row, since their keysyms are found first.
struct KeycodeRow {
    quint32 keycode;
    UINT virtualKey;
};

// The main block by place (X keycodes of evdev, US layout names), for keys whose keysym says
// nothing a virtual key can use: digits, punctuation, letters of non-Latin layouts.
constexpr KeycodeRow keycodeRows[] = {
    {10, '1'},           {11, '2'},         {12, '3'},      {13, '4'},        {14, '5'},
    {15, '6'},           {16, '7'},         {17, '8'},      {18, '9'},        {19, '0'},
    {20, VK_OEM_MINUS},  {21, VK_OEM_PLUS}, {24, 'Q'},      {25, 'W'},        {26, 'E'},
    {27, 'R'},           {28, 'T'},         {29, 'Y'},      {30, 'U'},        {31, 'I'},
    {32, 'O'},           {33, 'P'},         {34, VK_OEM_4}, {35, VK_OEM_6},   {38, 'A'},
    {39, 'S'},           {40, 'D'},         {41, 'F'},      {42, 'G'},        {43, 'H'},
    {44, 'J'},           {45, 'K'},         {46, 'L'},      {47, VK_OEM_1},   {48, VK_OEM_7},
    {49, VK_OEM_3},      {51, VK_OEM_5},    {52, 'Z'},      {53, 'X'},        {54, 'C'},
    {55, 'V'},           {56, 'B'},         {57, 'N'},      {58, 'M'},        {59, VK_OEM_COMMA},
    {60, VK_OEM_PERIOD}, {61, VK_OEM_2},    {65, VK_SPACE}, {94, VK_OEM_102},
};

// Serves both the general and the keypad table. A key's plain and shifted characters need a row
// each, because Qt's code follows the character typed: Key_Equal and Key_Plus both lead to
// VK_OEM_PLUS.
struct QtKeyRow {
    int key;
    UINT virtualKey;
};

// Events made without native codes (QTest's), by Qt's key code; punctuation as on a US keyboard.
constexpr QtKeyRow qtKeyRows[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Dead_Grave, VK_OEM_3},
    {Qt::Key_Dead_Acute, VK_OEM_7},
    {Qt::Key_Dead_Circumflex, '6'},
    {Qt::Key_Dead_Tilde, VK_OEM_3},
    {Qt::Key_Dead_Diaeresis, VK_OEM_7},
};

// The same keys on the keypad (Qt's KeypadModifier).
constexpr QtKeyRow qtKeypadRows[] = {
    {Qt::Key_0, VK_NUMPAD0},         {Qt::Key_1, VK_NUMPAD1},      {Qt::Key_2, VK_NUMPAD2},
    {Qt::Key_3, VK_NUMPAD3},         {Qt::Key_4, VK_NUMPAD4},      {Qt::Key_5, VK_NUMPAD5},
    {Qt::Key_6, VK_NUMPAD6},         {Qt::Key_7, VK_NUMPAD7},      {Qt::Key_8, VK_NUMPAD8},
    {Qt::Key_9, VK_NUMPAD9},         {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},       {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Slash, VK_DIVIDE},      {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Clear, VK_CLEAR},
};

// Cyrillic letters of the Russian layout by place, for events made without native codes.
constexpr char16_t russianLayout[][2] = {
    {u'Й', 'Q'},          {u'Ц', 'W'},           {u'У', 'E'},      {u'К', 'R'}, {u'Е', 'T'},
    {u'Н', 'Y'},          {u'Г', 'U'},           {u'Ш', 'I'},      {u'Щ', 'O'}, {u'З', 'P'},
    {u'Х', VK_OEM_4},     {u'Ъ', VK_OEM_6},      {u'Ф', 'A'},      {u'Ы', 'S'}, {u'В', 'D'},
    {u'А', 'F'},          {u'П', 'G'},           {u'Р', 'H'},      {u'О', 'J'}, {u'Л', 'K'},
    {u'Д', 'L'},          {u'Ж', VK_OEM_1},      {u'Э', VK_OEM_7}, {u'Я', 'Z'}, {u'Ч', 'X'},
    {u'С', 'C'},          {u'М', 'V'},           {u'И', 'B'},      {u'Т', 'N'}, {u'Ь', 'M'},
    {u'Б', VK_OEM_COMMA}, {u'Ю', VK_OEM_PERIOD}, {u'Ё', VK_OEM_3},
};

// Searched by virtual key, so a key that exists on both sides gets one code: VK_SHIFT gives 0x2A,
// the left Shift, whichever was meant. Scan codes may repeat, as VK_HOME and VK_NUMPAD7 share 0x47
// and differ in the extended bit.
struct VkScanRow {
    UINT virtualKey;
    UINT scanCode;
    bool extended; // the dedicated key; its keypad twin (Qt's KeypadModifier) is not extended
};

// Set-1 scan codes of a US keyboard, for events made without an X keycode.
constexpr VkScanRow vkScanRows[] = {
    {VK_ESCAPE, 0x01, false},     {'1', 0x02, false},        {'2', 0x03, false},
    {'3', 0x04, false},           {'4', 0x05, false},        {'5', 0x06, false},
    {'6', 0x07, false},           {'7', 0x08, false},        {'8', 0x09, false},
    {'9', 0x0A, false},           {'0', 0x0B, false},        {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PLUS, 0x0D, false},   {VK_BACK, 0x0E, false},    {VK_TAB, 0x0F, false},
    {'Q', 0x10, false},           {'W', 0x11, false},        {'E', 0x12, false},
    {'R', 0x13, false},           {'T', 0x14, false},        {'Y', 0x15, false},
    {'U', 0x16, false},           {'I', 0x17, false},        {'O', 0x18, false},
    {'P', 0x19, false},           {VK_OEM_4, 0x1A, false},   {VK_OEM_6, 0x1B, false},
    {VK_RETURN, 0x1C, false},     {VK_CONTROL, 0x1D, false}, {'A', 0x1E, false},
    {'S', 0x1F, false},           {'D', 0x20, false},        {'F', 0x21, false},
    {'G', 0x22, false},           {'H', 0x23, false},        {'J', 0x24, false},
    {'K', 0x25, false},           {'L', 0x26, false},        {VK_OEM_1, 0x27, false},
    {VK_OEM_7, 0x28, false},      {VK_OEM_3, 0x29, false},   {VK_SHIFT, 0x2A, false},
    {VK_OEM_5, 0x2B, false},      {'Z', 0x2C, false},        {'X', 0x2D, false},
    {'C', 0x2E, false},           {'V', 0x2F, false},        {'B', 0x30, false},
    {'N', 0x31, false},           {'M', 0x32, false},        {VK_OEM_COMMA, 0x33, false},
    {VK_OEM_PERIOD, 0x34, false}, {VK_OEM_2, 0x35, false},   {VK_MULTIPLY, 0x37, false},
    {VK_MENU, 0x38, false},       {VK_SPACE, 0x39, false},   {VK_CAPITAL, 0x3A, false},
    {VK_F1, 0x3B, false},         {VK_F1 + 1, 0x3C, false},  {VK_F1 + 2, 0x3D, false},
    {VK_F1 + 3, 0x3E, false},     {VK_F1 + 4, 0x3F, false},  {VK_F1 + 5, 0x40, false},
    {VK_F1 + 6, 0x41, false},     {VK_F1 + 7, 0x42, false},  {VK_F1 + 8, 0x43, false},
    {VK_F10, 0x44, false},        {VK_NUMLOCK, 0x45, true},  {VK_SCROLL, 0x46, false},
    {VK_HOME, 0x47, true},        {VK_UP, 0x48, true},       {VK_PRIOR, 0x49, true},
    {VK_SUBTRACT, 0x4A, false},   {VK_LEFT, 0x4B, true},     {VK_CLEAR, 0x4C, false},
    {VK_RIGHT, 0x4D, true},       {VK_ADD, 0x4E, false},     {VK_END, 0x4F, true},
    {VK_DOWN, 0x50, true},        {VK_NEXT, 0x51, true},     {VK_INSERT, 0x52, true},
    {VK_DELETE, 0x53, true},      {VK_OEM_102, 0x56, false}, {VK_F1 + 10, 0x57, false},
    {VK_F1 + 11, 0x58, false},    {VK_NUMPAD7, 0x47, false}, {VK_NUMPAD8, 0x48, false},
    {VK_NUMPAD9, 0x49, false},    {VK_NUMPAD4, 0x4B, false}, {VK_NUMPAD5, 0x4C, false},
    {VK_NUMPAD6, 0x4D, false},    {VK_NUMPAD1, 0x4F, false}, {VK_NUMPAD2, 0x50, false},
    {VK_NUMPAD3, 0x51, false},    {VK_NUMPAD0, 0x52, false}, {VK_DECIMAL, 0x53, false},
    {VK_DIVIDE, 0x35, true},      {VK_SNAPSHOT, 0x37, true}, {VK_PAUSE, 0x45, false},
    {VK_LWIN, 0x5B, true},        {VK_RWIN, 0x5C, true},     {VK_APPS, 0x5D, true},
};

// Needed where subtracting 8 from the keycode no longer yields the set-1 code. Keycode 127 (Pause)
// shares 0x45 with Num Lock, and its false flag is what tells the two apart.
struct ExtendedRow {
    quint32 keycode;
    UINT scanCode;
    bool extended;
};

// evdev keycodes past the classic block, with the set-1 codes the window system reports.
constexpr ExtendedRow extendedRows[] = {
    {104, 0x1C, true},  {105, 0x1D, true}, {106, 0x35, true}, {107, 0x37, true}, {108, 0x38, true},
    {110, 0x47, true},  {111, 0x48, true}, {112, 0x49, true}, {113, 0x4B, true}, {114, 0x4D, true},
    {115, 0x4F, true},  {116, 0x50, true}, {117, 0x51, true}, {118, 0x52, true}, {119, 0x53, true},
    {127, 0x45, false}, {133, 0x5B, true}, {134, 0x5C, true}, {135, 0x5D, true},
};

// Linear search over a fixed table; get picks the field to compare. The first match wins, so a
// later row with the same key would have no effect. The pointer leads into the table itself and
// stays valid; null means no row.
template <class Row, std::size_t N, class Key, class Get>
const Row* findRow(const Row (&rows)[N], Key key, Get get) {
    auto it = std::find_if(std::begin(rows), std::end(rows),
                           [&](const Row& row) { return get(row) == key; });
    return it == std::end(rows) ? nullptr : it;
}

// Goes from the most specific source to the least and returns at the first hit, so the order of
// the steps is the rule: a keysym row beats the key's place, and the place beats Qt's key code. A
// source that is zero or has no row passes on to the next.
UINT virtualKeyOf(const QKeyEvent& event, bool keypad) {
    const quint32 keysym = event.nativeVirtualKey();
    if (keysym != 0) {
        if (auto* row = findRow(keysymRows, keysym, [](auto& r) { return r.keysym; }))
            return row->virtualKey;
        // Both ranges run without gaps, so the offset carries over: keysym 0xFFC1 is 3 past 0xFFBE
        // and gives VK_F1 + 3, which is F4.
        if (keysym >= 0xFFBE && keysym <= 0xFFD5) // F1..F24
            return VK_F1 + (keysym - 0xFFBE);
        // The virtual key of a Latin letter is its capital's ASCII code, so 'q' and 'Q' both give
        // 'Q'. Letters go by keysym and not by place, which lets a layout that moves them keep its
        // own shortcuts. Digits are left out on purpose of the place lookup below: keycode 10 is
        // '1' whether it typed 1 or an exclamation mark.
        if (keysym >= 'a' && keysym <= 'z') return keysym - 'a' + 'A';
        if (keysym >= 'A' && keysym <= 'Z') return keysym;
    }
    // A Cyrillic keysym has matched nothing so far; its place decides, so keycode 24 gives 'Q'
    // whatever letter is on it.
    if (const quint32 keycode = event.nativeScanCode(); keycode != 0)
        if (auto* row = findRow(keycodeRows, keycode, [](auto& r) { return r.keycode; }))
            return row->virtualKey;

    // Reached by events without native codes, and also by native ones that the tables above don't
    // know.
    const int key = event.key();
    // Must come before the digit test: Key_5 is VK_NUMPAD5 on the keypad and '5' elsewhere. Keypad
    // keys without a row here, such as the arrows, fall through to the general table.
    if (keypad)
        if (auto* row = findRow(qtKeypadRows, key, [](auto& r) { return r.key; }))
            return row->virtualKey;
    // Qt's codes for A to Z and 0 to 9 are their ASCII codes, as the virtual keys are, so no table
    // is needed.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return UINT(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    if (auto* row = findRow(qtKeyRows, key, [](auto& r) { return r.key; })) return row->virtualKey;
    // A code whose capital doesn't fit in 16 bits becomes 0, which no row holds; a bare cast could
    // cut a large key code down to a Cyrillic letter.
    char16_t upper =
        QChar::toUpper(char32_t(key)) <= 0xFFFF ? char16_t(QChar::toUpper(char32_t(key))) : 0;
    for (auto& row : russianLayout)
        if (row[0] == upper) return row[1];
    // No virtual key is known; translateKey still fills in the rest of the stroke.
    return 0;
}

} // namespace

// Case is folded first, so a small Cyrillic letter finds its capital's row. The result need not be
// a letter key: some Cyrillic letters lie on punctuation keys such as VK_OEM_1.
UINT virtualKeyOfLetter(QChar letter) {
    const char16_t upper = letter.toUpper().unicode();
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) return upper;
    for (auto& row : russianLayout)
        if (row[0] == upper) return row[1];
    return 0;
}

ScanCode scanCodeOfKeycode(quint32 keycode) {
    // X keycodes are evdev codes plus 8. The type is unsigned, so without this test a smaller
    // keycode would wrap around in the subtraction.
    if (keycode < 8) return {};
    // Below this, evdev codes are the set-1 codes themselves.
    if (keycode - 8 < 89) {
        // Covers keycodes 8 to 96. Keycode 24 gives 16, which is 0x10, the Q key; keycode 77 gives
        // 0x45, Num Lock.
        UINT code = keycode - 8;
        return {code, code == 0x45}; // Num Lock is reported as an extended key
    }
    // Here the keypad's twins part: keycode 80 came out above as plain 0x48, while the arrow key's
    // 111 has the same code with the extended bit.
    if (auto* row = findRow(extendedRows, keycode, [](auto& r) { return r.keycode; }))
        return {row->scanCode, row->extended};
    // A code of 0 stands for an unlisted key, and callers get no other sign of it.
    return {};
}

// The result counts from 1, which leaves 0 free to mean no dead key: keysym 0xFE50 gives 1 and
// 0xFE5C gives 13.
int deadKeyIndex(const QKeyEvent& event) {
    quint32 keysym = event.nativeVirtualKey();
    if (keysym >= firstDeadKeysym && keysym <= lastDeadKeysym)
        return int(keysym - firstDeadKeysym) + 1;
    // Qt lists its dead keys in the same order as the keysyms, so both ways give one index for one
    // key.
    if (event.key() >= firstDeadQtKey && event.key() <= lastDeadQtKey)
        return event.key() - firstDeadQtKey + 1;
    return 0;
}

// The order of the steps matters: the keypad flag goes into the virtual key, the virtual key into
// the fallback scan code, and the corrected Alt state into the system flag.
KeyStroke translateKey(const QKeyEvent& event) {
    KeyStroke stroke;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    stroke.keypad = modifiers & Qt::KeypadModifier;
    stroke.shiftDown = modifiers & Qt::ShiftModifier;
    stroke.ctrlDown = modifiers & Qt::ControlModifier;
    stroke.altDown = modifiers & Qt::AltModifier;
    // An Alt key going down is held itself, whichever side: the toolkit leaves the Alt bit off
    // the right one's press on some keymaps, which made it an ordinary key.
    const quint32 keysym = event.nativeVirtualKey();
    // Keysym 0xFE03 also becomes VK_MENU but is not in this test, so its press counts as Alt when
    // the event's modifiers say so. Qt's key code is consulted just for events without a keysym.
    if (event.type() == QEvent::KeyPress &&
        (keysym == 0xFFE9 || keysym == 0xFFEA || (keysym == 0 && event.key() == Qt::Key_Alt)))
        stroke.altDown = true;
    stroke.repeated = event.isAutoRepeat();
    stroke.virtualKey = virtualKeyOf(event, stroke.keypad);

    // A keycode settles the matter even when it is unlisted: the scan code is then 0, and the
    // table by virtual key is not tried.
    if (event.nativeScanCode() != 0) {
        ScanCode scan = scanCodeOfKeycode(event.nativeScanCode());
        stroke.scanCode = scan.code;
        stroke.extended = scan.extended;
    } else if (auto* row =
                   findRow(vkScanRows, stroke.virtualKey, [](auto& r) { return r.virtualKey; })) {
        stroke.scanCode = row->scanCode;
        // The rows describe the dedicated keys, so the keypad flag clears the bit: VK_LEFT is 0x4B
        // extended from the arrow key and plain 0x4B from the keypad.
        stroke.extended = row->extended && !stroke.keypad;
        // Enter and Divide work the other way round: their keypad keys are the extended ones, so
        // the flag just set is replaced.
        if (stroke.virtualKey == VK_RETURN || stroke.virtualKey == VK_DIVIDE)
            stroke.extended = stroke.keypad;
    }
    // Control rules out both cases: Alt+Q is a system key, while Ctrl+Alt+Q and Ctrl+F10 go out as
    // ordinary keys. Needs altDown and virtualKey in their final state.
    stroke.system = !stroke.ctrlDown && (stroke.altDown || stroke.virtualKey == VK_F10);
    return stroke;
}

LPARAM KeyStroke::lParam() const {
    // The low word holds the repeat count and the scan code starts at bit 16: Q (0x10) with no
    // flags gives 0x00100001. The mask keeps a wider code from spilling into the flag bits above.
    LPARAM value = 1 | (LPARAM(scanCode & 0xFF) << 16);
    if (extended) value |= KF_EXTENDED_BIT;
    // F10 pressed alone is a system key without Alt, so it leaves this bit clear.
    if (system && altDown) value |= KF_CONTEXT_BIT;
    if (repeated) value |= KF_PREVIOUS_BIT;
    return value;
}
