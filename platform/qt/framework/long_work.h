#pragma once
// The toolkit's side of long work (afx::LongWork): while it runs, the user's input is held
// from the windows, Escape and the close box stop it, and the windows keep painting.

class QObject;
class QEvent;

namespace afx {
// Installs the display that LongWork reports to.
void installLongWorkDisplay();
// Called first for every event the application delivers: true when the running long work
// took it (the event then goes no further).
bool longWorkTakesEvent(QObject* receiver, QEvent* event);
} // namespace afx
