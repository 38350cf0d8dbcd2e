// Saving a document without ever damaging the file on disk: Serialize writes a new file beside
// the old one, which is synced and then renamed over it, keeping the old file's permissions.

#include "platform/afx/document.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/afx/app.h"
#include "platform/afx/framework_text.h"
#include "platform/base/crt.h"

namespace {
// The new file, open on a descriptor of our own; it remembers whether any write failed, even
// when Serialize caught the exception and went on.
class ReplacementFile : public CFile {
public:
    ReplacementFile(int fd, const CString& path) {
        fd_ = fd;
        path_ = path;
    }
    void Write(const void* buffer, UINT count) override {
        try {
            CFile::Write(buffer, count);
        } catch (const CFileException& e) {
            if (!writeError) writeError = e.m_lOsError ? e.m_lOsError : EIO;
            throw;
        }
    }
    int writeError = 0;
};

// The file a save replaces: a symbolic link is followed, so the link stays and its target
// gets the new contents.
std::string targetOf(const std::string& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved)) return resolved;
    }
    return path;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

BOOL CDocument::OnSaveDocument(const wchar_t* path) {
    const CString name = path ? path : L"";
    auto fail = [&](int osError) {
        AfxMessageBox(afxtext::cannotSave(name, osError).c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    };
    if (name.empty()) return fail(ENOENT);
    const std::string target = targetOf(toFileSystemPath(name));
    const std::string folder = folderOf(target);
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

    std::string temporary = folder + "/." + target.substr(target.find_last_of('/') + 1) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno);
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        // Keeps the owner where the system allows it (a shared folder, root editing a file).
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)!::fchown(fd, old.st_uid, old.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    ReplacementFile file(fd, name);
    CArchive archive(&file, CArchive::store);
    archive.m_strFileName = name;
    int error = 0;
    try {
        Serialize(archive);
        if (file.writeError)
            throw CFileException(CFileException::genericException, file.writeError, name);
        file.Flush();
        file.Close();
    } catch (const CFileException& e) {
        error = e.m_lOsError ? e.m_lOsError : EIO;
    } catch (const std::exception&) {
        error = -1;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        file.Abort();
        ::unlink(temporary.c_str());
        if (error < 0) {
            AfxMessageBox(afxtext::failedToSave(name).c_str(), MB_OK | MB_ICONERROR);
            return FALSE;
        }
        return fail(error);
    }
    syncFolder(folder);
    SetModifiedFlag(FALSE);
    return TRUE;
}
