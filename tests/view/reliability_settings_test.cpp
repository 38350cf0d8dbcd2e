// A corrupt settings file: binary noise, broken lines and entries that are no paths. The
// program starts as ever, keeps no recent file that is not a real path, and opens and saves
// texts; no text file is touched, and the settings are written anew.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

namespace fs = std::filesystem;

// The framework's settings of the test program, where the platform keeps them.
fs::path settingsFile() {
    return fs::path(std::getenv("XDG_CONFIG_HOME")) / "quill" / "quill.conf";
}

// Made before the program starts, so that it reads them at its start.
class CorruptSettingsFile {
protected:
    CorruptSettingsFile() {
        writeBytes(folder / "a.txt", "kept\r\n");
        fs::create_directories(settingsFile().parent_path());
        std::string noise;
        for (int i = 0; i < 4096; ++i)
            noise += char((i * 131 + 7) % 256);
        writeBytes(settingsFile(),
                   "[Recent File List\nFile1=\x01\x02relative/\xff\xfe\n"
                   "File2=" +
                       (folder / "a.txt").string() + "\nFile3=@ByteArray(\n" +
                       "File4=" + std::string(100'000, 'x') + "\n" + noise +
                       "\n[Recent File List]\nFile1=" + (folder / "a.txt").string() +
                       "\nFile2=relative.txt\n" + "File3=\x07\x08\n");
    }
    ~CorruptSettingsFile() {
        std::error_code ignored;
        fs::remove(settingsFile(), ignored);
    }
    ScratchFolder folder;
};

class CorruptSettings : public CorruptSettingsFile, public EditorTest {};

TEST_F(CorruptSettings, StartTheProgramWithOnlyRealRecentFilesAndLoseNoText) {
    ASSERT_TRUE(frameOpen());
    // A file that does not parse reads as no settings; what parses is kept only as paths.
    for (const CString& path : app->recentFiles())
        EXPECT_EQ(path, widePath(folder / "a.txt"));
    const std::wstring a = widePath(folder / "a.txt");
    TestDialogs::choose(a);
    view()->OnFileOpen();
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(text(), "|kept\n");
    EXPECT_EQ(app->recentFiles().front(), a);
    key("x");
    view()->OnFileSave();
    TestDriver::pump();
    EXPECT_EQ(readBytes(folder / "a.txt"), "xkept\r\n");
    EXPECT_TRUE(TestDialogs::allAnswered());
    // The settings are written anew, naming the file just opened.
    EXPECT_NE(readBytes(settingsFile()).find("File1=" + (folder / "a.txt").string() + "\n"),
              std::string::npos);
}

} // namespace
