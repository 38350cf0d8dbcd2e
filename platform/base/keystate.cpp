#include "platform/base/keystate.h"

#include <array>

#include "platform/base/messages.h"

namespace {

// One byte per virtual key: bit 7 down, bit 0 toggled, as the window system keeps it.
std::array<unsigned char, 256> table{};

bool valid(int virtualKey) {
    return virtualKey >= 0 && virtualKey < int(table.size());
}

} // namespace

namespace keystate {

void setDown(int virtualKey, bool down) {
    if (!valid(virtualKey)) return;
    if (down)
        table[virtualKey] |= 0x80;
    else
        table[virtualKey] &= ~0x80;
}

void setToggled(int virtualKey, bool on) {
    if (!valid(virtualKey)) return;
    if (on)
        table[virtualKey] |= 0x01;
    else
        table[virtualKey] &= ~0x01;
}

bool isDown(int virtualKey) {
    return valid(virtualKey) && (table[virtualKey] & 0x80);
}
bool isToggled(int virtualKey) {
    return valid(virtualKey) && (table[virtualKey] & 0x01);
}
void reset() {
    table.fill(0);
}

} // namespace keystate

short GetKeyState(int virtualKey) {
    // The window system answers 0xFF80 for a key that is down: every bit above 7 set too.
    short state = keystate::isDown(virtualKey) ? short(0xFF80) : short(0);
    if (keystate::isToggled(virtualKey)) state |= 1;
    return state;
}
