#pragma once
// The program's end from outside: SIGTERM, SIGHUP, SIGINT and SIGQUIT, and the loss of the
// display connection, which the toolkit answers by ending the process itself. Each lets the
// application keep what would be lost (CWinApp::SaveEmergencyCopy) before the process ends:
// with the signal's own status, or 1 when the display went.

namespace afx {

// Installs the signal handlers, the watch for the display connection and the guard against
// an exit from inside the message loop. Once, after the toolkit's application object exists.
void installEmergencyExit();

} // namespace afx
