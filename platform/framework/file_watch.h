#pragma once
// A FileWatch tells, on the user-interface thread, that the file at the path it watches may have
// changed: written, truncated, replaced by a rename, removed, its mode changed. A burst of
// changes is told once, a short while after it (within about a second of its start); the
// watch is taken up again whenever the path names a file anew, as it does after a rename over
// it (how editors, Quill among them, save). Nothing is told while a modal dialog or long work
// runs: it is told once they are over. Whether anything changed is for the caller to find out
// (events are no proof); AFX_TEST_NO_FILE_WATCH=1 in the environment turns the events off, so
// that tests can see what the checks without them do. Free of Qt; the body is in platform/qt.

#include <functional>
#include <memory>
#include <string>

namespace afx {

class FileWatch {
public:
    explicit FileWatch(std::function<void()> changed);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Watches the file at path (the file system's bytes, absolute); empty watches nothing.
    void watch(const std::string& path);
    const std::string& path() const { return path_; }

    struct Body; // on the toolkit

private:
    std::string path_;
    std::unique_ptr<Body> body_;
};

} // namespace afx
