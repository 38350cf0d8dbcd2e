// The emergency copies in the state folder that the next start tells of: every copy there, the
// newest first, each told once, and a copy the user removed forgotten.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <vector>

#include "platform/base/mentioned_copies.h"
#include "tests/platform/base/file_test_support.h"

namespace fs = std::filesystem;

namespace {

// Checks how the copies in the state folder are listed by age and how each is told of once,
// against real files in a scratch folder. The fixture points XDG_STATE_HOME into that folder, so
// takeUnmentionedCopies and makeCopy work on the same place. The scratch folder must stay the
// first field, since state and copies are built from it. Ages count back from the one time taken
// in now, so the order rests on the ages a test gives, not on how fast it runs.
class MentionedCopies : public ::testing::Test {
protected:
    ScratchFolder folder;
    Environment state{"XDG_STATE_HOME", (folder / "state").string()};
    fs::path copies = folder / "state" / "quill";
    std::time_t now = std::time(nullptr);

    void SetUp() override { fs::create_directories(copies); }
    // A copy made ageSeconds ago.
    void makeCopy(const std::string& name, int ageSeconds) {
        writeBytes(copies / name, "kept\r\n");
        // The time is set after the write, which would otherwise leave the file dated at the
        // present.
        setModified(copies / name, now - ageSeconds);
    }
    std::vector<CString> paths(const std::vector<std::string>& names) const {
        std::vector<CString> full;
        for (const std::string& name : names)
            full.push_back(widePath(copies / name));
        return full;
    }
};

TEST_F(MentionedCopies, AreTheCopiesOfTheFolderNewestFirstAndNothingElse) {
    makeCopy("Noname-2027-01-01-100000.save", 3600);
    makeCopy("Noname-2027-01-01-120000.save", 60);
    makeCopy("b.txt-2027-01-01-110000.save.2", 600);
    // Two copies of one second: the later name is the newer.
    makeCopy("Noname-2027-01-01-110500.save", 300);
    // Both files get the time now - 300, so only the names can order them, and the one ending in
    // .1 sorts after the one that stops at .save.
    makeCopy("Noname-2027-01-01-110500.save.1", 300);
    // The old contents of files whose rewrite in place was ended midway.
    makeCopy("c.txt.quill-old", 900);
    makeCopy("c.txt.quill-old.3", 30);
    // Neither copies nor files of the user's copies.
    makeCopy(".quill-old", 10);
    // At 10 seconds old this would head the list if it were let in; what follows its last dot is
    // not a number.
    makeCopy("d.txt.quill-old.x", 10);
    makeCopy("notes.txt", 10);
    makeCopy("a.save.1x", 10);
    makeCopy(".save", 10);
    makeCopy(".Noname.save.quill-Ab12Cd", 10);
    makeCopy("17", 10);
    // This name and the link's below fit the pattern, but neither entry is a regular file of its
    // own.
    fs::create_directory(copies / "folder.save");
    fs::create_symlink(copies / "Noname-2027-01-01-100000.save", copies / "link.save");
    EXPECT_EQ(
        afx::emergencyCopiesIn(copies.string()),
        (std::vector<std::string>{"c.txt.quill-old.3", "Noname-2027-01-01-120000.save",
                                  "Noname-2027-01-01-110500.save.1",
                                  "Noname-2027-01-01-110500.save", "b.txt-2027-01-01-110000.save.2",
                                  "c.txt.quill-old", "Noname-2027-01-01-100000.save"}));
    for (const auto& [name, safety] :
         std::vector<std::pair<const char*, bool>>{{"/s/c.txt.quill-old", true},
                                                   {"/s/c.txt.quill-old.12", true},
                                                   {"c.txt.quill-old", true},
                                                   {"/s/c.txt.save", false},
                                                   {"/s/c.txt.quill-old.x", false},
                                                   {"/s/.quill-old", false}})
        EXPECT_EQ(afx::isSafetyCopy(widePath(name)), safety) << name;
    EXPECT_TRUE(afx::emergencyCopiesIn((folder / "missing").string()).empty());
}

TEST_F(MentionedCopies, AreEachToldOnceAndARemovedOneIsForgotten) {
    makeCopy("Noname-1.save", 600);
    makeCopy("Noname-2.save", 60);
    EXPECT_EQ(afx::takeUnmentionedCopies("quill"), paths({"Noname-2.save", "Noname-1.save"}));
    EXPECT_TRUE(afx::takeUnmentionedCopies("quill").empty()) << "told a second time";

    makeCopy("Noname-3.save", 30);
    EXPECT_EQ(afx::takeUnmentionedCopies("quill"), paths({"Noname-3.save"}));
    EXPECT_TRUE(fs::exists(copies / "Noname-1.save")) << "a told copy is the user's to remove";

    // The user removes one; a later copy that happens to take its name is a new copy.
    fs::remove(copies / "Noname-2.save");
    // This call, made while the name is gone, is what lets it be forgotten before a new file takes
    // it.
    EXPECT_TRUE(afx::takeUnmentionedCopies("quill").empty());
    makeCopy("Noname-2.save", 10);
    EXPECT_EQ(afx::takeUnmentionedCopies("quill"), paths({"Noname-2.save"}));
    EXPECT_EQ(modeOf(copies / "mentioned"), 0600u);
    EXPECT_FALSE(fs::exists(copies / "mentioned.new"));
}

TEST_F(MentionedCopies, MakeNoFolderWhereThereIsNone) {
    const Environment elsewhere("XDG_STATE_HOME", (folder / "nothing").string());
    EXPECT_TRUE(afx::takeUnmentionedCopies("quill").empty());
    EXPECT_FALSE(fs::exists(folder / "nothing"));
}

TEST_F(MentionedCopies, AreToldAgainWhenTheRecordCannotBeWritten) {
    makeCopy("Noname-1.save", 60);
    ::chmod(copies.c_str(), 0500);
    {
        // Root would write into the 0500 folder all the same. The mode still lets the user list
        // the copies.
        const PermissionChecksOn asUser;
        EXPECT_EQ(afx::takeUnmentionedCopies("quill"), paths({"Noname-1.save"}));
        // The call before could record nothing, so the copy is told again rather than lost.
        EXPECT_EQ(afx::takeUnmentionedCopies("quill"), paths({"Noname-1.save"}));
    }
    ::chmod(copies.c_str(), 0700);
    // Once the folder is writable the record can be kept: this call tells the copy one last time
    // and the next returns nothing.
    EXPECT_EQ(afx::takeUnmentionedCopies("quill"), paths({"Noname-1.save"}));
    EXPECT_TRUE(afx::takeUnmentionedCopies("quill").empty());
}

} // namespace
