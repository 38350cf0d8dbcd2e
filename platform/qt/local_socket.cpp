/*
 * Wraps the POSIX calls for local stream sockets so that failures come back as false, an invalid
 * Fd or a short reply. A client builds an address, connects, may check the peer's user, then sends
 * and reads on the descriptor. Ownership stays with Fd; the other functions borrow the plain
 * number.
 */
#include "platform/qt/local_socket.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace afx {

// The held descriptor is closed first, so fd must not be the one already held.
void Fd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

// The address is cleared first, and the path must leave room for a terminating zero: with Linux's
// 108-byte field, 107 bytes fit and 108 are refused.
bool makeAddress(const QString& name, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(name);
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.contains('\0') ||
        std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// 1500 ms becomes 1 s and 500000 µs. Zero means no time limit to the kernel.
bool setTimeout(int fd, int option, int milliseconds) {
    const timeval time{milliseconds / 1000, (milliseconds % 1000) * 1000};
    return ::setsockopt(fd, SOL_SOCKET, option, &time, sizeof time) == 0;
}

bool peerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return size == sizeof credentials && credentials.uid == ::getuid();
}

Fd connectTo(const sockaddr_un& address, int milliseconds) {
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Bounds the wait for room in a full backlog, and later the sending.
    if (!fd || !setTimeout(fd.get(), SO_SNDTIMEO, milliseconds)) return Fd();
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (errno != EINTR) return Fd();
    // Interrupted, the connection goes on being made: wait for its outcome.
    pollfd waiting{fd.get(), POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if (::poll(&waiting, 1, milliseconds) != 1 ||
        ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return Fd();
    return fd;
}

// A send may take part of the data, hence the loop. On false, some bytes may already have gone
// out.
bool sendAll(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t done =
            ::send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        sent += done;
    }
    return true;
}

// One deadline covers the whole read, however many pieces arrive. The reply may exceed bytes by up
// to 63 or be shorter, so callers must check its size.
QByteArray readAtLeast(int fd, qsizetype bytes, int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    QByteArray reply;
    while (reply.size() < bytes) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char chunk[64];
        // Non-blocking, so a wakeup without data cannot outlast the deadline.
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (got <= 0) break;
        reply.append(chunk, qsizetype(got));
    }
    return reply;
}

} // namespace afx
