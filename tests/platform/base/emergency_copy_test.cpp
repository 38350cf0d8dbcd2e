// The emergency copy's place and name: NAME.save beside the text, numbered when taken, never
// over any existing file, and the state folder for a text without a name or a place of its
// own; and the newer copy that the next open of the text names.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/base/emergency_copy.h"
#include "tests/platform/base/file_test_support.h"

namespace fs = std::filesystem;

namespace {

// The two contents differ so that a test can tell the text from its copy.
const std::string textBytes = "one\r\ntwo\r\n";
const std::string copyBytes = "one+\r\ntwo\r\n";

// Returns 0 or the error number, and copy receives the path that was chosen. An empty path stands
// for a text without a name.
int writeCopy(const fs::path& text, CString& copy, const std::string& bytes = copyBytes) {
    return afx::writeEmergencyCopy(
        text.empty() ? CString() : widePath(text), "quill",
        [&bytes](CFile& file) {
            file.Write(bytes.data(), UINT(bytes.size()));
            // 0 reports success; another value is an error number that makes the whole copy fail.
            return 0;
        },
        copy);
}

class EmergencyCopy : public ::testing::Test {
protected:
    // Declared first because state and text are built from it. On the way out the variable is
    // restored before the folder object is destroyed.
    ScratchFolder folder;
    Environment state{"XDG_STATE_HOME", (folder / "state").string()};
    fs::path text = folder / "a.txt";
    void SetUp() override { writeBytes(text, textBytes); }
};

TEST_F(EmergencyCopy, GoesBesideTheTextAsSaveThenNumberedNeverOverAFile) {
    // Names already taken, by a file of the user's or by a link, stay as they are.
    writeBytes(folder / "a.txt.save.1", "the user's own");
    // The link's target does not exist, so a check that follows links would call the name free,
    // and creating through it would make the file "elsewhere".
    fs::create_symlink("elsewhere", folder / "a.txt.save.3");
    // The first copy takes .save. The second finds .save and .save.1 taken and goes to .save.2;
    // the third also skips the link at .save.3 and ends at .save.4.
    const char* expected[] = {"a.txt.save", "a.txt.save.2", "a.txt.save.4"};
    for (const char* name : expected) {
        SCOPED_TRACE(name);
        CString copy;
        ASSERT_EQ(writeCopy(text, copy), 0);
        EXPECT_EQ(copy, widePath(folder / name));
        EXPECT_EQ(readBytes(folder / name), copyBytes);
        EXPECT_EQ(modeOf(folder / name), 0600u);
    }
    EXPECT_EQ(readBytes(text), textBytes);
    EXPECT_EQ(readBytes(folder / "a.txt.save.1"), "the user's own");
    EXPECT_TRUE(fs::is_symlink(folder / "a.txt.save.3"));
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
    // The state folder is a fallback and is not even created while the text's own folder takes the
    // copy.
    EXPECT_FALSE(fs::exists(folder / "state"));
}

TEST_F(EmergencyCopy, GoesToThePrivateStateFolderWithoutANameOrAWritableFolder) {
    fs::create_directory(folder / "closed");
    // Written before the folder is closed, since afterwards a user could not create it.
    writeBytes(folder / "closed" / "b.txt", textBytes);
    ::chmod((folder / "closed").c_str(), 0555);
    // Without this, a run as root would write into the closed folder despite mode 0555, and the
    // fallback would not be reached.
    const PermissionChecksOn asUser;
    struct Case {
        fs::path text;
        const char* startsWith;
    };
    const Case cases[] = {{fs::path(), "Noname-"}, {folder / "closed" / "b.txt", "b.txt-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startsWith);
        CString copy;
        ASSERT_EQ(writeCopy(c.text, copy), 0);
        const fs::path path(toFileSystemPath(copy));
        EXPECT_EQ(path.parent_path(), folder / "state" / "quill");
        // The length checked below: startsWith already ends in the dash, "2025-01-31-235959" adds
        // 17 characters and ".save" 5, which makes 22.
        const std::string name = path.filename().string();
        EXPECT_TRUE(name.starts_with(c.startsWith)) << name;
        // The date and time: "-2025-01-31-235959.save".
        EXPECT_EQ(name.size(), std::string(c.startsWith).size() + 22) << name;
        EXPECT_TRUE(name.ends_with(".save")) << name;
        EXPECT_EQ(readBytes(path), copyBytes);
    }
    EXPECT_EQ(modeOf(folder / "state" / "quill"), 0700u);
    // One entry, b.txt itself: the failed attempt beside the text left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "closed"), fs::directory_iterator()),
              1);
}

TEST_F(EmergencyCopy, WithoutXdgStateHomeGoesUnderTheHomesLocalState) {
    // Hides the value set by the fixture until the test ends, then hands it back to the fixture's
    // own object to undo.
    const Environment noState("XDG_STATE_HOME", std::nullopt);
    const Environment home("HOME", (folder / "home").string());
    fs::create_directory(folder / "home");
    CString copy;
    ASSERT_EQ(writeCopy(fs::path(), copy), 0);
    EXPECT_EQ(fs::path(toFileSystemPath(copy)).parent_path(),
              folder / "home" / ".local" / "state" / "quill");
    // The folders made on the way are private too, not just the last one.
    EXPECT_EQ(modeOf(folder / "home" / ".local" / "state"), 0700u);
}

TEST_F(EmergencyCopy, AFailedWriteLeavesNoHalfCopyAnywhere) {
    CString copy;
    // The callback writes four bytes and then reports a full disk. The error must come back
    // unchanged, the path must stay empty and the begun file must be gone.
    const int error = afx::writeEmergencyCopy(
        widePath(text), "quill",
        [](CFile& file) {
            file.Write("half", 4);
            return ENOSPC;
        },
        copy);
    EXPECT_EQ(error, ENOSPC);
    EXPECT_TRUE(copy.empty());
    EXPECT_FALSE(fs::exists(folder / "a.txt.save"));
    // The state folder may or may not have been tried after the failure; if it exists, it has to
    // be empty.
    if (fs::exists(folder / "state" / "quill")) {
        EXPECT_TRUE(fs::is_empty(folder / "state" / "quill"));
    }
}

// A program ended while it writes a copy leaves nothing that could pass for the whole text:
// the copy has no name until it is written and on the disk.
TEST_F(EmergencyCopy, TheCopyGetsItsNameOnlyOnceItIsWhole) {
    std::vector<std::string> whileWriting;
    CString copy;
    ASSERT_EQ(afx::writeEmergencyCopy(
                  widePath(text), "quill",
                  [&](CFile& file) {
                      file.Write("half", 4);
                      for (const auto& entry : fs::directory_iterator(folder.path()))
                          whileWriting.push_back(entry.path().filename());
                      file.Write(" and the rest", 13);
                      return 0;
                  },
                  copy),
              0);
    EXPECT_EQ(whileWriting, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(readBytes(folder / "a.txt.save"), "half and the rest");
}

// Every copy newer than the text is named, the newest first, whatever numbers are missing;
// older copies, other files and copies of other texts are not.
TEST_F(EmergencyCopy, EveryCopyNewerThanTheTextIsNamedAtTheNextOpen) {
    const std::time_t now = std::time(nullptr);
    setModified(text, now - 600);
    const auto named = [this] { return afx::newerEmergencyCopies(widePath(text)); };
    EXPECT_EQ(named(), std::vector<CString>()) << "no copy at all";

    writeBytes(folder / "a.txt.save", copyBytes);
    setModified(folder / "a.txt.save", now - 900);
    EXPECT_EQ(named(), std::vector<CString>()) << "only an older copy";

    writeBytes(folder / "a.txt.save.1", copyBytes);
    writeBytes(folder / "a.txt.save.3", copyBytes);
    setModified(folder / "a.txt.save.1", now - 300);
    setModified(folder / "a.txt.save.3", now - 60);
    for (const char* other : {"a.txt.saved", "a.txt.save.x", "a.txt.save.", "b.txt.save", "a.txt"})
        if (!fs::exists(folder / other)) writeBytes(folder / other, copyBytes);
    fs::create_directory(folder / "a.txt.save.7");
    const std::vector<CString> both = {widePath(folder / "a.txt.save.3"),
                                       widePath(folder / "a.txt.save.1")};
    EXPECT_EQ(named(), both);

    // The first name gone, the newer ones are still named.
    fs::remove(folder / "a.txt.save");
    EXPECT_EQ(named(), both);

    // Saved since: the copies are older than the text again.
    setModified(text, now);
    EXPECT_EQ(named(), std::vector<CString>());
}

// The safety copies of a rewrite in place that was ended midway are named whatever their age,
// beside the file a link leads to.
TEST_F(EmergencyCopy, TheSafetyCopiesOfAnUnfinishedRewriteAreNamed) {
    EXPECT_EQ(afx::safetyCopiesBeside(widePath(text)), std::vector<CString>());
    writeBytes(folder / "a.txt.quill-old", copyBytes);
    writeBytes(folder / "a.txt.quill-old.2", copyBytes);
    setModified(folder / "a.txt.quill-old", std::time(nullptr) - 60);
    fs::create_symlink(text, folder / "link.txt");
    const std::vector<CString> copies = {widePath(folder / "a.txt.quill-old.2"),
                                         widePath(folder / "a.txt.quill-old")};
    EXPECT_EQ(afx::safetyCopiesBeside(widePath(text)), copies);
    EXPECT_EQ(afx::safetyCopiesBeside(widePath(folder / "link.txt")), copies);
}

} // namespace
