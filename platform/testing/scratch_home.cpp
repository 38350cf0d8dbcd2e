#include "platform/testing/scratch_home.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

std::filesystem::path useScratchHome(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    const std::filesystem::path root = pattern;
    for (const char* name : {"home", "config", "data", "cache", "runtime", "files"})
        std::filesystem::create_directories(root / name);
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("QUILL_TEST_FILES", (root / "files").c_str(), 1);
    return root;
}
