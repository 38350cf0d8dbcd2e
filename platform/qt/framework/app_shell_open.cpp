#include "platform/qt/framework/app_shell_open.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

#include "platform/base/long_work.h"
#include "platform/framework/app.h"
#include "platform/framework/frame.h"
#include "platform/qt/framework/shell_channel.h"
#include "platform/qt/local_socket.h"
#include "platform/qt/wide_strings.h"

namespace afx {
namespace {
// A magic word, the length of the body in bytes (4 bytes, big-endian), the body in UTF-8. The
// body of "AFXOPEN1" is the path; that of "AFXOPEN2" the path and the program's own switches
// given with it ("--NAME=WORD"), each ended by a NUL.
const QByteArray magic = QByteArrayLiteral("AFXOPEN1");
const QByteArray magicWithSwitches = QByteArrayLiteral("AFXOPEN2");
constexpr int headerSize = 12;
constexpr quint32 maxPathBytes = 64 * 1024;
constexpr int maxSwitches = 16;
const QByteArray acknowledgement = QByteArrayLiteral("OK\n");
constexpr int requestTimeoutMs = 3000;
// The whole of a sender's wait, whatever the running instance is doing.
constexpr int sendTimeoutMs = 3000;
// How often a waiting instance looks for a lock left by a crashed owner.
constexpr int lockRetryMs = 2000;
// How many ShellOpenHolds live.
int holds = 0;

// One request: the file, and the switches that say how to read it.
struct Request {
    QString path;
    QStringList switches;
};

bool decodeUtf8(const QByteArray& bytes, QString& text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// A complete, well-formed request; anything else is incomplete (yet) or bad.
enum class Parse { incomplete, bad, done };
Parse parseRequest(const QByteArray& bytes, Request& request) {
    const QByteArray head = bytes.left(magic.size());
    if (bytes.size() < headerSize)
        return magic.startsWith(head) || magicWithSwitches.startsWith(head) ? Parse::incomplete
                                                                            : Parse::bad;
    const bool withSwitches = bytes.startsWith(magicWithSwitches);
    if (!withSwitches && !bytes.startsWith(magic)) return Parse::bad;
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData() + magic.size());
    const quint32 length = (quint32(raw[0]) << 24) | (quint32(raw[1]) << 16) |
                           (quint32(raw[2]) << 8) | quint32(raw[3]);
    if (length == 0 || length > maxPathBytes) return Parse::bad;
    if (bytes.size() < headerSize + qsizetype(length)) return Parse::incomplete;
    if (bytes.size() > headerSize + qsizetype(length)) return Parse::bad;
    const QByteArray body = bytes.mid(headerSize);
    QList<QByteArray> parts;
    if (withSwitches) {
        if (!body.endsWith('\0')) return Parse::bad;
        parts = body.left(body.size() - 1).split('\0');
        if (parts.size() > 1 + maxSwitches) return Parse::bad;
    } else {
        if (body.contains('\0')) return Parse::bad;
        parts = {body};
    }
    if (!decodeUtf8(parts[0], request.path) || !QDir::isAbsolutePath(request.path))
        return Parse::bad;
    request.switches.clear();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        QString each;
        if (!decodeUtf8(parts[i], each) || !each.startsWith(QLatin1String("--")) ||
            !each.contains('='))
            return Parse::bad;
        request.switches.append(each);
    }
    return Parse::done;
}

// One accepted connection: reads its request without blocking, answers it and goes. It is
// dropped at the first sign of something else, or when it takes too long.
class Connection : public QObject {
public:
    using Taken = std::function<void(const Request&)>;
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
        Request request;
        switch (parseRequest(buffer_, request)) {
        case Parse::incomplete:
            if (ended) finish();
            return;
        case Parse::bad:
            finish();
            return;
        case Parse::done:
            // Answered before the file is opened, so the sender never waits for a load. A
            // sender that has gone gave up waiting and opens the file itself: not twice.
            if (answer()) taken_(request);
            finish();
            return;
        }
    }

    // Three bytes into an empty socket: taken at once, or the peer has gone.
    bool answer() {
        for (;;) {
            const ssize_t sent = ::send(fd_.get(), acknowledgement.constData(),
                                        std::size_t(acknowledgement.size()), MSG_NOSIGNAL);
            if (sent >= 0) return sent == acknowledgement.size();
            if (errno != EINTR) return false;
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

// The listening instance, or one waiting to become it: an instance that finds the channel
// taken keeps trying the lock, and listens as soon as the owner has gone (quit or crashed).
class ShellOpenServer : public QObject {
public:
    explicit ShellOpenServer(const QString& name)
        : name_(name), lock_(name + ".lock"), folder_(QFileInfo(name).path()) {
        // A lock is stale only when its process is gone, never because it is old.
        lock_.setStaleLockTime(0);
        retry_.setSingleShot(true);
        connect(&retry_, &QTimer::timeout, this, [this] { openPending(); });
        connect(&lockRetry_, &QTimer::timeout, this, [this] { takeOver(); });
    }
    ~ShellOpenServer() override {
        if (!listener_) return;
        notifier_.reset();
        listener_.reset();
        // Still holding the lock: the socket is ours to remove.
        ::unlink(address_.sun_path);
    }

    const QString& name() const { return name_; }

    // Listens now, or waits for the channel; false when the name cannot be a socket at all.
    bool start() {
        if (!makeAddress(name_, address_)) return false;
        if (takeOver()) return true;
        // An owner that quits removes its lock: the folder changes and the lock is tried at
        // once. One that crashed leaves it behind, stale: the slow timer finds that.
        watcher_ = new QFileSystemWatcher(QStringList{folder_}, this);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { takeOver(); });
        lockRetry_.start(lockRetryMs);
        return true;
    }

    // True when this instance listens (now or already).
    bool takeOver() {
        if (listener_) return true;
        if (!lock_.tryLock(0)) return false;
        // Holding the lock, a socket of that name can only be left over from a crash.
        ::unlink(address_.sun_path);
        if (!listen()) {
            listener_.reset();
            ::unlink(address_.sun_path);
            lock_.unlock();
            return false;
        }
        lockRetry_.stop();
        // Called from the watcher's own signal, perhaps: it goes once that is over.
        if (watcher_) watcher_->deleteLater();
        watcher_ = nullptr;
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
                std::move(fd), [this](const Request& request) { take(request); }, this);
        }
    }

