#pragma once
// The shell's open request between instances of one program for one user: the running instance
// listens on a local socket in the user's runtime folder; a second one started with the shell
// switch connects, hands over its file and ends. Only peers of the same user are heard, and
// anything that is not a well-formed request is dropped.

#include <QString>

class CWinApp;

namespace afx {

// The socket's name for the program (full path in the user's runtime folder).
QString shellOpenServerName(const CWinApp& app);
// Becomes the program's listening instance, unless another instance of this user holds it.
// True when this process listens now.
bool startShellOpenServer(const CWinApp& app);
bool isShellOpenServer();
void stopShellOpenServer();
// Hands path (made absolute here) to the listening instance; true when it took it.
bool sendShellOpen(const CWinApp& app, const QString& path);
// The wire format, for tests: a request for path.
QByteArray shellOpenRequest(const QString& path);

} // namespace afx
