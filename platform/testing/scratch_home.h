#pragma once
// A scratch folder standing in for the user's home and desktop directories, so that what the
// framework keeps (settings, recent files, the desktop entry, the single-instance socket) never
// reaches the user's own. QUILL_TEST_FILES names a folder in it for a test's own files.

#include <filesystem>

// Makes the folder under the temporary directory (its name starts with prefix) and points HOME,
// the XDG directories and QUILL_TEST_FILES into it. Returns it; empty when none could be made.
std::filesystem::path useScratchHome(const char* prefix);
