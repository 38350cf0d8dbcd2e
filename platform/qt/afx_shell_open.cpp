#include "platform/qt/afx_shell_open.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

#include "platform/afx/app.h"
#include "platform/afx/frame.h"
#include "platform/qt/afx_strings.h"
#include "platform/qt/local_socket.h"

namespace afx {
namespace {
// "AFXOPEN1", the length of the path in bytes (4 bytes, big-endian), the path in UTF-8.
const QByteArray magic = QByteArrayLiteral("AFXOPEN1");
constexpr int headerSize = 12;
constexpr quint32 maxPathBytes = 64 * 1024;
const QByteArray acknowledgement = QByteArrayLiteral("OK\n");
constexpr int requestTimeoutMs = 3000;
constexpr int connectTimeoutMs = 500;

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

// One accepted connection: reads its request without blocking, answers it and goes. It is
// dropped at the first sign of something else, or when it takes too long.
class Connection : public QObject {
public:
    using Taken = std::function<void(const QString&)>;
    Connection(Fd fd, Taken taken, QObject* parent)
        : QObject(parent), fd_(std::move(fd)), notifier_(fd_.get(), QSocketNotifier::Read),
          taken_(std::move(taken)) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { read(); });
        QTimer::singleShot(requestTimeoutMs, this, [this] { finish(); });
    }

private:
    void read() {
        bool ended = false;
        char chunk[4096];
        // Everything there is now, so that bytes after the request are seen as part of it.
        while (buffer_.size() <= headerSize + qsizetype(maxPathBytes)) {
            const ssize_t got = ::recv(fd_.get(), chunk, sizeof chunk, 0);
            if (got > 0) {
                buffer_.append(chunk, qsizetype(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        QString path;
        switch (parseRequest(buffer_, path)) {
        case Parse::incomplete:
            if (ended) finish();
            return;
        case Parse::bad:
            finish();
            return;
        case Parse::done:
            // Three bytes into an empty socket: taken at once, or the peer has gone.
            while (::send(fd_.get(), acknowledgement.constData(),
                          std::size_t(acknowledgement.size()), MSG_NOSIGNAL) < 0 &&
                   errno == EINTR) {
            }
            taken_(path);
            finish();
            return;
        }
    }

    void finish() {
        if (!fd_) return;
        notifier_.setEnabled(false);
        fd_.reset();
        deleteLater();
    }

    Fd fd_;
    QSocketNotifier notifier_;
    Taken taken_;
    QByteArray buffer_;
};

class ShellOpenServer : public QObject {
public:
    explicit ShellOpenServer(const QString& name) : name_(name), lock_(name + ".lock") {
        // A lock is stale only when its process is gone, never because it is old.
        lock_.setStaleLockTime(0);
        retry_.setSingleShot(true);
        connect(&retry_, &QTimer::timeout, this, [this] { openPending(); });
    }
    ~ShellOpenServer() override {
        if (!listener_) return;
        notifier_.reset();
        listener_.reset();
        // Still holding the lock: the socket is ours to remove.
        ::unlink(address_.sun_path);
    }

    bool start() {
        if (!makeAddress(name_, address_)) return false;
        if (!lock_.tryLock(0)) return false;
        // Holding the lock, a socket of that name can only be left over from a crash.
        ::unlink(address_.sun_path);
        if (!listen()) {
            listener_.reset();
            ::unlink(address_.sun_path);
            lock_.unlock();
            return false;
        }
        notifier_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { accept(); });
        return true;
    }

    bool listening() const { return bool(listener_); }

private:
    bool listen() {
        listener_.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!listener_) return false;
        if (::bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address_),
                   sizeof address_) != 0)
            return false;
        // Owner only, before anyone can connect.
        return ::chmod(address_.sun_path, S_IRUSR | S_IWUSR) == 0 &&
               ::listen(listener_.get(), SOMAXCONN) == 0;
    }

    void accept() {
        for (;;) {
            Fd fd(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!fd) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) pauseAccepting();
                return;
            }
            if (!peerIsThisUser(fd.get())) continue;
            new Connection(
                std::move(fd), [this](const QString& path) { take(path); }, this);
        }
    }

    // Out of descriptors, say: listen again a little later rather than spin.
    void pauseAccepting() {
        notifier_->setEnabled(false);
        QTimer::singleShot(100, this, [this] { notifier_->setEnabled(true); });
    }

    void take(const QString& path) {
        pending_.append(path);
        retry_.start(0);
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
    sockaddr_un address_{};
    Fd listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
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
    sockaddr_un address{};
    if (!makeAddress(name, address)) return false;
    Fd socket;
    // The running instance may still be starting: it holds the lock before it listens.
    for (int attempt = 0; attempt < 20; ++attempt) {
        socket = connectTo(address, connectTimeoutMs);
        if (socket) break;
        if (!QFileInfo::exists(name + ".lock")) return false;
        QThread::msleep(100);
    }
    if (!socket || !peerIsThisUser(socket.get())) return false;
    if (!setTimeout(socket.get(), SO_SNDTIMEO, requestTimeoutMs)) return false;
    if (!sendAll(socket.get(), shellOpenRequest(absolute))) return false;
    return readAtLeast(socket.get(), acknowledgement.size(), requestTimeoutMs)
        .startsWith(acknowledgement);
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
