#pragma once
// The shell's open request between instances of one program for one user on one display: the
// running instance listens on a local socket in the user's runtime folder; a second one started
// with the shell switch connects, hands over its file and ends. Only peers of the same user are
// heard, and anything that is not a well-formed request is dropped. An instance that finds the
// channel taken takes it over when its owner ends.

#include <QString>
#include <QStringList>

#include "platform/framework/shell_open_hold.h"

class CWinApp;

namespace afx {

// The socket's path for the program (empty when there is no safe folder for it).
QString shellOpenServerName(const CWinApp& app);
// Becomes the program's listening instance, or waits to become it while another instance holds
// the channel. True when this process listens now.
bool startShellOpenServer(const CWinApp& app);
bool isShellOpenServer();
void stopShellOpenServer();
// Hands path (made absolute here), with the program's own switches given for it ("--NAME=WORD"),
// to the listening instance; true when it took it. Never waits more than a few seconds in all.
bool sendShellOpen(const CWinApp& app, const QString& path, const QStringList& switches = {});
// The wire format, for tests: a request for path with those switches.
QByteArray shellOpenRequest(const QString& path, const QStringList& switches = {});

} // namespace afx
