/*
 * Presses keys by name through the test driver and checks the messages that a window records for
 * them. A key press first passes the message filter, which can consume it; otherwise the window
 * gets the key-down, followed by a character message if the key types something. The two tables
 * cover the key codes and the characters, and the tests after them cover order, key state,
 * repeats, the filter, dialogs, dead keys and focus. Num Lock, Caps Lock and the filter are held
 * by the driver and not by the window, so the fixture resets them and a test that changes a lock
 * in between puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "recording_window.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDriver::init();
        TestDriver::setNumLock(false);
        TestDriver::setCapsLock(false);
        ASSERT_TRUE(TestDriver::createWindow(window, 300, 200));
        // Drops what the window recorded while it was being created, so the counts start from the
        // keys of the test.
        window.messages.clear();
    }
    void TearDown() override {
        // A filter may capture locals of a test by reference, so it must not stay installed for
        // the keys of the next one.
        TestDriver::setMessageFilter({});
        TestDriver::setNumLock(false);
    }

    // The key-down of the key itself, after those of any modifiers pressed with it.
    RecordingWindow::Message lastKeyDown() const {
        // Searches from the end, so for Ctrl+Shift+Delete it finds Delete and not the modifiers
        // pressed before it.
        for (auto it = window.messages.rbegin(); it != window.messages.rend(); ++it)
            if (it->message == WM_KEYDOWN || it->message == WM_SYSKEYDOWN) return *it;
        // Without a key-down this is an empty message, which the callers' comparisons then report
        // as a mismatch.
        return {};
    }

    // Collects the wParam of each message of one kind as a UTF-16 unit, in order of arrival.
    // WM_CHAR and the system and dead characters are kept apart, so a character sent as the wrong
    // kind is noticed.
    std::u16string characters(UINT message = WM_CHAR) const {
        std::u16string out;
        for (const auto& m : window.only(message))
            out.push_back(char16_t(m.wParam));
        return out;
    }

    RecordingWindow window;
};

// One key press and the key-down expected from it; the table leaves character messages to
// charRows.
struct KeyRow {
    const char* keys;
    bool numLock;
    // Keys pressed with Alt, and F10 alone, arrive as WM_SYSKEYDOWN. Ctrl and Alt together give a
    // plain WM_KEYDOWN again.
    UINT message;
    UINT virtualKey;
    // Bits 0 to 15 hold the repeat count, 16 to 23 the scan code, bit 24 the extended flag and bit
    // 29 the Alt context. So 0x01500001 is one press of scan code 0x50 on the extended Down key,
    // while keypad 2 shares the scan code without the flag: 0x00500001. Alt+x has bit 29 set:
    // 0x202D0001.
    LPARAM lParam;
};

// Every key of the editor's key table, the keypad both ways, and the system keys: the message,
// the virtual key and the lParam (repeat 1, scan code, extended bit, context bit) Windows gives.
const KeyRow keyRows[] = {
    {"Down", false, WM_KEYDOWN, VK_DOWN, 0x01500001},
    {"Up", false, WM_KEYDOWN, VK_UP, 0x01480001},
    {"Left", false, WM_KEYDOWN, VK_LEFT, 0x014B0001},
    {"Right", false, WM_KEYDOWN, VK_RIGHT, 0x014D0001},
    {"Home", false, WM_KEYDOWN, VK_HOME, 0x01470001},
    {"End", false, WM_KEYDOWN, VK_END, 0x014F0001},
    {"Prior", false, WM_KEYDOWN, VK_PRIOR, 0x01490001},
    {"Next", false, WM_KEYDOWN, VK_NEXT, 0x01510001},
    {"Insert", false, WM_KEYDOWN, VK_INSERT, 0x01520001},
    {"Delete", false, WM_KEYDOWN, VK_DELETE, 0x01530001},
    {"Return", false, WM_KEYDOWN, VK_RETURN, 0x001C0001},
    {"BackSpace", false, WM_KEYDOWN, VK_BACK, 0x000E0001},
    {"Tab", false, WM_KEYDOWN, VK_TAB, 0x000F0001},
    {"Shift+Tab", false, WM_KEYDOWN, VK_TAB, 0x000F0001},
    {"Escape", false, WM_KEYDOWN, VK_ESCAPE, 0x00010001},
    {"Ctrl+s", false, WM_KEYDOWN, 'S', 0x001F0001},
    {"Ctrl+Shift+q", false, WM_KEYDOWN, 'Q', 0x00100001},
    {"Ctrl+n", false, WM_KEYDOWN, 'N', 0x00310001},
    {"Ctrl+k", false, WM_KEYDOWN, 'K', 0x00250001},
    {"Ctrl+l", false, WM_KEYDOWN, 'L', 0x00260001},
    {"Ctrl+Delete", false, WM_KEYDOWN, VK_DELETE, 0x01530001},
    {"KP_1", true, WM_KEYDOWN, VK_NUMPAD1, 0x004F0001},
    {"KP_2", true, WM_KEYDOWN, VK_NUMPAD2, 0x00500001},
    {"KP_3", true, WM_KEYDOWN, VK_NUMPAD3, 0x00510001},
    {"KP_4", true, WM_KEYDOWN, VK_NUMPAD4, 0x004B0001},
    {"KP_5", true, WM_KEYDOWN, VK_NUMPAD5, 0x004C0001},
    {"KP_6", true, WM_KEYDOWN, VK_NUMPAD6, 0x004D0001},
    {"KP_7", true, WM_KEYDOWN, VK_NUMPAD7, 0x00470001},
    {"KP_8", true, WM_KEYDOWN, VK_NUMPAD8, 0x00480001},
    {"KP_9", true, WM_KEYDOWN, VK_NUMPAD9, 0x00490001},
    {"KP_0", true, WM_KEYDOWN, VK_NUMPAD0, 0x00520001},
    {"KP_Decimal", true, WM_KEYDOWN, VK_DECIMAL, 0x00530001},
    {"Ctrl+KP_3", true, WM_KEYDOWN, VK_NUMPAD3, 0x00510001},
    {"KP_End", false, WM_KEYDOWN, VK_END, 0x004F0001},
    {"KP_Down", false, WM_KEYDOWN, VK_DOWN, 0x00500001},
    {"KP_Next", false, WM_KEYDOWN, VK_NEXT, 0x00510001},
    {"KP_Left", false, WM_KEYDOWN, VK_LEFT, 0x004B0001},
    {"KP_Begin", false, WM_KEYDOWN, VK_CLEAR, 0x004C0001},
    {"KP_Right", false, WM_KEYDOWN, VK_RIGHT, 0x004D0001},
    {"KP_Home", false, WM_KEYDOWN, VK_HOME, 0x00470001},
    {"KP_Up", false, WM_KEYDOWN, VK_UP, 0x00480001},
    {"KP_Prior", false, WM_KEYDOWN, VK_PRIOR, 0x00490001},
    {"KP_Insert", false, WM_KEYDOWN, VK_INSERT, 0x00520001},
    {"KP_Delete", false, WM_KEYDOWN, VK_DELETE, 0x00530001},
    // The name is the key: with Num Lock on, the key that reads KP_Down types a digit.
    {"KP_Down", true, WM_KEYDOWN, VK_NUMPAD2, 0x00500001},
    {"KP_2", false, WM_KEYDOWN, VK_DOWN, 0x00500001},
    {"KP_Enter", false, WM_KEYDOWN, VK_RETURN, 0x011C0001},
    {"KP_Divide", false, WM_KEYDOWN, VK_DIVIDE, 0x01350001},
    {"KP_Multiply", false, WM_KEYDOWN, VK_MULTIPLY, 0x00370001},
    {"KP_Subtract", false, WM_KEYDOWN, VK_SUBTRACT, 0x004A0001},
    {"KP_Add", false, WM_KEYDOWN, VK_ADD, 0x004E0001},
    {"F6", false, WM_KEYDOWN, VK_F6, 0x00400001},
    {"F10", false, WM_SYSKEYDOWN, VK_F10, 0x00440001},
    {"Alt+x", false, WM_SYSKEYDOWN, 'X', 0x202D0001},
    {"Alt+F4", false, WM_SYSKEYDOWN, VK_F1 + 3, 0x203E0001},
    {"Ctrl+Alt+x", false, WM_KEYDOWN, 'X', 0x002D0001},
    {"Alt_L", false, WM_SYSKEYDOWN, VK_MENU, 0x20380001},
    {"Alt_R", false, WM_SYSKEYDOWN, VK_MENU, 0x21380001},
    {"Shift_L", false, WM_KEYDOWN, VK_SHIFT, 0x002A0001},
    {"Shift_R", false, WM_KEYDOWN, VK_SHIFT, 0x00360001},
    {"Control_L", false, WM_KEYDOWN, VK_CONTROL, 0x001D0001},
    {"Control_R", false, WM_KEYDOWN, VK_CONTROL, 0x011D0001},
    {"a", false, WM_KEYDOWN, 'A', 0x001E0001},
    {"A", false, WM_KEYDOWN, 'A', 0x001E0001},
    {"1", false, WM_KEYDOWN, '1', 0x00020001},
    {"exclam", false, WM_KEYDOWN, '1', 0x00020001},
    {"minus", false, WM_KEYDOWN, VK_OEM_MINUS, 0x000C0001},
    {"comma", false, WM_KEYDOWN, VK_OEM_COMMA, 0x00330001},
    {"space", false, WM_KEYDOWN, VK_SPACE, 0x00390001},
    {"Cyrillic_ef", false, WM_KEYDOWN, 'A', 0x001E0001},
    {"Cyrillic_ha", false, WM_KEYDOWN, VK_OEM_4, 0x001A0001},
    {"Num_Lock", false, WM_KEYDOWN, VK_NUMLOCK, 0x01450001},
    {"Pause", false, WM_KEYDOWN, VK_PAUSE, 0x00450001},
};

} // namespace

// Plays the whole table in one window. The trace names the row in a failure, as the loop itself
// would not show which key was wrong.
TEST_F(KeyboardTest, EveryKeyGivesTheVirtualKeyAndLParamTheWindowSystemGives) {
    for (const KeyRow& row : keyRows) {
        SCOPED_TRACE(std::string(row.keys) + (row.numLock ? " with Num Lock" : ""));
        window.messages.clear();
        // Set for each row before its key, because a keypad key is a digit or a movement depending
        // on it, and because the Num_Lock row flips it by itself.
        TestDriver::setNumLock(row.numLock);
        TestDriver::key(row.keys);
        RecordingWindow::Message down = lastKeyDown();
        EXPECT_EQ(down.message, row.message);
        EXPECT_EQ(down.wParam, row.virtualKey);
        EXPECT_EQ(down.lParam, row.lParam) << std::hex << down.lParam;
        TestDriver::setNumLock(false);
    }
}

// The characters one key press must produce. An empty string is an expectation too: the key must
// send no character of that kind.
struct CharRow {
    const char* keys;
    bool numLock;
    std::u16string chars; // WM_CHAR units
    // Empty by default, so only the Alt rows have to fill it in.
    std::u16string sysChars = {};
};

// Ctrl with a letter gives the letter's low five bits: a is 1, z is 26 or 0x1a, and the bracket
// 0x5B becomes 0x1b, the same as Escape. Shift makes no difference there, and the Cyrillic letter
// on the A key gives 1 as well.
const CharRow charRows[] = {
    {"a", false, u"a"},
    {"A", false, u"A"},
    {"Shift+a", false, u"A"},
    {"Return", false, u"\r"},
    {"KP_Enter", false, u"\r"},
    {"BackSpace", false, u"\b"},
    {"Tab", false, u"\t"},
    {"Shift+Tab", false, u"\t"},
    {"Escape", false, u"\x1b"},
    {"space", false, u" "},
    {"Ctrl+a", false, u"\x01"},
    {"Ctrl+z", false, u"\x1a"},
    {"Ctrl+Shift+a", false, u"\x01"},
    {"Ctrl+bracketleft", false, u"\x1b"},
    {"Ctrl+Return", false, u"\n"},
    {"Ctrl+1", false, u""},
    {"Ctrl+Tab", false, u""},
    {"Ctrl+Cyrillic_ef", false, u"\x01"},
    {"Delete", false, u""},
    {"Insert", false, u""},
    {"Up", false, u""},
    {"F1", false, u""},
    {"KP_5", true, u"5"},
    {"KP_0", true, u"0"},
    {"KP_Decimal", true, u"."},
    {"KP_2", true, u"2"},
    {"KP_Begin", false, u""},
    {"KP_Delete", false, u""},
    {"KP_Add", false, u"+"},
    {"exclam", false, u"!"},
    {"Cyrillic_ef", false, u"ф"},
    {"Shift+Cyrillic_ef", false, u"Ф"},
    {"Cyrillic_IO", false, u"Ё"},
    {"Alt+x", false, u"", u"x"},
    {"Alt+Shift+x", false, u"", u"X"},
    {"Alt+Return", false, u"", u"\r"},
};

TEST_F(KeyboardTest, KeysTypeTheCharactersTheWindowSystemTranslatesThemTo) {
    for (const CharRow& row : charRows) {
        SCOPED_TRACE(std::string(row.keys) + (row.numLock ? " with Num Lock" : ""));
        window.messages.clear();
        TestDriver::setNumLock(row.numLock);
        TestDriver::key(row.keys);
        EXPECT_EQ(characters(WM_CHAR), row.chars);
        // Both kinds are compared for each row, so Alt+x fails if it also types an ordinary x.
        EXPECT_EQ(characters(WM_SYSCHAR), row.sysChars);
        TestDriver::setNumLock(false);
    }
}

TEST_F(KeyboardTest, ACharacterComesAfterItsKeyDownWithTheSameLParam) {
    TestDriver::key("Alt+x");
    auto sys = window.only(WM_SYSCHAR);
    ASSERT_EQ(sys.size(), 1u);
    // The lParam is that of the key-down, with the Alt context bit still set.
    EXPECT_EQ(sys[0].lParam, 0x202D0001);
    window.messages.clear();
    TestDriver::key("q");
    // Exactly two messages: the key-down and its character, with nothing for the release.
    ASSERT_EQ(window.messages.size(), 2u);
    EXPECT_EQ(window.messages[0].message, WM_KEYDOWN);
    EXPECT_EQ(window.messages[1].message, WM_CHAR);
    EXPECT_EQ(window.messages[1].lParam, 0x00100001);
}

TEST_F(KeyboardTest, CapsLockTypesCapitalsButKeepsTheKeysCode) {
    TestDriver::setCapsLock(true);
    TestDriver::key("a");
    // Shift reverses Caps Lock, so the two presses type A and then a, while the virtual key is 'A'
    // both times.
    TestDriver::key("Shift+a");
    // Switched off before the last check, which then reads the toggle bit as 0.
    TestDriver::setCapsLock(false);
    EXPECT_EQ(characters(), u"Aa");
    EXPECT_EQ(lastKeyDown().wParam, WPARAM('A'));
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(KeyboardTest, TheKeyStateIsThatOfTheMessageBeingHandled) {
    TestDriver::key("Ctrl+Shift+Delete");
    RecordingWindow::Message down = lastKeyDown();
    EXPECT_EQ(down.wParam, WPARAM(VK_DELETE));
    // The flags were recorded while the window handled the message; by now the keys are up again,
    // as the GetKeyState checks below show.
    EXPECT_TRUE(down.shift);
    EXPECT_TRUE(down.ctrl);
    EXPECT_FALSE(down.alt);
    // Shift went down before Control's release and after Control's press.
    auto downs = window.only(WM_KEYDOWN);
    // Three key-downs for one call: Control, Shift and then Delete. When Control arrives, Shift is
    // not down yet.
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].wParam, WPARAM(VK_CONTROL));
    EXPECT_TRUE(downs[0].ctrl);
    EXPECT_FALSE(downs[0].shift);
    // A key that is down makes the state negative, so zero or more means it was released.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);

    window.messages.clear();
    TestDriver::key("Alt+x");
    auto sys = window.only(WM_SYSCHAR);
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_TRUE(sys[0].alt);
    EXPECT_GE(GetKeyState(VK_MENU), 0);

    TestDriver::setNumLock(true);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
    // Pressing the key itself toggles the lock, from on to off here.
    TestDriver::key("Num_Lock");
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 0);
    window.messages.clear();
    TestDriver::key("KP_2"); // Num Lock is off now: the key moves
    EXPECT_EQ(lastKeyDown().wParam, WPARAM(VK_DOWN));
}

TEST_F(KeyboardTest, AutoRepeatedPressesSayTheKeyWasAlreadyDownAndReleasesGiveNothing) {
    // The number counts the repeats after the first press, so Right gives three key-downs and x
    // two, five in all.
    TestDriver::key("Right", 2);
    TestDriver::key("x", 1);
    auto downs = window.only(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 5u);
    EXPECT_EQ(downs[0].lParam, 0x014D0001);
    // A repeat differs from the first press in bit 30 only, which says that the key was already
    // down: 0x014D0001 becomes 0x414D0001. The repeat count stays 1 in each message.
    EXPECT_EQ(downs[1].lParam, 0x414D0001);
    EXPECT_EQ(downs[2].lParam, 0x414D0001);
    EXPECT_EQ(downs[3].lParam, 0x002D0001);
    EXPECT_EQ(downs[4].lParam, 0x402D0001);
    // An auto-repeat types again, so each of the two key-downs of x has its own character.
    EXPECT_EQ(characters(), u"xx");
    for (const auto& m : window.messages)
        EXPECT_TRUE(m.message != WM_KEYUP && m.message != WM_SYSKEYUP);
}

TEST_F(KeyboardTest, TheMessageFilterSeesEveryKeyFirstAndCanConsumeIt) {
    // Holds copies of the messages, as the filter is only lent a reference during the call.
    std::vector<MSG> seen;
    std::size_t windowHadAtFilter = 0;
    TestDriver::setMessageFilter([&](MSG& msg) {
        seen.push_back(msg);
        // Overwritten at each call, so it ends up with the count seen by the last message.
        windowHadAtFilter = window.messages.size();
        // Returning true consumes the message. Return is stopped here and other keys pass through.
        return msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN;
    });
    TestDriver::key("Return");
    EXPECT_TRUE(window.messages.empty());
    // A consumed key-down is not translated either: the filter sees no WM_CHAR for it.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].hwnd, &window);
    EXPECT_EQ(seen[0].lParam, 0x001C0001);

    seen.clear();
    TestDriver::key("b");
    // The key-down meets the filter before the window; the character too.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(seen[1].message, WM_CHAR);
    EXPECT_EQ(seen[1].wParam, WPARAM('b'));
    EXPECT_EQ(windowHadAtFilter, 1u); // when the character met the filter, the key-down had gone
    EXPECT_EQ(characters(), u"b");
}

TEST_F(KeyboardTest, TheFilterCanConsumeACharacterAlone) {
    TestDriver::setMessageFilter([](MSG& msg) { return msg.message == WM_CHAR; });
    TestDriver::key("c");
    // The key-down had already been delivered when the character was stopped, so the window has
    // the one without the other.
    EXPECT_EQ(window.only(WM_KEYDOWN).size(), 1u);
    EXPECT_TRUE(window.only(WM_CHAR).empty());
}

TEST_F(KeyboardTest, TheFilterSeesKeysWhileAModalDialogRuns) {
    // Only key-downs are noted, so the character typed by d does not appear in the list.
    std::vector<UINT> keysAtFilter;
    TestDriver::setMessageFilter([&](MSG& msg) {
        if (msg.message == WM_KEYDOWN) keysAtFilter.push_back(UINT(msg.wParam));
        return msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN;
    });
    RecordingWindow dialog;
    // The callback presses its keys while the dialog is running, and the call returns after the
    // dialog has ended.
    TestDriver::withModalDialog(
        [&] {
            TestDriver::key("Return"); // consumed: the dialog never sees it
            TestDriver::key("d");
        },
        &dialog);
    EXPECT_EQ(keysAtFilter, (std::vector<UINT>{VK_RETURN, 'D'}));
    EXPECT_EQ(dialog.only(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(dialog.only(WM_CHAR).size(), 1u);
    // While the dialog is up the main window receives no keys at all, consumed or not.
    EXPECT_TRUE(window.messages.empty());

    // In a dialog of Qt's own (a message box), the filter sees the key with no window.
    keysAtFilter.clear();
    std::vector<CWnd*> windows;
    TestDriver::setMessageFilter([&](MSG& msg) {
        windows.push_back(msg.hwnd);
        // Everything is consumed, so Escape shows up once, as a key-down without a character.
        return true;
    });
    int result = TestDriver::withModalDialog([&] { TestDriver::key("Escape"); });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0], nullptr);
}

TEST_F(KeyboardTest, UnconsumedKeysReachTheDialogsOwnHandling) {
    RecordingWindow dialog;
    // Escape, unconsumed, is the dialog's: its default processing closes it, so the next key
    // goes to the main window while the modal loop is still winding down.
    TestDriver::withModalDialog(
        [&] {
            TestDriver::key("Escape");
            TestDriver::key("d");
        },
        &dialog);
    // Escape reached the dialog and d did not, so one key-down is all it has.
    ASSERT_EQ(dialog.only(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(dialog.only(WM_KEYDOWN)[0].wParam, WPARAM(VK_ESCAPE));
    EXPECT_EQ(characters(), u"d");
}

TEST_F(KeyboardTest, TypingOnARussianLayoutGivesTheLettersUnitsAndTheKeysPlaces) {
    TestDriver::type(L"Привет, мир");
    EXPECT_EQ(characters(), u"Привет, мир");
    std::vector<UINT> codes;
    // The capital letter is typed with Shift, whose own key-down is left out to compare the letter
    // keys alone.
    for (const auto& m : window.only(WM_KEYDOWN))
        if (m.wParam != VK_SHIFT) codes.push_back(UINT(m.wParam));
    // The codes follow the position of the key and not its letter: П lies on G, р on H and и on B,
    // so и and р give the same codes again in the second word.
    EXPECT_EQ(codes, (std::vector<UINT>{'G', 'H', 'B', 'D', 'T', 'N', VK_OEM_COMMA, VK_SPACE, 'V',
                                        'B', 'H'}));
}

// The dead key only announces itself with WM_DEADCHAR and waits for the next key. With e and
// Shift+e it gives one accented letter and with space the bare accent. The diaeresis has no
// combination with q, so the mark and the letter come as two characters.
TEST_F(KeyboardTest, ADeadKeyGivesADeadCharacterAndComposesWithTheNext) {
    TestDriver::key("dead_acute");
    TestDriver::key("e");
    TestDriver::key("dead_acute");
    TestDriver::key("Shift+e");
    TestDriver::key("dead_acute");
    TestDriver::key("space");
    TestDriver::key("dead_diaeresis");
    TestDriver::key("q");
    EXPECT_EQ(characters(WM_DEADCHAR), u"\u00b4\u00b4\u00b4\u00a8");
    EXPECT_EQ(characters(), u"\u00e9\u00c9\u00b4\u00a8q");
}

TEST_F(KeyboardTest, KeysGoToTheFocusedWindow) {
    // Declared in the test, so the child is destroyed before its parent, which belongs to the
    // fixture.
    RecordingWindow child;
    ASSERT_TRUE(child.CreateChild(&window, CRect(0, 0, 100, 100), 1));
    child.SetFocus();
    // Lets the pending focus change take effect before the key is sent.
    TestDriver::pump();
    TestDriver::key("z");
    EXPECT_EQ(child.only(WM_CHAR).size(), 1u);
    EXPECT_TRUE(window.only(WM_CHAR).empty());
    window.SetFocus();
    TestDriver::pump();
    TestDriver::key("z");
    EXPECT_EQ(window.only(WM_CHAR).size(), 1u);
}

TEST_F(KeyboardTest, AWindowDestroyedByItsKeyGetsNoCharacter) {
    // Made with new because the filter deletes it in the middle of handling its key.
    auto* doomed = new RecordingWindow;
    ASSERT_TRUE(doomed->CreateChild(&window, CRect(0, 0, 50, 50), 2));
    doomed->SetFocus();
    TestDriver::pump();
    bool destroyed = false;
    TestDriver::setMessageFilter([&](MSG& msg) {
        // The flag keeps the window from being deleted twice, since the pointer keeps its old
        // value after the first time.
        if (msg.message == WM_KEYDOWN && msg.hwnd == doomed && !destroyed) {
            destroyed = true;
            delete doomed;
        }
        // The key is not consumed, so the delivery goes on and has to notice that the window is
        // gone.
        return false;
    });
    TestDriver::key("y");
    EXPECT_TRUE(destroyed);
    TestDriver::key("y"); // goes somewhere else now, without harm
}