    // Out of descriptors, say: listen again a little later rather than spin.
    void pauseAccepting() {
        notifier_->setEnabled(false);
        QTimer::singleShot(100, this, [this] { notifier_->setEnabled(true); });
    }

    void take(const Request& request) {
        pending_.append(request);
        retry_.start(0);
    }

    // Opens the requests one by one, once no dialog or menu of the program is open and no
    // long work runs: a request is a command of its own, never one inside another.
    void openPending() {
        if (pending_.isEmpty()) return;
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
            LongWork::current() || holds > 0) {
            retry_.start(200);
            return;
        }
        const Request request = pending_.takeFirst();
        if (CWinApp* app = AfxGetApp()) {
            if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd)) frame->ActivateFrame();
            std::vector<CString> switches;
            for (const QString& each : request.switches)
                switches.push_back(wstr(each));
            app->openHandedOverFile(wstr(request.path), switches);
        }
        if (!pending_.isEmpty()) retry_.start(0);
    }

    QString name_;
    QLockFile lock_;
    QString folder_;
    QFileSystemWatcher* watcher_ = nullptr; // a child, while waiting
    QTimer lockRetry_;
    sockaddr_un address_{};
    Fd listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QList<Request> pending_;
    QTimer retry_;
};

std::unique_ptr<ShellOpenServer>& server() {
    static std::unique_ptr<ShellOpenServer> instance;
    return instance;
}

} // namespace

QString shellOpenServerName(const CWinApp& app) {
    if (server()) return server()->name();
    return shellOpenChannelPath(qstr(app.m_pszRegistryKey), qstr(app.appName()));
}

bool startShellOpenServer(const CWinApp& app) {
    server().reset();
    const QString name = shellOpenServerName(app);
    if (name.isEmpty()) return false;
    server() = std::make_unique<ShellOpenServer>(name);
    if (!server()->start()) server().reset();
    return isShellOpenServer();
}

ShellOpenHold::ShellOpenHold() {
    ++holds;
}

ShellOpenHold::~ShellOpenHold() {
    --holds;
}

bool isShellOpenServer() {
    return server() && server()->listening();
}

void stopShellOpenServer() {
    server().reset();
}

QByteArray shellOpenRequest(const QString& path, const QStringList& switches) {
    QByteArray body = path.toUtf8();
    if (!switches.isEmpty()) {
        body += '\0';
        for (const QString& each : switches)
            body += each.toUtf8() + '\0';
    }
    QByteArray bytes = switches.isEmpty() ? magic : magicWithSwitches;
    const quint32 length = quint32(body.size());
    bytes.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8));
    bytes.append(char(length));
    return bytes + body;
}

bool sendShellOpen(const CWinApp& app, const QString& path, const QStringList& switches) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(sendTimeoutMs);
    const auto left = [&] {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return int(std::max<std::chrono::milliseconds::rep>(ms.count(), 0));
    };
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString name = shellOpenServerName(app);
    sockaddr_un address{};
    if (!makeAddress(name, address)) return false;
    Fd socket;
    // The running instance may still be starting: it holds the lock before it listens.
    while (!(socket = connectTo(address, std::max(left(), 1)))) {
        if (!QFileInfo::exists(name + ".lock") || left() == 0) return false;
        QThread::msleep(std::min(50, left()));
    }
    if (!peerIsThisUser(socket.get()) || left() == 0) return false;
    if (!setTimeout(socket.get(), SO_SNDTIMEO, std::max(left(), 1))) return false;
    if (!sendAll(socket.get(), shellOpenRequest(absolute, switches))) return false;
    // On time or not at all: closing the socket tells the instance the request is withdrawn.
    return readAtLeast(socket.get(), acknowledgement.size(), left()).startsWith(acknowledgement);
}

} // namespace afx

void CWinApp::EnableShellOpen() {
    shellOpen_ = true;
    if (!textOnlyRun()) afx::startShellOpenServer(*this);
}

BOOL CWinApp::forwardToRunningInstance(const CCommandLineInfo& info) {
    if (afx::isShellOpenServer()) return FALSE; // no other instance: this one opens it
    QStringList switches;
    for (const CString& each : info.programSwitchArguments())
        switches.append(afx::qstr(each));
    return afx::sendShellOpen(*this, afx::qstr(info.m_strFileName), switches) ? TRUE : FALSE;
}
