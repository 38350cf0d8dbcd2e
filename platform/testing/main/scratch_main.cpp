// The entry point of the GUI test binaries: runs the tests headless, with the home and the desktop
// directories in a scratch folder, so that the framework's settings, recent files and desktop
// entry never reach the user's own. QUILL_TEST_FILES names a scratch folder for the tests' files.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/testing/driver.h"

namespace {

// Returns the scratch folder (empty when none could be made).
std::filesystem::path useScratchHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-tests-XXXXXX").string();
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

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path scratch = useScratchHome();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    TestDriver::init();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    return result;
}
