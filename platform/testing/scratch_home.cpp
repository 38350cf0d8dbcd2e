/*
 * Makes uniquely named folders under the temporary directory and points environment variables into
 * them. The scratch home and ScratchFolder both start from makeFolder, but they report failure
 * differently: an empty path against an exception. QUILL_TEST_FILES links the scratch home to
 * scratchFiles, so the home must be set up before the first request for files.
 */
#include "platform/testing/scratch_home.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string>
#include <system_error>

namespace {

std::filesystem::path makeFolder(const char* prefix) {
    // mkdtemp overwrites the six X's in place, so the pattern needs a writable buffer: prefix
    // "quill" may turn /tmp/quill-XXXXXX into /tmp/quill-a1B2c3.
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

} // namespace

std::filesystem::path useScratchHome(const char* prefix) {
    const std::filesystem::path root = makeFolder(prefix);
    if (root.empty()) return {};
    for (const char* name : {"home", "config", "data", "cache", "state", "runtime", "files"})
        std::filesystem::create_directories(root / name);
    // The XDG specification wants the runtime directory at mode 0700, whatever the umask gave it.
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("QUILL_TEST_FILES", (root / "files").c_str(), 1);
    return root;
}

ScratchFolder::ScratchFolder(const char* prefix) : path_(makeFolder(prefix)) {
    // A throwing constructor means no destructor call, so the removal never meets an empty path.
    if (path_.empty()) throw std::system_error(errno, std::generic_category(), "no scratch folder");
}

ScratchFolder::~ScratchFolder() {
    // A destructor must not throw, hence the error-code overloads. Links are skipped because
    // permissions would follow them out of the folder.
    std::error_code ignored;
    // Folders a test closed must open again for the removal.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

int ScratchFolder::entryCount() const {
    return int(std::distance(std::filesystem::directory_iterator(path_),
                             std::filesystem::directory_iterator()));
}

std::filesystem::path scratchFiles() {
    if (const char* root = std::getenv("QUILL_TEST_FILES")) return root;
    // Built on the first call that finds the variable unset, and removed at normal program exit.
    static const ScratchFolder forTheRun("quill-test-files");
    return forTheRun.path();
}

ScopedLocale::ScopedLocale(const char* locale) {
    // An unset LC_ALL and an empty one are restored differently, hence the flag beside the copied
    // text.
    if (const char* old = std::getenv("LC_ALL")) {
        had_ = true;
        before_ = old;
    }
    setenv("LC_ALL", locale, 1);
}

ScopedLocale::~ScopedLocale() {
    if (had_)
        setenv("LC_ALL", before_.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
