/*
 * Turns one key press into character messages, carrying a waiting dead key from one call to the
 * next in pendingDeadKey. characterMessagesOf first asks whether the key is itself a dead key and,
 * if not, takes its characters from baseCharacters and tries to join them with the waiting mark.
 * Calls must follow the order of the key presses, once for each, or marks land on the wrong
 * character.
 */
#include "platform/qt/keyboard_chars.h"

#include <QString>

namespace {

struct DeadKeyRow {
    char16_t spacing;   // what the dead key shows alone
    char16_t combining; // the mark it puts on the next character
};

// Dead grave to dead ogonek, in the order of their keysyms.
constexpr DeadKeyRow deadKeys[] = {
    {u'`', 0x0300},   {0x00B4, 0x0301}, {u'^', 0x0302},   {u'~', 0x0303},   {0x00AF, 0x0304},
    {0x02D8, 0x0306}, {0x02D9, 0x0307}, {0x00A8, 0x0308}, {0x02DA, 0x030A}, {0x02DD, 0x030B},
    {0x02C7, 0x030C}, {0x00B8, 0x0327}, {0x02DB, 0x0328},
};

int pendingDeadKey = 0; // index + 1 into deadKeys, 0 when none waits

// What the key types before dead keys are applied, as the window system's translation gives it.
std::u16string baseCharacters(const QKeyEvent& event, const KeyStroke& stroke) {
    const UINT vk = stroke.virtualKey;
    if (vk == VK_DELETE) return {};
    // Control with Alt held skips this branch and gets the text the event carries.
    if (stroke.ctrlDown && !stroke.altDown) {
        // Control+C gives 'C' - 'A' + 1 = 3.
        if (vk >= 'A' && vk <= 'Z') return std::u16string(1, char16_t(vk - 'A' + 1));
        switch (vk) {
        case VK_OEM_4:
            return u"\x1B";
        case VK_OEM_5:
        case VK_OEM_102:
            return u"\x1C";
        case VK_OEM_6:
            return u"\x1D";
        case '2':
            // The length is given because a literal holding only a null would convert to an empty
            // string, which means no character.
            return stroke.shiftDown ? std::u16string(1, u'\0') : std::u16string();
        case '6':
            return stroke.shiftDown ? u"\x1E" : u"";
        case VK_OEM_MINUS:
            return stroke.shiftDown ? u"\x1F" : u"";
        case VK_RETURN:
            return u"\n";
        case VK_BACK:
            return u"\x7F";
        case VK_SPACE:
            return u" ";
        case VK_ESCAPE:
            return u"\x1B";
        default:
            return {};
        }
    }
    switch (vk) {
    case VK_RETURN:
        return u"\r";
    case VK_BACK:
        return u"\b";
    case VK_TAB:
        return u"\t";
    case VK_ESCAPE:
        return u"\x1B";
    default:
        break;
    }
    std::u16string units;
    for (QChar c : event.text())
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) units.push_back(c.unicode());
    return units;
}

} // namespace

void forgetDeadKey() {
    pendingDeadKey = 0;
}

std::vector<CharMessage> characterMessagesOf(const QKeyEvent& event, const KeyStroke& stroke) {
    const UINT charMessage = stroke.system && stroke.altDown ? WM_SYSCHAR : WM_CHAR;
    std::vector<CharMessage> out;

    if (int dead = deadKeyIndex(event); dead != 0) {
        // A second dead key does not combine with the first: the first goes out as an ordinary
        // character and the second waits instead.
        if (pendingDeadKey != 0) out.push_back({charMessage, deadKeys[pendingDeadKey - 1].spacing});
        pendingDeadKey = dead;
        out.push_back(
            {stroke.system ? UINT(WM_SYSDEADCHAR) : WM_DEADCHAR, deadKeys[dead - 1].spacing});
        return out;
    }

    std::u16string units = baseCharacters(event, stroke);
    if (units.empty())
        return out; // a key without a character (Shift, an arrow) leaves a dead key waiting
    if (pendingDeadKey != 0) {
        const DeadKeyRow& dead = deadKeys[pendingDeadKey - 1];
        // Spent whatever follows, so the mark can affect one key's characters at most.
        pendingDeadKey = 0;
        if (units == u" ") {
            out.push_back({charMessage, dead.spacing});
            return out;
        }
        if (units.size() == 1) {
            QString composed = (QString(QChar(units[0])) + QChar(dead.combining))
                                   .normalized(QString::NormalizationForm_C);
            // The mark follows its base, as normalization needs: e with 0x0301 becomes the single
            // unit 0x00E9. With q nothing composes, two units remain, and the code below sends
            // 0x00B4 and then q.
            if (composed.size() == 1) {
                out.push_back({charMessage, composed.at(0).unicode()});
                return out;
            }
        }
        out.push_back({charMessage, dead.spacing});
    }
    // A character outside the BMP goes out as two messages, high surrogate first, in the order of
    // the event's text.
    for (char16_t unit : units)
        out.push_back({charMessage, unit});
    return out;
}
