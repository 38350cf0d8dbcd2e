#include "platform/qt/afx_shell_open.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <memory>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/afx/app.h"
#include "platform/afx/frame.h"
#include "platform/qt/afx_strings.h"

namespace afx {
namespace {
// "AFXOPEN1", the length of the path in bytes (4 bytes, big-endian), the path in UTF-8.
const QByteArray magic = QByteArrayLiteral("AFXOPEN1");
constexpr int headerSize = 12;
constexpr quint32 maxPathBytes = 64 * 1024;
const QByteArray acknowledgement = QByteArrayLiteral("OK\n");
constexpr int requestTimeoutMs = 3000;

// The other end of a local socket is this user.
bool peerIsThisUser(qintptr descriptor) {
    if (descriptor < 0) return false;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return size == sizeof credentials && credentials.uid == ::getuid();
}

// The path of a complete, well-formed request; an empty string when it is not one (yet).
enum class Parse { incomplete, bad, done };
Parse parseRequest(const QByteArray& bytes, QString& path) {
    if (bytes.size() < headerSize)
        return magic.startsWith(bytes.left(magic.size())) ? Parse::incomplete : Parse::bad;
    if (!bytes.startsWith(magic)) return Parse::bad;
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData() + magic.size());
    const quint32 length = (quint32(raw[0]) << 24) | (quint32(raw[1]) << 16) |
                           (quint32(raw[2]) << 8) | quint32(raw[3]);
    if (length == 0 || length > maxPathBytes) return Parse::bad;
    if (bytes.size() < headerSize + qsizetype(length)) return Parse::incomplete;
    if (bytes.size() > headerSize + qsizetype(length)) return Parse::bad;
    const QByteArray body = bytes.mid(headerSize);
    if (body.contains('\0')) return Parse::bad;
    QStringDecoder decoder(QStringDecoder::Utf8);
    path = decoder.decode(body);
    if (decoder.hasError() || !QDir::isAbsolutePath(path)) return Parse::bad;
    return Parse::done;
}

class ShellOpenServer : public QObject {
public:
    explicit ShellOpenServer(const QString& name) : name_(name), lock_(name + ".lock") {
        // A lock is stale only when its process is gone, never because it is old.
        lock_.setStaleLockTime(0);
        retry_.setSingleShot(true);
        connect(&retry_, &QTimer::timeout, this, [this] { openPending(); });
        connect(&server_, &QLocalServer::newConnection, this, [this] { accept(); });
    }

    bool start() {
        if (!lock_.tryLock(0)) return false;
        // Holding the lock, a socket of that name can only be left over from a crash.
        QLocalServer::removeServer(name_);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        if (!server_.listen(name_)) {
            lock_.unlock();
            return false;
        }
        return true;
    }

    bool listening() const { return server_.isListening(); }

private:
    void accept() {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            auto buffer = std::make_shared<QByteArray>();
            QPointer<QLocalSocket> guard(socket);
            QTimer::singleShot(requestTimeoutMs, socket, [guard] {
                if (guard) guard->abort();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                QString path;
                switch (parseRequest(*buffer, path)) {
                case Parse::incomplete:
                    return;
                case Parse::bad:
                    socket->abort();
                    return;
                case Parse::done:
                    socket->write(acknowledgement);
                    socket->flush();
                    socket->disconnectFromServer();
                    pending_.append(path);
                    retry_.start(0);
                    return;
                }
            });
        }
    }

    // Opens the requests one by one, once no dialog or menu of the program is open.
    void openPending() {
        if (pending_.isEmpty()) return;
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            retry_.start(200);
            return;
        }
        const QString path = pending_.takeFirst();
        if (CWinApp* app = AfxGetApp()) {
            if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd)) frame->ActivateFrame();
            app->OpenDocumentFile(wstr(path).c_str());
        }
        if (!pending_.isEmpty()) retry_.start(0);
    }

    QString name_;
    QLockFile lock_;
    QLocalServer server_;
    QStringList pending_;
    QTimer retry_;
};

std::unique_ptr<ShellOpenServer>& server() {
    static std::unique_ptr<ShellOpenServer> instance;
    return instance;
}

QString safeName(const CString& text) {
    QString out;
    for (QChar c : qstr(text))
        out += c.isLetterOrNumber() ? c.toLower() : QChar('-');
    return out;
}
} // namespace

QString shellOpenServerName(const CWinApp& app) {
    QString folder = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::tempPath();
    // The user id in the name too: in a shared folder nobody else's socket is ever taken.
    return folder + '/' + safeName(app.m_pszRegistryKey) + '-' + safeName(app.appName()) + '-' +
           QString::number(::getuid()) + QStringLiteral(".shell");
}

bool startShellOpenServer(const CWinApp& app) {
    server() = std::make_unique<ShellOpenServer>(shellOpenServerName(app));
    if (server()->start()) return true;
    server().reset();
    return false;
}

bool isShellOpenServer() {
    return server() && server()->listening();
}

void stopShellOpenServer() {
    server().reset();
}

QByteArray shellOpenRequest(const QString& path) {
    const QByteArray body = path.toUtf8();
    QByteArray bytes = magic;
    const quint32 length = quint32(body.size());
    bytes.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8));
    bytes.append(char(length));
    return bytes + body;
}

bool sendShellOpen(const CWinApp& app, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString name = shellOpenServerName(app);
    QLocalSocket socket;
    // The running instance may still be starting: it holds the lock before it listens.
    for (int attempt = 0; attempt < 20; ++attempt) {
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) break;
        socket.abort();
        if (!QFileInfo::exists(name + ".lock")) return false;
        QThread::msleep(100);
    }
    if (socket.state() != QLocalSocket::ConnectedState) return false;
    if (!peerIsThisUser(socket.socketDescriptor())) return false;
    socket.write(shellOpenRequest(absolute));
    if (!socket.waitForBytesWritten(requestTimeoutMs)) return false;
    QByteArray reply;
    while (reply.size() < acknowledgement.size() && socket.waitForReadyRead(requestTimeoutMs))
        reply += socket.readAll();
    return reply.startsWith(acknowledgement);
}

} // namespace afx

void CWinApp::EnableShellOpen() {
    shellOpen_ = true;
    if (!textOnlyRun()) afx::startShellOpenServer(*this);
}

BOOL CWinApp::forwardToRunningInstance(const CString& path) {
    if (afx::isShellOpenServer()) return FALSE; // no other instance: this one opens it
    return afx::sendShellOpen(*this, afx::qstr(path)) ? TRUE : FALSE;
}
