#pragma once
// The key-state table behind GetKeyState: the platform's input layer records every key event
// here before the message made from it is handled, so a handler reads the state as of its own
// message, not the live keyboard.

namespace keystate {

// Marks a virtual key down or up.
void setDown(int virtualKey, bool down);
// Sets the toggle (low) bit of Caps Lock, Num Lock or Scroll Lock.
void setToggled(int virtualKey, bool on);
bool isDown(int virtualKey);
bool isToggled(int virtualKey);
// Every key up, every toggle off.
void reset();

} // namespace keystate
