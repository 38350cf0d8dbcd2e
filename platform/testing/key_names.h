#pragma once
// The keys the test driver can press, by X keysym name, as an X server with a US layout (and a
// Russian one for the Cyrillic names) reports them: X keycode, keysyms, Qt key and text.

#include <QString>

#include <optional>
#include <string>

struct PhysicalKey {
    unsigned keycode = 0;     // X keycode (evdev)
    unsigned keysym = 0;      // level 1; on the keypad: Num Lock off
    unsigned keysymShift = 0; // level 2; on the keypad: Num Lock on; 0: as level 1
    int qtKey = 0;
    int qtKeyShift = 0;
    QString text;
    QString textShift;
    bool keypad = false;
    bool letter = false; // Caps Lock acts on it
};

struct NamedKey {
    PhysicalKey key;
    bool shifted = false; // the name is the key's level-2 keysym ("A", "exclam", "KP_2")
};

// Null for a name the table does not know.
std::optional<NamedKey> keyNamed(const std::string& name);
// The key that types this character, or null when no key of the table does.
std::optional<NamedKey> keyTyping(char16_t c);
