#pragma once
// Local (AF_UNIX) stream sockets between processes of one user: a descriptor that closes itself,
// addresses that are never cut short, and blocking calls that are always bounded in time.

#include <QByteArray>
#include <QString>

#include <sys/un.h>
#include <utility>

namespace afx {

// A descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fd_, -1));
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1);
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The socket's address for a path; false when the path does not fit.
bool makeAddress(const QString& name, sockaddr_un& address);
// SO_SNDTIMEO or SO_RCVTIMEO.
bool setTimeout(int fd, int option, int milliseconds);
// The other end of a local socket is this user.
bool peerIsThisUser(int fd);
// A blocking connection to address, made within milliseconds; an invalid one otherwise. Sends
// on it are bounded by the same time.
Fd connectTo(const sockaddr_un& address, int milliseconds);
// Every byte, or false; a peer that hung up never raises SIGPIPE.
bool sendAll(int fd, const QByteArray& bytes);
// Reads until at least bytes have come, the peer ends or milliseconds are up.
QByteArray readAtLeast(int fd, qsizetype bytes, int milliseconds);

} // namespace afx
