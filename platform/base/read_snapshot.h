#pragma once
// Reading a regular file as a stream of the bytes it held when it was opened: a file that grows
// while it is read (a log, say) ends where it ended then, instead of never. A FIFO or a device
// is never opened, since opening one may block or act on its own. Free of Qt.

#include <sys/types.h>

#include <cstdint>
#include <cstdio>

#include "platform/base/cstring.h"
#include "platform/base/file_stamp.h"

namespace utf8 {
class Utf8Filter;
}

namespace afx {

class ReadSnapshot {
public:
    enum class Status {
        Open,
        Failed,     // error() holds the errno of the failed call
        Folder,     // the path names a folder
        NotRegular, // a FIFO, a device, a socket
        NoMemory,   // no stream could be made
    };

    // Opens path. A file that reports no size (those under /proc, say) is read up to
    // unknownSizeLimit bytes; one that holds more ends there and overLimit() says so.
    ReadSnapshot(const CString& path, std::int64_t unknownSizeLimit);
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
    ~ReadSnapshot();

    Status status() const { return status_; }
    // The stream of the file's bytes while status() is Open, else nullptr.
    std::FILE* stream() const { return stream_; }
    // The errno of a failed open or of a read of stream() that failed; 0 if none failed.
    int error() const { return error_; }
    // The size the file reported when it was opened; 0 when it reported none.
    std::int64_t size() const { return size_; }
    // A file that reported no size held more than unknownSizeLimit bytes.
    bool overLimit() const { return !sizeKnown_ && remaining_ <= 0; }
    // The file as it was when opened, for a later save to see whether it changed since.
    const FileStamp& stamp() const { return stamp_; }

    // The bytes of the file as opened from the first one of that value to its end, that one
    // included: what a reader that stops there leaves unread. 0 when there is none, or the
    // file cannot be read again. Reads beside the stream, which it leaves where it was.
    std::int64_t bytesFromFirst(unsigned char byte) const;

    // From now on stream() gives what filter makes of the file's bytes (nullptr: the bytes).
    void setFilter(utf8::Utf8Filter* filter) { filter_ = filter; }
    // Starts the stream again at the file's first byte, as a new stream (stream() changes).
    // False when it cannot, with error() set.
    bool restart();

private:
    static ssize_t readSome(void* cookie, char* buffer, std::size_t size);
    ssize_t readRaw(char* buffer, std::size_t size);
    bool openStream();

    Status status_ = Status::Failed;
    int fd_ = -1;
    std::FILE* stream_ = nullptr;
    bool sizeKnown_ = false;
    std::int64_t size_ = 0;
    std::int64_t remaining_ = 0;
    std::int64_t readable_ = 0; // what remaining_ starts at
    int error_ = 0;
    FileStamp stamp_;
    utf8::Utf8Filter* filter_ = nullptr;
};

} // namespace afx
