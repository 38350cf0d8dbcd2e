#pragma once
// Scratch folders for tests. A scratch home stands in for the user's home and desktop
// directories, so that what the framework keeps (settings, recent files, the desktop entry, the
// single-instance socket) never reaches the user's own; a scratch folder holds a test's files.

#include <filesystem>
#include <string>

// Makes the folder under the temporary directory (its name starts with prefix) and points HOME,
// the XDG directories and QUILL_TEST_FILES into it. Returns it; empty when none could be made.
std::filesystem::path useScratchHome(const char* prefix);

// A new folder of its own under the temporary directory (its name starts with prefix), private
// to the user, removed with everything in it when the object ends. Throws when none can be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix = "quill-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }
    // How many entries the folder holds: a save leaves no stray files behind.
    int entryCount() const;

private:
    std::filesystem::path path_;
};

// The folder for a test's own files: the scratch home's (QUILL_TEST_FILES) when one is in use,
// else one made for the whole run.
std::filesystem::path scratchFiles();

// For its lifetime, the environment names locale (LC_ALL) as the user's; then the one before.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    bool had_ = false;
    std::string before_;
};
